#pragma once
// The data server chosen at run time, in this order: `--server URL` (or
// `--server=URL`), the environment variable ZOK_SERVER, the user's settings
// file, the site's, the one fixed at build time.

#include "desktop/settings.h"

#include <QString>
#include <QStringList>

namespace diruz {

struct ServerChoice {
    QString url;       // the server in use, without a closing slash
    QString source;    // where it came from: "--server", "ZOK_SERVER", a settings file or "the build"
    QString error;     // --server or ZOK_SERVER refused: one line for standard error, url then empty
    QStringList notes; // settings files passed over, one line each
};

// Lines start with the program name, from the first argument. Without files
// to read, the settings are not asked (a local record needs no server).
ServerChoice ChooseServer(const QStringList &arguments, const QString &environment,
                          const desktop::SettingsFiles &files);

// "URL (from SOURCE)", or the refusal, for --help.
QString ServerInUse(const ServerChoice &choice);

} // namespace diruz
