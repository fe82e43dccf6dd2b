#pragma once
// The data server chosen at run time: `--server URL` (or `--server=URL`), else
// the environment variable ZOK_SERVER, else the one fixed at build time.

#include <QString>
#include <QStringList>

namespace diruz {

struct ServerChoice {
    QString url;   // empty: keep the build-time server
    QString error; // one line for standard error when the choice is refused
};

// The error starts with the program name, from the first argument.
ServerChoice ChooseServer(const QStringList &arguments, const QString &environment);

} // namespace diruz
