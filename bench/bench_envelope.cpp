// Unwrapping station replies: a large real one (20,000 records in about 1 MiB)
// and a runaway one (5.6 million records in 33.5 MB) through to the grid.

#include "catalogue/recordgrid.h"
#include "catalogue/stationdata.h"
#include "diruz/envelope.h"

#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <random>

namespace {

struct NullLog : desktop::StatusLog {
    void AddItem(const QString &) override {}
};

QString largeReply()
{
    static const char *const stations[] = {"ROMA", "MILANO", "TORINO", "NAPOLI", "FIRENZE", "BOLOGNA", "BARI"};
    std::mt19937 rng(7);
    QString reply = QStringLiteral("ZOK stazione\r\n<!->>>>\r\n<!-2.34->\r\n");
    for (int i = 0; i < 20000; ++i) {
        reply += QStringLiteral("<!-%1/2026/12M/R%2-Sito di misura numero %3.GRF->\r\n")
                     .arg(QString::fromLatin1(stations[rng() % std::size(stations)]))
                     .arg(rng() % 100000, 5, 10, QChar(u'0'))
                     .arg(i);
    }
    return reply;
}

void BM_ParseStationList(benchmark::State &state)
{
    const QString reply = largeReply();
    NullLog log;
    for (auto _ : state) {
        basic::SortedList List1;
        qsizetype dropped = 0;
        diruz::ParseStationList(reply, List1, log, dropped);
        benchmark::DoNotOptimize(List1.List(0)); // reading sorts it, as the grid fill does
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
    state.counters["records"] = 20000;
    state.counters["reply_MiB"] = double(reply.size()) / (1 << 20);
}
BENCHMARK(BM_ParseStationList)->Unit(benchmark::kMillisecond);

// A reply just under the transfer's size cap made of the shortest records:
// the month's list stops at its bound and the grid shows it without an
// object per cell. Aim: under 1 s and under 300 MB at the peak, input included.
void BM_RunawayReplyToGrid(benchmark::State &state)
{
    QString reply = QStringLiteral("<!->>>><!-2.34->");
    reply.reserve(33'500'000);
    while (reply.size() + 6 <= 33'500'000)
        reply += QStringLiteral("<!-a->");
    NullLog log;
    for (auto _ : state) {
        basic::SortedList List1;
        qsizetype dropped = 0;
        diruz::ParseStationList(reply, List1, log, dropped);
        catalogue::RecordGrid grd(22);
        catalogue::FillRecordGrid(List1, grd);
        benchmark::DoNotOptimize(grd.TextMatrix(grd.Rows() - 1, 0));
        state.counters["dropped"] = double(dropped);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["reply_MB"] = double(reply.size()) / 1e6;
}
BENCHMARK(BM_RunawayReplyToGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
