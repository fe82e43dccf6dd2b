#include "commandline.h"

#include "diruz/serverchoice.h"
#include "diruz/urls.h"

#include <QFileInfo>

namespace app {

namespace {
QString usage()
{
    return QStringLiteral(
               "Usage: campovista [--server URL]\n"
               "\n"
               "The desktop client of the diruz ZOK radio-monitoring service: the month's\n"
               "records of the data server in a grid, one record as charts.\n"
               "\n"
               "Options:\n"
               "  --server URL   the data server, an http:// or https:// URL with a host;\n"
               "                 else $ZOK_SERVER, else the build-time server:\n"
               "                 %1\n"
               "  --help, -h     this text\n"
               "  --version      the program's version\n"
               "\n"
               "Options of one dash (-platform, -style and the like) are Qt's own.\n"
               "For a record's statistics, CSV or charts from the command line, without\n"
               "a window, use zok-report (zok-report --help).\n"
               "\n"
               "Exit status 2 when an option or the server is refused.\n")
        .arg(diruz::BaseUrl());
}
} // namespace

CommandLine ReadCommandLine(const QStringList &arguments, const QString &environment)
{
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--help" || arg == u"-h")
            return {CommandLine::Help, usage(), {}};
        if (arg == u"--version")
            return {CommandLine::Version, QStringLiteral("campovista %1\n").arg(QStringLiteral(ZOK_VERSION)), {}};
        // The server's URL is the server choice's to judge, whatever it looks like.
        if (arg == u"--server")
            ++i;
        else if (arg.startsWith(u"--") && !arg.startsWith(u"--server="))
            return {CommandLine::Refused,
                    program + QStringLiteral(": unknown option \"%1\" (see %2 --help)").arg(arg, program),
                    {}};
    }
    const diruz::ServerChoice server = diruz::ChooseServer(arguments, environment);
    if (!server.error.isEmpty())
        return {CommandLine::Refused, server.error, {}};
    return {CommandLine::Run, {}, server.url};
}

} // namespace app
