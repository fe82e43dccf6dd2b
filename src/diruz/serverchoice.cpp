#include "serverchoice.h"

#include <QFileInfo>
#include <QUrl>

namespace diruz {

namespace {
// The program appends its paths, so a query or fragment would swallow them.
bool usable(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() && !url.hasQuery()
           && !url.hasFragment();
}
} // namespace

ServerChoice ChooseServer(const QStringList &arguments, const QString &environment)
{
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
    QString chosen = environment;
    QString source = QStringLiteral("ZOK_SERVER");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool joined = arg.startsWith(QStringLiteral("--server="));
        if (arg != u"--server" && !joined)
            continue;
        if (!joined && i + 1 >= arguments.size())
            return {{}, program + QStringLiteral(": --server needs a URL")};
        chosen = joined ? arg.mid(9) : arguments[++i];
        source = QStringLiteral("--server");
        if (chosen.isEmpty())
            return {{}, program + QStringLiteral(": --server needs a URL")};
    }
    if (chosen.isEmpty())
        return {};
    if (!usable(chosen))
        return {{}, program
                        + QStringLiteral(": the server must be an http:// or https:// URL with a host and no query, "
                                         "not \"%1\" (from %2)")
                              .arg(chosen, source)};
    // The program adds its own paths after a slash.
    while (chosen.endsWith(u'/'))
        chosen.chop(1);
    return {chosen, {}};
}

} // namespace diruz
