#include "filenames.h"

#include <QRegularExpression>

namespace basic {

namespace {
// Names Windows keeps for devices, whatever extension follows them.
bool deviceName(const QString &name)
{
    static const QRegularExpression devices(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[1-9¹²³]|LPT[1-9¹²³]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

bool forbidden(QChar c)
{
    static const QString characters = QStringLiteral("/\\:*?\"<>|");
    return c.unicode() < 0x20 || characters.contains(c);
}
} // namespace

bool SafeFileName(const QString &name)
{
    if (name.isEmpty() || name.endsWith(u'.') || name.endsWith(u' ') || deviceName(name))
        return false;
    for (const QChar c : name)
        if (forbidden(c))
            return false;
    return true;
}

QString FileNamePiece(const QString &piece)
{
    QString out = piece;
    for (QChar &c : out)
        if (forbidden(c))
            c = u'_';
    // Trailing dots and blanks go: "." and ".." are folder steps, and some
    // systems drop them from any name.
    for (qsizetype i = out.size() - 1; i >= 0 && (out[i] == u'.' || out[i] == u' '); --i)
        out[i] = u'_';
    if (out.isEmpty() || deviceName(out))
        out.prepend(u'_');
    return out;
}

} // namespace basic
