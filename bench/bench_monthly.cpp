// zok-report monthly, as a whole process against the demo server on
// loopback: a month of 300 records made into a PDF, a web page and a
// workbook, next to what a supervisor does without it (the summary as CSV,
// then one render of each record's overview to a PDF, in a shell loop), and
// each format's peak memory for 300 records against that for 12.
// Aims: each format at least 10 x faster than the loop; peak memory for 300
// records at most 1.3 x that for 12.

#include "demoserver.h"
#include "processrun.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A full month: the one before the current one.
const QDate Month = QDate::currentDate().addMonths(-1);

struct Network {
    std::unique_ptr<demo::DemoServer> server;
    std::string url;
};

Network g_small;
Network g_large;
std::string g_out;

std::string monthArgument()
{
    return QStringLiteral("%1/%2").arg(Month.year()).arg(Month.month(), 2, 10, QChar(u'0')).toStdString();
}

Network serve(int stations)
{
    demo::TreeOptions options;
    options.stations = stations;
    Network n;
    n.server = std::make_unique<demo::DemoServer>(demo::BuildTree(options));
    n.url = "http://127.0.0.1:" + std::to_string(n.server->start(0));
    return n;
}

void BM_Monthly(benchmark::State &state, const char *suffix, const Network *n)
{
    runCommand(state, {ZOK_REPORT, "monthly", monthArgument(), "--out", g_out + "/month." + suffix, "--server", n->url});
}
BENCHMARK_CAPTURE(BM_Monthly, pdf_12, "pdf", &g_small)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Monthly, html_12, "html", &g_small)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Monthly, xlsx_12, "xlsx", &g_small)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Monthly, pdf_300, "pdf", &g_large)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Monthly, html_300, "html", &g_large)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_Monthly, xlsx_300, "xlsx", &g_large)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShellLoop300(benchmark::State &state)
{
    runCommand(state, {"/bin/bash", MONTHLY_LOOP, ZOK_REPORT, g_large.url, monthArgument(), g_out});
}
BENCHMARK(BM_ShellLoop300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir out;
    g_out = out.path().toStdString();
    g_small = serve(0);
    g_large = serve(300);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
