#include "urls.h"

#include "basic/vbtext.h"

namespace diruz {

namespace {
QString g_baseUrl = QStringLiteral(ZOK_BASE_URL);
const QString Images = QStringLiteral("/topic/my_img/");
const QString Data = QStringLiteral("/topic/zokk_up/");

bool mustEncode(char16_t c)
{
    if (c <= 0x20 || c >= 0x7F)
        return true;
    switch (c) {
    case '#': case '?': case '%': case '"': case '<': case '>':
    case '\\': case '^': case '`': case '{': case '|': case '}':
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

void setBaseUrl(const QString &url)
{
    g_baseUrl = url;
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
        // Non-ASCII goes as UTF-8; keep surrogate pairs together.
        const qsizetype len = (QChar::isHighSurrogate(c) && i + 1 < part.size()) ? 2 : 1;
        for (const char byte : part.mid(i, len).toUtf8())
            out += QStringLiteral("%%1").arg(static_cast<unsigned char>(byte), 2, 16, QChar(u'0')).toUpper();
        i += len - 1;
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
    return BaseUrl() + Data + QStringLiteral("BK_file_lst_") + encodePath(MM) + u'M' + encodePath(YYYY)
        + QStringLiteral(".ZOK");
}

QString StationFileUrl(int k, const QString &MM, const QString &YYYY)
{
    return BaseUrl() + Data + QStringLiteral("BK_file_") + basic::Format(k, QStringLiteral("00"))
        + QStringLiteral("S_") + encodePath(MM) + u'M' + encodePath(YYYY) + QStringLiteral(".ZOK");
}

QString RecordFileUrl(const QString &c0, const QString &c1, const QString &c2, const QString &c3)
{
    return BaseUrl() + Data + encodePath(c0) + u'/' + encodePath(c1) + u'/' + encodePath(c2) + u'M' + u'/'
        + encodePath(c3) + QStringLiteral(".GRF");
}

} // namespace diruz
