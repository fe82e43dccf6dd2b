/*
 * Picks the data server. ZOK_SERVER is taken first, and any --server argument overrides it, with
 * the last one winning. A value chosen that way must pass refusal, or the choice holds only an
 * error. Otherwise the settings files are read with the same refusal as their judge, and BaseUrl
 * from the build is the fallback. ServerInUse formats the result for --help.
 */
#include "serverchoice.h"

#include "urls.h"

#include "basic/plaintext.h"

#include <QFileInfo>
#include <QUrl>

namespace diruz {

namespace {
// Why the text cannot name a server; empty when it can. The program appends
// its paths, so a query or fragment would swallow them.
QString refusal(const QString &text)
{
    // StrictMode refuses text that tolerant parsing would repair.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty() && !url.hasQuery()
        && !url.hasFragment())
        return {};
    return QStringLiteral("is not an http:// or https:// URL with a host and no query");
}

QString withoutClosingSlash(QString url)
{
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}
} // namespace

ServerChoice ChooseServer(const QStringList &arguments, const QString &environment,
                          const desktop::SettingsFiles &files)
{
    // Only the file name is kept, without the folder, as the prefix for error and note lines.
    const QString program = arguments.isEmpty() ? QString() : QFileInfo(arguments[0]).fileName();
    ServerChoice choice;
    QString chosen = environment;
    QString source = QStringLiteral("ZOK_SERVER");
    // The loop starts at 1 to skip the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        const bool joined = arg.startsWith(QStringLiteral("--server="));
        if (arg != u"--server" && !joined)
            continue;
        // "--server=" is 9 characters long. The separate form uses up the next argument, so that
        // argument is never read as an option.
        chosen = joined ? arg.mid(9) : i + 1 < arguments.size() ? arguments[++i] : QString();
        source = QStringLiteral("--server");
        // Both "--server=" with nothing after it and a trailing "--server" give this error.
        if (chosen.isEmpty()) {
            choice.error = program + QStringLiteral(": --server needs a URL");
            return choice;
        }
    }
    if (!chosen.isEmpty()) {
        // A refused value does not fall back to the settings or the build.
        if (!refusal(chosen).isEmpty()) {
            choice.error = program
                           + QStringLiteral(": the server must be an http:// or https:// URL with a host and no query, "
                                            "not \"%1\" (from %2)")
                                 .arg(basic::TerminalText(chosen), source);
            return choice;
        }
        choice.url = withoutClosingSlash(chosen);
        choice.source = source;
        return choice;
    }
    // The settings files are read only when neither the arguments nor the environment named a
    // server.
    const desktop::Setting setting = desktop::ReadSetting(files, QStringLiteral("server/url"), refusal);
    for (const QString &problem : setting.problems)
        choice.notes << program + QStringLiteral(": ") + problem;
    if (!setting.value.isEmpty()) {
        choice.url = withoutClosingSlash(setting.value);
        choice.source = setting.file;
    } else {
        choice.url = BaseUrl();
        choice.source = QStringLiteral("the build");
    }
    return choice;
}

QString ServerInUse(const ServerChoice &choice)
{
    if (!choice.error.isEmpty())
        return QStringLiteral("none, %1").arg(choice.error.section(QStringLiteral(": "), 1));
    return QStringLiteral("%1 (from %2)").arg(choice.url, choice.source);
}

} // namespace diruz
