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

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <string>
#include <vector>

extern char **environ;

namespace {

QString g_record;
QString g_folder;

// Runs the command with its output thrown away; the child's peak memory in
// MiB, or a negative value when it failed.
double runProcess(const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &arg : command)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

void runCommand(benchmark::State &state, const std::vector<std::string> &command)
{
    double peak = 0;
    for (auto _ : state) {
        const double mib = runProcess(command);
        if (mib < 0) {
            state.SkipWithError("the command failed");
            return;
        }
        peak = std::max(peak, mib);
    }
    state.counters["peak_MiB"] = peak;
}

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
