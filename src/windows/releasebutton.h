#pragma once
// A command button whose action runs when a mouse button is released over
// it. Keyboard activation (Enter, Space) deliberately does nothing.

#include <QPushButton>

namespace windows {

class ReleaseButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void mouseUp();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace windows
