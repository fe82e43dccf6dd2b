#include "app/forms.h"
#include "windows/dialogs.h"
#include "windows/frmintro.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The report window's title is empty; Qt would show the program's name in
    // an empty title, so the program goes without one.
    QCoreApplication::setApplicationName(QString());
    // Windows come and go by the program's own rules, not by the last one closing.
    app.setQuitOnLastWindowClosed(false);
    windows::installDialogs();
    forms::installProgramEnder();
    forms::introWindow().show();
    const int code = app.exec();
    forms::destroyAll();
    return code;
}
