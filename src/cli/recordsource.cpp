#include "recordsource.h"

#include "basic/windows1252.h"
#include "catalogue/recordfile.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "report/recordmodel.h"

#include <QFile>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace cli {

namespace {

QString withoutGrf(const QString &name)
{
    return name.endsWith(QStringLiteral(".GRF"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

struct Text {
    QString text;
    QString error;
};

Text readLocal(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, path + QStringLiteral(": not found")};
    if (!info.isFile())
        return {{}, path + QStringLiteral(": not a record (not a file)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, path + QStringLiteral(": cannot be read (") + file.errorString() + u')'};
    // The same ceiling as a reply from the server.
    const QByteArray bytes = file.read(diruz::Transfer::MaxReplyBytes + 1);
    if (bytes.size() > diruz::Transfer::MaxReplyBytes)
        return {{}, path + QStringLiteral(": not a record (larger than 32 MiB)")};
    return {basic::decodeWindows1252(bytes), {}};
}

Text readRemote(const RecordName &name, const QString &label, diruz::Transfer &transfer)
{
    const QStringList &c = name.cells;
    const QString url = diruz::RecordFileUrl(c[0], c[1], c[2], c[3]);
    int status = 0;
    QString text = transfer.OpenURL(url, &status);
    const QString where = QStringLiteral(" (") + url + u')';
    if (status == 0)
        return {{}, label + QStringLiteral(": server unreachable: ") + transfer.lastFailure() + where};
    if (status == 404)
        return {{}, label + QStringLiteral(": not found on the server") + where};
    if (status < 200 || status > 299)
        return {{}, label + QStringLiteral(": the server answered HTTP ") + QString::number(status) + where};
    return {std::move(text), {}};
}

// The month the third header line names after the year, as "MESE: 03".
int headerMonth(const QStringList &List3)
{
    static const QRegularExpression month(QStringLiteral("MESE\\s*:?\\s*(\\d{1,2})(?!\\d)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = month.match(List3.value(2));
    const int value = m.hasMatch() ? m.captured(1).toInt() : 0;
    return value >= 1 && value <= 12 ? value : 0;
}

// A year the calendar has, in four digits.
bool fourDigitYear(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    return year.match(text).hasMatch() && QDate(text.toInt(), 1, 1).isValid();
}

} // namespace

RecordName NameRecord(const QString &argument)
{
    static const QRegularExpression server(QStringLiteral("^([^/]+)/(\\d{4})/(\\d{1,2})M?/([^/]+)$"));
    const QRegularExpressionMatch m = server.match(argument);
    const int serverMonth = m.hasMatch() ? m.captured(3).toInt() : 0;
    // A folder step would lead the request out of the server's data folder.
    const bool steps = m.hasMatch() && (m.captured(1) == u"." || m.captured(1) == u".." || m.captured(4) == u"."
                                        || m.captured(4) == u"..");
    if (serverMonth >= 1 && serverMonth <= 12 && !steps && !QFileInfo::exists(argument)) {
        const QString record = withoutGrf(m.captured(4));
        return {{}, {m.captured(1), m.captured(2), QStringLiteral("%1").arg(serverMonth, 2, 10, QChar(u'0')), record},
                record, serverMonth};
    }

    static const QRegularExpression folder(QStringLiteral("^(\\d{2})M$"));
    const QFileInfo info(argument);
    const QRegularExpressionMatch f = folder.match(info.dir().dirName());
    const int folderMonth = f.hasMatch() ? f.captured(1).toInt() : 0;
    return {argument, {}, withoutGrf(info.fileName()), folderMonth >= 1 && folderMonth <= 12 ? folderMonth : 0};
}

LoadedRecord LoadRecord(const RecordName &name, diruz::Transfer &transfer)
{
    const QString label = name.path.isEmpty() ? name.cells.join(u'/') : name.path;
    const Text read = name.path.isEmpty() ? readRemote(name, label, transfer) : readLocal(name.path);
    if (!read.error.isEmpty())
        return {{}, 0, read.error};

    QStringList lines = catalogue::ReplyLines(read.text, catalogue::MaxRecordLines + 1);
    if (lines.size() > catalogue::MaxRecordLines)
        return {{}, 0, label + QStringLiteral(": not a record (more than 100000 lines)")};
    // The first line is the file's title; the record starts after it.
    if (!lines.isEmpty())
        lines.removeFirst();
    if (lines.size() < 3)
        return {{}, 0, label + QStringLiteral(": not a record (fewer than three header lines)")};
    if (!fourDigitYear(report::ReadRecordHeader(lines).Anno))
        return {{}, 0, label + QStringLiteral(": not a record (no year in its third header line)")};
    const report::CheckedRecord checked = report::CheckRecord(lines);
    if (checked.List3.size() == 3 && checked.badLines > 0)
        return {{}, 0, label + QStringLiteral(": not a record (no line of it is a data line)")};
    const int month = name.month ? name.month : headerMonth(lines);
    return {std::move(lines), month, {}};
}

} // namespace cli
