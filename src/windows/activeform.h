#pragma once
// Which of the program's windows is the active one, as the classic desktop
// counted it: message boxes, menus and other programs do not count, so
// coming back from them activates nothing.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace windows {

class ActiveForm : public QObject {
    Q_OBJECT
public:
    static ActiveForm &instance();

    // Makes the window the active one; true when it was not (its activation is due).
    bool activate(QWidget *form);

signals:
    // The user came to this window from another window of the program.
    void activated(QWidget *form);

private:
    ActiveForm();
    void focusWindowChanged(QWindow *window);

    QPointer<QWidget> m_active;
};

} // namespace windows
