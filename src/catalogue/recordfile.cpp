/*
 * Writes text lines as a small rich-text document and reads such a file back as lines.
 * RichTextDocument writes a header line, a paragraph-codes line holding the first text line, one
 * "\par " line per further text line and a closing "\par }" line, each ended by CRLF.
 * appendEscaped makes every text line plain ASCII, and unescape undoes exactly those escapes.
 * ReadRecordItems depends on that layout: it drops the first two file lines, so the first text
 * line is not read back, and the last item is "}".
 */
#include "recordfile.h"

#include "basic/lines.h"
#include "basic/runtimeerror.h"
#include "basic/windows1252.h"

#include <QFile>

namespace catalogue {

using basic::RuntimeError;

namespace {

const char *const DocumentHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}";
const char *const ParagraphCodes = "\\viewkind4\\uc1\\pard\\f0\\fs17 ";
constexpr qsizetype ParLength = 5; // "\par "

void appendEscaped(QByteArray &out, const QString &line)
{
    static const char hex[] = "0123456789abcdef";
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (const auto byte = basic::windows1252Byte(c)) {
            const char escape[] = {'\\', '\'', hex[*byte >> 4], hex[*byte & 15]};
            out.append(escape, 4);
        } else {
            out += "\\u" + QByteArray::number(int(int16_t(c))) + '?';
        }
    }
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Undoes the escapes the writer makes; any other backslash stays as it is.
QString unescape(const QString &text)
{
    // No backslash means no escapes, so the text comes back as it is.
    if (!text.contains(u'\\'))
        return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'\\' || next == u'{' || next == u'}') {
            out += next;
            ++i;
        } else if (next == u'\'' && i + 3 < n && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            out += QChar(basic::windows1252Char(static_cast<unsigned char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]))));
            i += 3;
        } else if (next == u'u') {
            qsizetype j = i + 2;
            if (j < n && text[j] == u'-')
                ++j;
            const qsizetype digitsFrom = j;
            while (j < n && j - digitsFrom < 6 && text[j].isDigit())
                ++j;
            bool ok = false;
            const int value = text.mid(i + 2, j - (i + 2)).toInt(&ok);
            if (!ok || j == digitsFrom || value < -32768 || value > 65535) {
                out += c;
                continue;
            }
            out += QChar(char16_t(value < 0 ? value + 65536 : value));
            // The "?" after the number is skipped by landing on it; without one, the next
            // character is read normally.
            i = (j < n && text[j] == u'?') ? j : j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QByteArray RichTextDocument(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray out;
    // Room for the text, a CRLF per line, an eighth more for escapes, and the fixed codes.
    out.reserve(size + size / 8 + 256);
    out += DocumentHeader;
    out += "\r\n";
    out += ParagraphCodes;
    if (!lines.isEmpty())
        appendEscaped(out, lines[0]);
    out += "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        out += "\\par ";
        appendEscaped(out, lines[i]);
        out += "\r\n";
    }
    out += "\\par }\r\n";
    return out;
}

void SaveRichText(const QString &path, const QStringList &lines)
{
    QFile file(path);
    const QByteArray document = RichTextDocument(lines);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(document) != document.size()
        || !file.flush())
        throw RuntimeError(RuntimeError::FileError, "File error");
}

QStringList ReadRecordItems(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeError::FileError, "File error");
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw RuntimeError(RuntimeError::FileError, "File error");
    // The file is ASCII; anything else is read as Windows-1252, like the reply.
    const QStringList fileLines = basic::SplitLines(basic::decodeWindows1252(content));
    if (fileLines.size() < 5)
        throw RuntimeError(RuntimeError::InputPastEnd, "Input past end of file");
    QStringList items;
    items.reserve(fileLines.size() - 2);
    // Starts at the third file line, skipping the header and the paragraph-codes line;
    // mid(ParLength) strips each "\par ".
    for (qsizetype i = 2; i < fileLines.size(); ++i)
        items.append(unescape(fileLines[i].mid(ParLength)));
    return items;
}

} // namespace catalogue
