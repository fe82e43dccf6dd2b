/*
 * Checks and repairs names built from outside text so that each stays a single file or folder
 * name, and cuts text to a UTF-8 byte budget.
 */
#include "filenames.h"

#include <QRegularExpression>

namespace basic {

namespace {
// Names Windows keeps for devices, whatever extension follows them.
bool deviceName(const QString &name)
{
    // Matches a device name in any case, with optional blanks and any extension: "nul", "Com1
    // .txt" and "CON.log" all match.
    static const QRegularExpression devices(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[1-9¹²³]|LPT[1-9¹²³]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

bool forbidden(QChar c)
{
    static const QString characters = QStringLiteral("/\\:*?\"<>|");
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || characters.contains(c);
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
    return out;
}

QString FolderName(const QString &name)
{
    QString out = FileNamePiece(name);
    // Walks back from the end, so "a.." becomes "a__" while the inner dot in "a.b" stays.
    for (qsizetype i = out.size() - 1; i >= 0 && (out[i] == u'.' || out[i] == u' '); --i)
        out[i] = u'_';
    if (out.isEmpty() || deviceName(out))
        out.prepend(u'_');
    return out;
}

QString Utf8Prefix(const QString &text, qsizetype bytes)
{
    qsizetype used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // Bytes per code point in UTF-8: "é" takes 2 and a character stored as a surrogate pair
        // takes 4; an unpaired surrogate counts as 3.
        const qsizetype size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used + size > bytes)
            break;
        used += size;
        i += pair ? 2 : 1;
    }
    // i only ever stops at a character boundary, so left() never splits a pair.
    return text.left(i);
}

} // namespace basic
