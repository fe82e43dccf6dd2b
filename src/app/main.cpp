#include "app/forms.h"
#include "diruz/serverchoice.h"
#include "diruz/urls.h"
#include "windows/dialogs.h"
#include "windows/frmintro.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const diruz::ServerChoice server =
        diruz::ChooseServer(QCoreApplication::arguments(), qEnvironmentVariable("ZOK_SERVER"));
    if (!server.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error));
        return 2;
    }
    if (!server.url.isEmpty())
        diruz::setBaseUrl(server.url);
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
