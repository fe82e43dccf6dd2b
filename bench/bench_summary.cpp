// zok-report summary of a whole month, as a whole process against the demo
// server on loopback: a month of 12 records and one of 300, each next to
// curl fetching the same files (the month list, the 30 station files and
// every record) four at a time, which is the transfer floor; and the summary
// of a local mirror of the 300 records. Real time per run, peak memory, and
// the mirror's bytes per second.
// Aims: 12 records under 100 ms; 300 records within 1.3 x of curl, with no
// more than 1.2 x the peak memory of 12; the mirror at 200 MB/s or more.

#include "demoserver.h"
#include "processrun.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A full month: the one before the current one.
const QDate Month = QDate::currentDate().addMonths(-1);

struct Network {
    std::unique_ptr<demo::DemoServer> server;
    std::string url;
    std::vector<std::string> curl; // curl and its arguments
    qint64 recordBytes = 0;
};

Network g_small;
Network g_large;
std::string g_mirror;

std::string monthArgument()
{
    return QStringLiteral("%1/%2").arg(Month.year()).arg(Month.month(), 2, 10, QChar(u'0')).toStdString();
}

Network serve(int stations)
{
    Network n;
    demo::TreeOptions options;
    options.stations = stations;
    const demo::Tree tree = demo::BuildTree(options);
    n.server = std::make_unique<demo::DemoServer>(tree);
    n.url = "http://127.0.0.1:" + std::to_string(n.server->start(0));

    const std::string data = "/topic/zokk_up/";
    const std::string suffix = QStringLiteral("%1M%2.ZOK").arg(Month.month(), 2, 10, QChar(u'0')).arg(Month.year()).toStdString();
    const std::string folder = QStringLiteral("/%1/%2M/").arg(Month.year()).arg(Month.month(), 2, 10, QChar(u'0')).toStdString();
    n.curl = {"/usr/bin/curl", "-s", "--parallel", "--parallel-max", "4"};
    const auto fetch = [&](const std::string &path) {
        n.curl.push_back(n.url + QUrl::toPercentEncoding(QString::fromStdString(path), "/").toStdString());
        n.curl.push_back("-o");
        n.curl.push_back("/dev/null");
    };
    fetch(data + "BK_file_lst_" + suffix);
    for (int k = 0; k < 30; ++k)
        fetch(data + "BK_file_" + (k < 10 ? "0" : "") + std::to_string(k) + "S_" + suffix);
    for (const auto &[path, content] : tree)
        if (path.find(folder) != std::string::npos && path.size() > 4 && path.compare(path.size() - 4, 4, ".GRF") == 0) {
            fetch(path);
            n.recordBytes += qint64(content.size());
        }
    return n;
}

void BM_Summary(benchmark::State &state, const Network *n)
{
    runCommand(state, {ZOK_REPORT, "summary", monthArgument(), "--server", n->url});
}
BENCHMARK_CAPTURE(BM_Summary, 12, &g_small)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Summary, 300, &g_large)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Curl(benchmark::State &state, const Network *n)
{
    runCommand(state, n->curl);
}
BENCHMARK_CAPTURE(BM_Curl, 12, &g_small)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Curl, 300, &g_large)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SummaryMirror300(benchmark::State &state)
{
    runCommand(state, {ZOK_REPORT, "summary", g_mirror + "/" + monthArgument()});
    state.SetBytesProcessed(state.iterations() * g_large.recordBytes);
}
BENCHMARK(BM_SummaryMirror300)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_small = serve(0);
    g_large = serve(300);
    demo::TreeOptions options;
    options.stations = 300;
    if (!demo::WriteTree(demo::BuildTree(options), dir.path().toStdString()))
        return 1;
    g_mirror = dir.path().toStdString() + "/topic/zokk_up";
    std::fprintf(stderr, "records: %lld bytes in the 300-record month\n", static_cast<long long>(g_large.recordBytes));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
