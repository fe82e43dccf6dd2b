/*
 * Reads the arguments into one CommandLine: help, version, a refusal with its one-line reason, or
 * a run with the chosen server, the notes to show and an optional record and month. Arguments are
 * scanned left to right, and the first help, version or refusal found ends the scan, so "--help
 * --bogus" gives help while "--bogus --help" is refused. The server is chosen from the whole
 * argument list, the environment value and the settings files only after every option has passed.
 * Its notes and the export folder's problems are made printable for a terminal.
 */
#include "commandline.h"

#include "basic/plaintext.h"
#include "basic/wholenumber.h"
#include "desktop/environment.h"
#include "diruz/serverchoice.h"

#include <QFileInfo>

namespace app {

namespace {
// The placeholders are filled by number, not by where they stand: %1 the server in use, %2 the
// program folder, %3 and %4 the user's and site's settings files, %5 the export folder.
QString usage(const diruz::ServerChoice &server, const desktop::SettingsFiles &files)
{
    return QStringLiteral(
               "Usage: campovista [--server URL] [[--month MM] RECORD.GRF]\n"
               "\n"
               "The desktop client of the diruz ZOK radio-monitoring service: the month's\n"
               "records of the data server in a grid, one record as charts.\n"
               "\n"
               "RECORD.GRF, a record saved from the server, is shown as charts once the\n"
               "terms are accepted, as if it had been downloaded. Its month is the one\n"
               "--month gives, else its folder's in the server's layout (.../11M/), else\n"
               "the one its third header line names (MESE: 11).\n"
               "\n"
               "Options:\n"
               "  --server URL   the data server, an http:// or https:// URL with a host;\n"
               "                 else $ZOK_SERVER, else [server] url= in the settings\n"
               "                 files below, else the build-time server\n"
               "  --month MM     the month of RECORD.GRF, 1 to 12\n"
               "  --help, -h     this text\n"
               "  --version      the program's version\n"
               "\n"
               "The data server in use:\n"
               "  %1\n"
               "\n"
               "Settings files (INI), the user's before the site's:\n"
               "  %3\n"
               "  %4\n"
               "\n"
               "The program keeps its files (tmp, immagini) in\n"
               "  %2\n"
               "and exports its charts (grafici) under\n"
               "  %5\n"
               "([export] folder= in the settings, for the installed program).\n"
               "\n"
               "Qt's own options of one dash (-platform, -style and the like) are taken too.\n"
               "For a record's statistics, CSV or charts from the command line, without\n"
               "a window, use zok-report (zok-report --help).\n"
               "\n"
               "Exit status 2 when an option or the server is refused.\n")
        .arg(diruz::ServerInUse(server), desktop::ProgramFolder(), files.user, files.site, desktop::ExportHome(files));
}

// The server's notes and the export folder's, each file that cannot be read
// said once.
QStringList notesOf(const diruz::ServerChoice &server, const QString &program, const desktop::SettingsFiles &files)
{
    // Starts from the server choice's notes, then adds the export folder's problems, each prefixed
    // with the program name.
    QStringList notes = server.notes;
    QStringList exportProblems;
    // The folder it returns is not needed here, only the problems it reports.
    desktop::ExportHome(files, &exportProblems);
    for (const QString &problem : std::as_const(exportProblems))
        notes << program + QStringLiteral(": ") + problem;
    // Identical lines, such as one problem reported twice, are kept once.
    notes.removeDuplicates();
    // Paths come from the environment, and reach a terminal.
    for (QString &note : notes)
        note = basic::TerminalText(note);
    return notes;
}
} // namespace

CommandLine ReadCommandLine(const QStringList &arguments, const QString &environment,
                            const desktop::SettingsFiles &files)
{
    // The bare file name of the program, which prefixes every refusal; it is empty when there are
    // no arguments at all.
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
    const auto refuse = [&program](const QString &reason) {
        return CommandLine{CommandLine::Refused, program + QStringLiteral(": ") + reason, {}, {}, {}, 0};
    };
    // Qt's own options, with a value and without: anything else of one dash
    // is a typing error (-server for --server, say), not to be passed over.
    static const QStringList qtValueOptions = {
        QStringLiteral("-platform"),   QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"),
        QStringLiteral("-plugin"),     QStringLiteral("-qmljsdebugger"),      QStringLiteral("-style"),
        QStringLiteral("-stylesheet"), QStringLiteral("-session"),            QStringLiteral("-display"),
        QStringLiteral("-name"),       QStringLiteral("-title"),              QStringLiteral("-geometry"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),   QStringLiteral("-qwindowtitle"),
        QStringLiteral("-visual"),     QStringLiteral("-dialogs"),            QStringLiteral("-fn"),
        QStringLiteral("-font"),       QStringLiteral("-bg"),                 QStringLiteral("-background"),
        QStringLiteral("-fg"),         QStringLiteral("-foreground"),         QStringLiteral("-btn"),
        QStringLiteral("-button"),     QStringLiteral("-im"),                 QStringLiteral("-inputstyle"),
        QStringLiteral("-ncols")};
    static const QStringList qtFlags = {QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
                                        QStringLiteral("-nograb"),  QStringLiteral("-dograb"),
                                        QStringLiteral("-sync"),    QStringLiteral("-cmap"),
                                        QStringLiteral("-testability")};
    const auto unknown = [&](const QString &arg) {
        return refuse(QStringLiteral("unknown option \"%1\" (see %2 --help)").arg(arg, program));
    };
    QString recordFile;
    QString month;
    // Index 0 is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--help" || arg == u"-h") {
            // Help still chooses a server, so the text can show which one a run would use.
            const diruz::ServerChoice server = diruz::ChooseServer(arguments, environment, files);
            return {CommandLine::Help, usage(server, files), {}, notesOf(server, program, files), {}, 0};
        }
        if (arg == u"--version")
            return {CommandLine::Version, QStringLiteral("campovista %1\n").arg(QStringLiteral(ZOK_VERSION)), {}, {},
                    {}, 0};
        // The server's URL is the server choice's to judge, whatever it looks like.
        if (arg == u"--server") {
            // Skips the URL without looking at it; a trailing --server with no value just ends the
            // loop, and ChooseServer judges it.
            ++i;
        } else if (arg == u"--month") {
            if (++i >= arguments.size())
                return refuse(QStringLiteral("--month needs a value"));
            // Only the last --month counts; its value is checked after the loop.
            month = arguments[i];
        } else if (arg.startsWith(u"--server=")) {
            continue;
        } else if (arg.startsWith(u"--")) {
            return unknown(arg);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            // A Qt option that takes a value skips that value too, so "-style fusion" leaves no
            // stray "fusion" to be read as a record.
            if (qtValueOptions.contains(arg))
                ++i;
            else if (!qtFlags.contains(arg))
                return unknown(arg);
        } else if (recordFile.isEmpty()) {
            // The first plain argument is the record, and a lone "-" lands here too; a second
            // plain argument is refused below.
            recordFile = arg;
        } else {
            return refuse(QStringLiteral("one record at a time (see %1 --help)").arg(program));
        }
    }
    // A null month means --month was never given; a month that was given but that MonthNumber
    // turns into 0 is refused next.
    const int monthNumber = month.isNull() ? 0 : basic::MonthNumber(month);
    if (!month.isNull() && !monthNumber)
        return refuse(QStringLiteral("--month must be 1 to 12"));
    // A month only belongs to a record, so giving one without a record is an error, not ignored.
    if (monthNumber && recordFile.isEmpty())
        return refuse(QStringLiteral("--month goes with a record file"));
    // The server is chosen only now, so an option error is reported before any problem with the
    // server.
    const diruz::ServerChoice server = diruz::ChooseServer(arguments, environment, files);
    if (!server.error.isEmpty())
        return {CommandLine::Refused, server.error, {}, {}, {}, 0};
    return {CommandLine::Run, {}, server.url, notesOf(server, program, files), recordFile, monthNumber};
}

} // namespace app
