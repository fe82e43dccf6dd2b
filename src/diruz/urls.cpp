/*
 * Builds every address the program asks the data server for, by joining the base URL in g_baseUrl,
 * a fixed server folder and a file name. Each variable part of a name goes through encodePath
 * first. encodePath escapes each character that mustEncode flags as percent-encoded Windows-1252
 * bytes, or as UTF-8 bytes when Windows-1252 has no byte for it. setBaseUrl swaps the base for
 * every address built after the call.
 */
#include "urls.h"

#include "basic/vbtext.h"
#include "basic/windows1252.h"
#include "record/months.h"
#include "record/savedrecord.h"

#include <utility>

namespace diruz {

namespace {
// Each URL builder reads this when it is called, so a change by setBaseUrl reaches only addresses
// built afterwards.
QString g_baseUrl = QStringLiteral(ZOK_BASE_URL);
const QString Images = QStringLiteral("/topic/my_img/");
const QString Data = QStringLiteral("/topic/zokk_up/");

// Control characters, space, DEL and everything beyond ASCII are escaped, and so are the listed
// delimiters; "/" is not listed, so separators inside a part pass through.
bool mustEncode(char16_t c)
{
    if (c <= 0x20 || c >= 0x7F)
        return true;
    switch (c) {
    case '#': case '?': case '%': case '"': case '<': case '>':
    case '\\': case '^': case '`': case '{': case '|': case '}': case '[': case ']':
        return true;
    default:
        return false;
    }
}
} // namespace

QString BaseUrl()
{
    return g_baseUrl;
}

QString setBaseUrl(const QString &url)
{
    return std::exchange(g_baseUrl, url);
}

QString encodePath(const QString &part)
{
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char16_t c = part[i].unicode();
        if (!mustEncode(c)) {
            out += QChar(c);
            continue;
        }
        // The names came from the server in Windows-1252 and go back byte for
        // byte; a character that encoding lacks goes as UTF-8.
        QByteArray bytes;
        // Example: 'é' has the Windows-1252 byte E9 and goes as "%E9", while U+4E00 has no such
        // byte and goes as its UTF-8 bytes "%E4%B8%80".
        if (const std::optional<unsigned char> byte = basic::windows1252Byte(c)) {
            bytes.append(char(*byte));
        } else {
            // A high surrogate with a following unit takes both, so the pair becomes one four-byte
            // UTF-8 sequence, and the i += len - 1 step with the loop's ++i skips the low
            // surrogate.
            const qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < part.size()) ? 2 : 1;
            bytes = part.mid(i, len).toUtf8();
            i += len - 1;
        }
        // Width 2 with fill '0', then toUpper, give "%0A" for byte 0x0A rather than "%a".
        for (const char b : bytes)
            out += QStringLiteral("%%1").arg(static_cast<unsigned char>(b), 2, 16, QChar(u'0')).toUpper();
    }
    return out;
}

QString PictureListUrl()
{
    return BaseUrl() + Images + QStringLiteral("img_list.ZOK");
}

QString PictureUrl(const QString &name)
{
    return BaseUrl() + Images + encodePath(name);
}

QString MonthListUrl(const QString &MM, const QString &YYYY)
{
    // Example: MM "03" and YYYY "2026" give the base + "/topic/zokk_up/BK_file_lst_03M2026.ZOK".
    return BaseUrl() + Data + QStringLiteral("BK_file_lst_") + encodePath(MM) + record::MonthMark + encodePath(YYYY)
        + QStringLiteral(".ZOK");
}

QString StationFileUrl(int k, const QString &MM, const QString &YYYY)
{
    // k is written with the "00" pattern and followed by "S_", before the month and year as in
    // MonthListUrl.
    return BaseUrl() + Data + QStringLiteral("BK_file_") + basic::Format(k, QStringLiteral("00"))
        + QStringLiteral("S_") + encodePath(MM) + record::MonthMark + encodePath(YYYY) + QStringLiteral(".ZOK");
}

QString RecordFileUrl(const QString &c0, const QString &c1, const QString &c2, const QString &c3)
{
    // MonthMark is appended after the c2 cell, which gives c0/c1/c2M/c3 with RecordSuffix at the
    // end.
    return BaseUrl() + Data + encodePath(c0) + u'/' + encodePath(c1) + u'/' + encodePath(c2) + record::MonthMark + u'/'
        + encodePath(c3) + record::RecordSuffix;
}

} // namespace diruz
