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

Text readRemote(const RecordName &name, const QString &label)
{
    const QStringList &c = name.cells;
    const QString url = diruz::RecordFileUrl(c[0], c[1], c[2], c[3]);
    diruz::Transfer transfer;
    // Long enough for a month record on a slow line, short enough for a shell.
    transfer.setTimeout(std::chrono::seconds(30));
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
    const QString line = List3.value(2);
    const qsizetype at = line.indexOf(QLatin1String("MESE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype from = at + 4;
    while (from < line.size() && (line[from] == u' ' || line[from] == u':'))
        ++from;
    qsizetype to = from;
    while (to < line.size() && line[to] >= u'0' && line[to] <= u'9')
        ++to;
    const int value = WholeNumber(QStringView(line).mid(from, to - from), 2);
    return value >= 1 && value <= 12 ? value : 0;
}

// A year the calendar has, in four digits.
bool fourDigitYear(const QString &text)
{
    const int year = text.size() == 4 ? WholeNumber(text, 4) : -1;
    return year >= 0 && QDate(year, 1, 1).isValid();
}

int month(QStringView text)
{
    const int value = WholeNumber(text, 2);
    return value >= 1 && value <= 12 ? value : 0;
}

} // namespace

int WholeNumber(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

RecordName NameRecord(const QString &argument)
{
    const QStringList parts = argument.split(u'/');
    if (parts.size() == 4 && !QFileInfo::exists(argument)) {
        const QString &station = parts[0];
        const QString record = withoutGrf(parts[3]);
        const QStringView mm = parts[2].endsWith(u'M') ? QStringView(parts[2]).chopped(1) : QStringView(parts[2]);
        const int serverMonth = month(mm);
        // A folder step would lead the request out of the server's data folder.
        const auto step = [](const QString &cell) { return cell == u"." || cell == u".."; };
        if (serverMonth && fourDigitYear(parts[1]) && !station.isEmpty() && !record.isEmpty() && !step(station)
            && !step(parts[3]))
            return {{}, {station, parts[1], QStringLiteral("%1").arg(serverMonth, 2, 10, QChar(u'0')), record},
                    record, serverMonth};
    }

    const QFileInfo info(argument);
    const QString folder = info.dir().dirName();
    const int folderMonth = folder.size() == 3 && folder.endsWith(u'M') ? month(QStringView(folder).left(2)) : 0;
    return {argument, {}, withoutGrf(info.fileName()), folderMonth};
}

LoadedRecord LoadRecord(const RecordName &name)
{
    const QString label = name.path.isEmpty() ? name.cells.join(u'/') : name.path;
    const Text read = name.path.isEmpty() ? readRemote(name, label) : readLocal(name.path);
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
