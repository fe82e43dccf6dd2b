// zok-report against the Python + matplotlib script an engineer would
// otherwise write (bench/month_report.py), each as a whole process on one full
// 31-day record: the statistics, and the month overview as a PNG. Real time
// per run, and the peak memory (maximum resident set) of the process.
// Aims: zok-report under 100 ms, at least 5 x faster than the script, and a
// third of its memory.

#include "demotree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "processrun.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

QString g_record;
QString g_folder;

std::string record()
{
    return g_record.toStdString();
}

std::string png(const char *name)
{
    return (g_folder + u'/' + QLatin1String(name)).toStdString();
}

void BM_ZokReportStats(benchmark::State &state)
{
    runCommand(state, {ZOK_REPORT, "stats", record()});
}
BENCHMARK(BM_ZokReportStats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZokReportRender(benchmark::State &state)
{
    runCommand(state, {ZOK_REPORT, "render", record(), "--chart", "overview", "--out", png("zok.png")});
}
BENCHMARK(BM_ZokReportRender)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PythonStats(benchmark::State &state)
{
    runCommand(state, {"/usr/bin/python3", MONTH_REPORT_PY, "stats", record()});
}
BENCHMARK(BM_PythonStats)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PythonRender(benchmark::State &state)
{
    runCommand(state, {"/usr/bin/python3", MONTH_REPORT_PY, "render", record(), png("python.png")});
}
BENCHMARK(BM_PythonRender)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    g_folder = dir.path();
    // October: 31 days, in the server's folder layout so the month is known.
    const QString folder = dir.path() + QStringLiteral("/ROMA/2026/10M");
    g_record = folder + QStringLiteral("/RM01-Monte Mario.GRF");
    QFile file(g_record);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write(demo::BuildRecord("ROMA", "Monte Mario", "98.50 MHz", 2026, 10, 31 * 144, 7).c_str());
    file.close();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
