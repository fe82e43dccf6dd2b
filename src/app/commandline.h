#pragma once
// The program's command line, read before Qt starts so that --help, --version
// and a refused option need no display. Qt's own options of one dash
// (-platform, -style and the like) are left to it, any other is refused; a
// plain argument is a saved record to open.

#include "desktop/settings.h"

#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    enum Action { Run, Help, Version, Refused };
    Action action = Run;
    // Help and Version: what goes to standard output. Refused: the one line
    // for standard error.
    QString text;
    // Run: the data server chosen. Run and Help: a line for standard error
    // (and the window's log) for each setting passed over.
    QString serverUrl;
    QStringList notes;
    // Run: a saved record to show once the terms are accepted, and its
    // month when --month gives it (else 0).
    QString recordFile;
    int month = 0;
};

// `environment` is the value of ZOK_SERVER; `files` the settings files.
CommandLine ReadCommandLine(const QStringList &arguments, const QString &environment,
                            const desktop::SettingsFiles &files);

} // namespace app
