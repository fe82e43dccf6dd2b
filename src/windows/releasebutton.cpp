#include "releasebutton.h"

#include <QMouseEvent>
#include <QPointer>

namespace windows {

void ReleaseButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool over = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    QPointer<ReleaseButton> self(this);
    QPushButton::mouseReleaseEvent(event);
    // The handler may close the window that owns this button.
    if (over && self)
        emit mouseUp();
}

} // namespace windows
