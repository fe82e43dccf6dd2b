/*
 * Treats Qt's stack of override cursors as one setting. Hourglass pushes a wait cursor only when
 * no override is set, and Default pops them all.
 */
#include "mousepointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace desktop {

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

} // namespace desktop
