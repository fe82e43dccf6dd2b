/*
 * Keeps the pointer on Qt's override-cursor stack: Hourglass pushes a wait cursor only when none
 * is set and Default pops every entry, so nesting collapses to one setting.
 */
#include "busypointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace shell {

void SetMousePointer(MousePointerShape shape)
{
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (shape == Hourglass && !busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (shape == Default)
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
}

MousePointerShape MousePointer()
{
    return QGuiApplication::overrideCursor() ? Hourglass : Default;
}

} // namespace shell
