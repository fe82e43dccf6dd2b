#include "settings.h"

#include "basic/plaintext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace desktop {

namespace {
const QString FileName = QStringLiteral("campovista/campovista.conf");
// Far more than any settings file needs; a larger one is not read whole.
constexpr qint64 MaxSize = 64 * 1024;

// The value of key in an INI text, the last one given; nothing when the file
// does not set it. Comments start with ; or #, a value may stand in quotes.
std::optional<QString> valueIn(const QByteArray &text, const QString &section, const QString &name)
{
    std::optional<QString> found;
    QString current;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || current.compare(section, Qt::CaseInsensitive) != 0
            || line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        found = value;
    }
    return found;
}
} // namespace

SettingsFiles SettingsFilesIn(const QString &userFolder, const QStringList &siteFolders)
{
    SettingsFiles files;
    if (!userFolder.isEmpty())
        files.user = userFolder + u'/' + FileName;
    for (const QString &folder : siteFolders) {
        if (!folder.isEmpty() && QFileInfo::exists(folder + u'/' + FileName)) {
            files.site = folder + u'/' + FileName;
            return files;
        }
    }
    if (!siteFolders.isEmpty() && !siteFolders.first().isEmpty())
        files.site = siteFolders.first() + u'/' + FileName;
    return files;
}

SettingsFiles SettingsFilesInUse()
{
    // Relative folders in the XDG variables are to be ignored.
    const auto absolute = [](const QString &folder) { return QDir::isAbsolutePath(folder) ? folder : QString(); };
    QStringList site;
    for (const QString &folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            site << folder;
    if (site.isEmpty())
        site << QStringLiteral("/etc/xdg");
    return SettingsFilesIn(absolute(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)), site);
}

Setting ReadSetting(const SettingsFiles &files, const QString &key, const SettingJudge &judge)
{
    const QString section = key.section(u'/', 0, 0);
    const QString name = key.section(u'/', 1);
    Setting setting;
    for (const QString &path : {files.user, files.site}) {
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        // A pipe or a device would hold the program up, or feed it forever.
        if (!QFileInfo(path).isFile()) {
            setting.problems << QStringLiteral("%1 cannot be read (not a regular file); passed over").arg(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            setting.problems << QStringLiteral("%1 cannot be read (%2); passed over").arg(path, file.errorString());
            continue;
        }
        const QByteArray text = file.read(MaxSize + 1);
        if (text.size() > MaxSize) {
            setting.problems << QStringLiteral("%1 is larger than %2 KiB, no settings file; passed over")
                                    .arg(path)
                                    .arg(MaxSize / 1024);
            continue;
        }
        const std::optional<QString> value = valueIn(text, section, name);
        if (!value)
            continue;
        const QString why = judge(*value);
        if (!why.isEmpty()) {
            // The value goes to a terminal or the log as it was found, within reason.
            const QString shown = basic::TerminalText(basic::TextPrefix(*value, 200));
            setting.problems << QStringLiteral("%1: %2 \"%3\" %4; passed over").arg(path, key, shown, why);
            continue;
        }
        setting.value = *value;
        setting.file = path;
        return setting;
    }
    return setting;
}

} // namespace desktop
