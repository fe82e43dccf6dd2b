#include "activeform.h"

#include <QApplication>
#include <QWindow>

namespace windows {

ActiveForm &ActiveForm::instance()
{
    static ActiveForm *tracker = new ActiveForm; // lives as long as the program
    return *tracker;
}

ActiveForm::ActiveForm()
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActiveForm::focusWindowChanged);
}

bool ActiveForm::activate(QWidget *form)
{
    if (m_active == form)
        return false;
    m_active = form;
    return true;
}

void ActiveForm::focusWindowChanged(QWindow *window)
{
    if (!window)
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window)
            continue;
        // Message boxes, menus and tips are no windows of their own here.
        if (w->windowType() == Qt::Window && activate(w))
            emit activated(w);
        return;
    }
}

} // namespace windows
