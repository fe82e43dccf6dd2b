/*
 * Waits by running a nested event loop that quits on a single-shot timer or on ProgramLife's
 * ending signal, so windows keep handling events meanwhile.
 */
#include "pause.h"

#include "environment.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace desktop {

void Pause(std::chrono::milliseconds duration)
{
    // Ending that began before the call is caught here, since the ending signal was already sent.
    if (ProgramEnding())
        return;
    // A zero or negative duration only lets pending events run once.
    if (duration.count() <= 0) {
        DoEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    // The loop quits early when ending is signalled during the wait.
    QObject::connect(&programLife(), &ProgramLife::ending, &loop, &QEventLoop::quit);
    loop.exec();
}

void DoEvents()
{
    QCoreApplication::processEvents();
}

} // namespace desktop
