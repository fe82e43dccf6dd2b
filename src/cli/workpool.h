#pragma once
// Work on many server files at once, but never on more than a bound: each
// worker thread keeps one transfer, and with it one connection, for all the
// files it takes in turn.

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <optional>

namespace diruz {
class Transfer;
}

namespace cli {

inline constexpr int MaxJobs = 16;

// Calls work(i, transfer) once for every i in 0..count-1, on at most `jobs`
// threads at a time, and returns when all are done. `work` must not throw.
// No transfer outlasts `until`: those after it fail at once.
using Deadline = std::optional<std::chrono::steady_clock::time_point>;
void RunBounded(int jobs, qsizetype count, const std::function<void(qsizetype, diruz::Transfer &)> &work,
                Deadline until = std::nullopt);

} // namespace cli
