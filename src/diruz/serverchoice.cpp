#include "serverchoice.h"

#include <QFileInfo>
#include <QUrl>

namespace diruz {

namespace {
bool usable(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}
} // namespace

ServerChoice ChooseServer(const QStringList &arguments, const QString &environment)
{
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
    QString chosen = environment;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        if (arg == u"--server") {
            if (i + 1 >= arguments.size())
                return {{}, program + QStringLiteral(": --server needs a URL")};
            chosen = arguments[++i];
        } else if (arg.startsWith(QStringLiteral("--server="))) {
            chosen = arg.mid(9);
        }
    }
    if (chosen.isEmpty())
        return {};
    if (!usable(chosen))
        return {{}, program + QStringLiteral(": the server must be an http:// or https:// URL with a host, not \"%1\"")
                        .arg(chosen)};
    // The program adds its own paths after a slash.
    while (chosen.endsWith(u'/'))
        chosen.chop(1);
    return {chosen, {}};
}

} // namespace diruz
