#include "shell/dialogs.h"
#include "shell/forms.h"
#include "shell/frmintro.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Windows come and go by the program's own rules, not by the last one closing.
    app.setQuitOnLastWindowClosed(false);
    shell::installDialogs();
    forms::installProgramEnder();
    forms::introWindow().show();
    const int code = app.exec();
    forms::destroyAll();
    return code;
}
