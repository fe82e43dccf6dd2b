#include "app/application.h"
#include "app/commandline.h"
#include "app/forms.h"
#include "desktop/environment.h"
#include "diruz/urls.h"
#include "windows/dialogs.h"
#include "windows/frmintro.h"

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
    // An installed program keeps its files in the user's data folder.
    desktop::setProgramHome(ZOK_PACKAGED ? desktop::ProgramHome::UserDataFolder
                                         : desktop::ProgramHome::ExecutableFolder);
    // Read before Qt starts: a question about the program needs no display.
    const app::CommandLine command = app::ReadCommandLine(argumentList(argc, argv), qEnvironmentVariable("ZOK_SERVER"),
                                                          desktop::SettingsFilesInUse());
    // A setting passed over is said on standard error and in the window's log.
    QStringList notes = command.notes;
    for (const QString &note : std::as_const(notes))
        std::fprintf(stderr, "%s\n", qPrintable(note));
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
    diruz::setBaseUrl(command.serverUrl);

    app::ProgramApplication application(argc, argv);
    // Windows come and go by the program's own rules, not by the last one closing.
    application.setQuitOnLastWindowClosed(false);
    if (!windows::installDialogs()) {
        notes << QStringLiteral("campovista: Qt's Italian translation (qtbase_it.qm, Debian package "
                                "qt6-translations-l10n) is not installed; the boxes' buttons read in English");
        std::fprintf(stderr, "%s\n", qPrintable(notes.constLast()));
    }
    forms::logOnLoad(notes);
    forms::installProgramEnder();
    if (!command.recordFile.isEmpty())
        forms::openRecordAfterTerms(command.recordFile, command.month);
    forms::introWindow().show();
    const int code = application.exec();
    forms::destroyAll();
    return code;
}
