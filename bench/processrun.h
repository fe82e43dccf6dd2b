#pragma once
// Whole processes for the benchmarks: each run spawned, waited for, and its
// peak memory (maximum resident set) noted.

#include <benchmark/benchmark.h>
#include <algorithm>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// Runs the command with its output thrown away; the child's peak memory in
// MiB, or a negative value when it failed. GNU time measures it: a child
// spawned from this process would count this process's memory as its own.
inline double runProcess(const std::vector<std::string> &command)
{
    char report[] = "/tmp/zok-bench-XXXXXX";
    const int fd = mkstemp(report);
    if (fd < 0)
        return -1;
    close(fd);
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), command.begin(), command.end());
    std::vector<char *> argv;
    for (const std::string &arg : timed)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool done = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    long kib = -1;
    if (FILE *in = std::fopen(report, "r")) {
        if (std::fscanf(in, "%ld", &kib) != 1)
            kib = -1;
        std::fclose(in);
    }
    unlink(report);
    return done && kib >= 0 ? kib / 1024.0 : -1;
}

inline void runCommand(benchmark::State &state, const std::vector<std::string> &command)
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

