#include "releasebutton.h"

#include <QMouseEvent>
#include <QPointer>

namespace windows {

void ReleaseButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Any mouse button, as a mouse-release handler does not ask which.
    const bool over = rect().contains(event->position().toPoint());
    QPointer<ReleaseButton> self(this);
    QPushButton::mouseReleaseEvent(event);
    // The handler may close the window that owns this button.
    if (over && self)
        emit mouseUp();
}

} // namespace windows
