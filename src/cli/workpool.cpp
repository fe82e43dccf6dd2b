/*
 * Runs indexed work on a bounded set of QThreads. The threads take indices from one shared atomic
 * counter, and each thread keeps its own Transfer, set to the deadline. The call blocks until
 * every thread has finished.
 */
#include "workpool.h"

#include "desktop/environment.h"
#include "diruz/transfer.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace cli {

void RunBounded(int jobs, qsizetype count, const std::function<void(qsizetype, diruz::Transfer &)> &work,
                Deadline until)
{
    // Made here, on the main thread, before any worker asks for it.
    desktop::programLife();
    std::atomic<qsizetype> next{0};
    const auto worker = [&] {
        diruz::Transfer transfer;
        transfer.setDeadline(until);
        // Each next++ hands out an index exactly once, and a thread stops at the first index that
        // is at least count.
        for (qsizetype i = next++; i < count; i = next++)
            work(i, transfer);
    };
    // With jobs 0 and count 5 there is 1 thread. With jobs 40 and count 100 there are 16, the
    // MaxJobs bound. With count 0 no thread starts.
    const int threads = int(std::clamp<qsizetype>(count, 0, std::clamp(jobs, 1, MaxJobs)));
    std::vector<std::unique_ptr<QThread>> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back(QThread::create(worker));
        running.back()->start();
    }
    // Waiting on every thread before returning keeps next, work and until alive for as long as the
    // workers use them by reference.
    for (const std::unique_ptr<QThread> &thread : running)
        thread->wait();
}

} // namespace cli
