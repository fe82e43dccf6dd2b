// Unwrapping a large station reply: 20,000 records in about 1 MiB.

#include "diruz/envelope.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

struct NullLog : shell::StatusLog {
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
        diruz::ParseStationList(reply, List1, log);
        benchmark::DoNotOptimize(List1.List(0)); // reading sorts it, as the grid fill does
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
    state.counters["records"] = 20000;
    state.counters["reply_MiB"] = double(reply.size()) / (1 << 20);
}
BENCHMARK(BM_ParseStationList)->Unit(benchmark::kMillisecond);

// The unwrapping alone, without the sorted list.
void BM_UnwrapRecords(benchmark::State &state)
{
    const QString reply = largeReply();
    for (auto _ : state) {
        QStringList records;
        diruz::UnwrapRecords(reply, records);
        benchmark::DoNotOptimize(records.size());
    }
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_UnwrapRecords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
