#include "settings.h"

#include "basic/plaintext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// The file's text; nothing with no file there at all; else why it cannot be
// read. It is opened without waiting and read only when it is a regular file:
// a pipe, a device or a kernel file would hold the program up or feed it
// forever.
struct FileText {
    bool absent = false;
    QByteArray text;
    QString problem;
};
FileText readFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat link;
        // A link to nothing is a file set up wrong, not one never made.
        if ((error == ENOENT || error == ENOTDIR) && ::lstat(name.constData(), &link) != 0)
            return {true, {}, {}};
        return {false, {}, QString::fromLocal8Bit(std::strerror(error))};
    }
    FileText file;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.problem = QStringLiteral("not a regular file");
    } else {
        char buffer[8192];
        while (file.text.size() <= MaxSize) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                file.problem = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (got == 0)
                break;
            file.text.append(buffer, got);
        }
    }
    ::close(fd);
    return file;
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
    // A relative folder in an XDG variable is to be ignored, as if unset.
    QString user = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(user))
        user = QDir::homePath() + QStringLiteral("/.config");
    QStringList site;
    for (const QString &folder : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            site << QDir::cleanPath(folder);
    if (site.isEmpty())
        site << QStringLiteral("/etc/xdg");
    return SettingsFilesIn(QDir::cleanPath(user), site);
}

Setting ReadSetting(const SettingsFiles &files, const QString &key, const SettingJudge &judge)
{
    const QString section = key.section(u'/', 0, 0);
    const QString name = key.section(u'/', 1);
    Setting setting;
    for (const QString &path : {files.user, files.site}) {
        if (path.isEmpty())
            continue;
        const FileText file = readFile(path);
        if (file.absent)
            continue;
        if (!file.problem.isEmpty()) {
            setting.problems << QStringLiteral("%1 cannot be read (%2); passed over").arg(path, file.problem);
            continue;
        }
        const QByteArray &text = file.text;
        if (text.size() > MaxSize) {
            setting.problems << QStringLiteral("%1 is larger than %2 KiB, no settings file; passed over")
                                    .arg(path, QString::number(MaxSize / 1024));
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
