#pragma once
// Work on many server files at once, but never on more than a bound: each
// worker thread keeps one transfer, and with it one connection, for all the
// files it takes in turn.

#include <QtGlobal>
#include <functional>

namespace diruz {
class Transfer;
}

namespace cli {

inline constexpr int MaxJobs = 16;

// Calls work(i, transfer) once for every i in 0..count-1, on at most `jobs`
// threads at a time, and returns when all are done. `work` must not throw.
void RunBounded(int jobs, qsizetype count, const std::function<void(qsizetype, diruz::Transfer &)> &work);

} // namespace cli
