/*
 * Reads a record named on the command line, either a local file or a station/year/MM/record path
 * on the data server, and works out which month it belongs to. NameRecord picks between the two
 * shapes. ReadRecordText fetches the raw text through a diruz::Transfer and sets `absent` when the
 * record plainly does not exist. LoadRecord scans that text and takes the month from the name,
 * then from the folder layout, then from the header. MonthBefore builds the name of the previous
 * month's record in the same place, so a caller can step back a month at a time.
 */
#include "recordsource.h"

#include "basic/wholenumber.h"
#include "diruz/transfer.h"
#include "diruz/urls.h"
#include "record/check.h"
#include "record/months.h"
#include "record/savedrecord.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

// The cells are station, year, month digits and record, as NameRecord builds them. A status of 0
// means no HTTP answer came at all, so the transfer's own failure text is given. Only 404 sets
// `absent`; any other non-2xx status, say 503, reads "the server answered HTTP 503" and stays a
// failure to reach the record.
RecordText readRemote(const RecordName &name, const QString &label, diruz::Transfer &transfer)
{
    const QStringList &c = name.cells;
    const QString url = diruz::RecordFileUrl(c[0], c[1], c[2], c[3]);
    // Set on every read because the transfer may be kept from one record to the next.
    transfer.setTimeout(ServerTimeout);
    int status = 0;
    QString text = transfer.OpenURL(url, &status);
    const QString where = QStringLiteral(" (") + url + u')';
    if (status == 0)
        return {{}, label + QStringLiteral(": cannot be had: ") + transfer.lastFailure() + where};
    if (status == 404)
        return {{}, label + QStringLiteral(": not found on the server") + where, true};
    if (status < 200 || status > 299)
        return {{}, label + QStringLiteral(": the server answered HTTP ") + QString::number(status) + where};
    return {std::move(text), {}};
}

// No file and no link at that path, in folders that could be searched: a
// record that does not exist, rather than one that cannot be reached.
bool nothingThere(const QString &path)
{
    const QFileInfo file(path);
    // An existing file, or a link even if dangling, means something is there but unreadable, so it
    // is not absent.
    if (file.exists() || file.isSymLink())
        return false;
    QFileInfo folder(file.absolutePath());
    // Climbs to the nearest folder that exists. For station/2023/M05/x.GRF with no 2023 folder, it
    // checks station. Only a listable, enterable folder proves the file is missing rather than
    // hidden.
    while (!folder.exists() && !folder.isRoot())
        folder.setFile(folder.absolutePath());
    return folder.isDir() && folder.isReadable() && folder.isExecutable();
}

} // namespace

RecordName NameRecord(const QString &argument)
{
    const QStringList parts = argument.split(u'/');
    // A local file with a four-part path wins over the server reading, so an existing "a/b/c/d" is
    // read from disk.
    if (parts.size() == 4 && !QFileInfo::exists(argument)) {
        const QString &station = parts[0];
        const QString file = record::RecordName(parts[3]);
        // The month cell is accepted with or without the month mark.
        const QStringView mm = parts[2].endsWith(record::MonthMark) ? QStringView(parts[2]).chopped(1) : QStringView(parts[2]);
        const int serverMonth = basic::MonthNumber(mm);
        // A folder step would lead the request out of the server's data folder.
        const auto step = [](const QString &cell) { return cell == u"." || cell == u".."; };
        // If any check fails, the argument falls through to being a local file; the month cell is
        // rewritten as MonthDigits, so "5" and "05M" name the same folder.
        if (serverMonth && basic::CalendarYear(parts[1]) && !station.isEmpty() && !file.isEmpty() && !step(station)
            && !step(parts[3]))
            return {{}, {station, parts[1], record::MonthDigits(serverMonth), file}, file, serverMonth};
    }

    // Month 0 leaves LoadRecord to take the month from the folder or the header.
    return {argument, {}, record::RecordName(QFileInfo(argument).fileName()), 0};
}

std::optional<RecordName> MonthBefore(const RecordName &name, const QDate &first)
{
    // Crosses year ends too: a `first` of 1 January 2024 gives December 2023.
    const QDate before = first.addMonths(-1);
    if (name.path.isEmpty()) {
        QStringList cells = name.cells;
        cells[1] = QString::number(before.year());
        cells[2] = record::MonthDigits(before.month());
        return RecordName{{}, cells, name.record, before.month()};
    }
    // Only a file inside the server's layout has a month before it; other files give nothing.
    if (!record::FolderMonth(name.path))
        return std::nullopt;
    const QFileInfo file(name.path);
    QDir station = file.absoluteDir();
    // Up two levels: from the month folder to the year folder to the station folder. This fails at
    // the filesystem root.
    if (!station.cdUp() || !station.cdUp())
        return std::nullopt;
    // The sibling path is not checked here; reading it later reports whether it is absent.
    const QString path = station.filePath(QString::number(before.year()) + u'/' + record::MonthFolderName(before.month())
                                          + u'/' + file.fileName());
    return RecordName{path, {}, name.record, before.month()};
}

QString RecordLabel(const RecordName &name)
{
    return name.path.isEmpty() ? name.cells.join(u'/') : name.path;
}

RecordText ReadRecordText(const RecordName &name, diruz::Transfer &transfer)
{
    if (!name.path.isEmpty()) {
        record::SavedRecordText saved = record::ReadSavedRecordText(name.path);
        if (!saved.error.isEmpty())
            return {{}, name.path + QStringLiteral(": ") + saved.error, nothingThere(name.path)};
        return {std::move(saved.text), {}};
    }
    return readRemote(name, RecordLabel(name), transfer);
}

LoadedRecord LoadRecord(const RecordName &name)
{
    diruz::Transfer transfer;
    RecordText read = ReadRecordText(name, transfer);
    if (!read.error.isEmpty())
        return {{}, {}, 0, read.error};
    // name.month is 0 for local files, so the scan gets the month only when the name holds one.
    const record::ScannedRecord scan = record::ScanRecord(read.text, name.month);
    if (!scan.error.isEmpty())
        return {{}, {}, 0, RecordLabel(name) + QStringLiteral(": ") + scan.error};
    // A server record's name always holds its month: its folder on the
    // server. A file's is its folder's in the server's layout, else its header's.
    int month = name.month;
    if (!month)
        month = record::FolderMonth(name.path);
    if (!month)
        month = scan.month;
    return {std::move(read.text), scan.header, month, {}};
}

} // namespace cli
