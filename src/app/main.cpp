#include "app/commandline.h"
#include "app/forms.h"
#include "diruz/urls.h"
#include "windows/dialogs.h"
#include "windows/frmintro.h"

#include <QApplication>
#include <cstdio>

namespace {
QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
} // namespace

int main(int argc, char *argv[])
{
    // Read before Qt starts: a question about the program needs no display.
    const app::CommandLine command = app::ReadCommandLine(argumentList(argc, argv), qEnvironmentVariable("ZOK_SERVER"));
    switch (command.action) {
    case app::CommandLine::Help:
    case app::CommandLine::Version:
        std::fputs(qPrintable(command.text), stdout);
        return 0;
    case app::CommandLine::Refused:
        std::fprintf(stderr, "%s\n", qPrintable(command.text));
        return 2;
    case app::CommandLine::Run:
        break;
    }
    if (!command.serverUrl.isEmpty())
        diruz::setBaseUrl(command.serverUrl);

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
