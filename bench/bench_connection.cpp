// Opening the connection against the demo data server on loopback, pauses at
// zero: the time of the whole opening and of one month request (31 files).

#include "app/forms.h"
#include "catalogue/stationdata.h"
#include "demoserver.h"
#include "desktop/environment.h"
#include "desktop/messagebox.h"
#include "desktop/pause.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Base URL of the demo server started in main; it is set before any benchmark runs.
QString g_baseUrl;

// Returns the main window after pointing the transfer layer at the demo server, so every request
// made through that window goes to the loopback server.
windows::Form1 &window()
{
    windows::Form1 &f = forms::mainWindow();
    diruz::setBaseUrl(g_baseUrl);
    return f;
}

void BM_OpenConnection(benchmark::State &state)
{
    windows::Form1 &f = window();
    for (auto _ : state) {
        // Each iteration starts with bConnesso at 0, so every click begins from the same value
        // rather than from the one the previous click left.
        f.bConnesso = 0;
        f.Command1_Click();
    }
    // Counted as 37 requests per opening and reported as a rate: 10 iterations give 370 requests,
    // divided by the elapsed time.
    state.counters["requests"] = benchmark::Counter(37.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonthRequest(benchmark::State &state)
{
    windows::Form1 &f = window();
    // Set once to -1 before the loop, unlike the opening benchmark, which resets it to 0 on each
    // pass.
    f.bConnesso = -1;
    for (auto _ : state)
        catalogue::RequestStationData(f, f.Inet1, f.grd->cells(), *f.lstDebug);
    state.counters["requests"] = benchmark::Counter(31.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonthRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

// One station file through the transfer alone, states raised but not handled:
// file 00 exists, file 02 is answered by the not-found page.
void BM_OneRequest(benchmark::State &state)
{
    diruz::Transfer inet;
    // range(0) picks the station file: the two registered arguments, 0 and 2, give the existing
    // file and the not-found one.
    const QString url = diruz::StationFileUrl(int(state.range(0)), QStringLiteral("12"), QStringLiteral("2026"));
    for (auto _ : state)
        benchmark::DoNotOptimize(inet.OpenURL(url));
}
BENCHMARK(BM_OneRequest)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is built, so the windows need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    desktop::setAppPath(dir.path());
    // With both pauses at zero, the timings hold the transfers only, not the waits.
    desktop::Pauses::picture = std::chrono::milliseconds(0);
    desktop::Pauses::stationFile = std::chrono::milliseconds(0);
    // Every message goes to an empty handler, so none is shown during the runs.
    desktop::setMessageSink([](const desktop::Message &) {});

    demo::DemoServer server(demo::BuildTree(demo::TreeOptions{}));
    // Port 0 lets the server choose a free port, which start returns.
    const int port = server.start(0);
    g_baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
    std::printf("demo server on %s\n", qPrintable(g_baseUrl));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the forms while the QApplication still exists.
    forms::destroyAll();
    return 0;
}
