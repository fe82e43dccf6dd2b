/*
 * Reads a record saved as a file and turns a record's text into its lines. ReadSavedRecord chains
 * the steps: ReadSavedRecordText checks the path, reads the bytes and decodes them from
 * Windows-1252; RecordFromText checks the text with ScanRecord and drops its title line; then the
 * month is chosen. Each step stops at its first error and passes on only that error, with no lines
 * and month 0.
 */
#include "savedrecord.h"

#include "basic/lines.h"
#include "basic/windows1252.h"
#include "check.h"
#include "header.h"
#include "months.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace record {

RecordLines RecordFromText(const QString &text)
{
    const ScannedRecord scan = ScanRecord(text);
    if (!scan.error.isEmpty())
        return {{}, scan.error};
    return {RecordLinesOf(text), {}};
}

QStringList RecordLinesOf(const QString &text)
{
    // The title line is dropped whether or not the split hit its line limit.
    QStringList lines = basic::SplitLines(text, MaxRecordLines);
    // The first line is the file's title; the record starts after it.
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

bool IsRecordFileName(QStringView fileName)
{
    // A name that is only ".GRF" does not count, since nothing would be left of it.
    return fileName.size() > RecordSuffix.size() && fileName.endsWith(RecordSuffix, Qt::CaseInsensitive);
}

QString RecordName(const QString &fileName)
{
    return fileName.endsWith(RecordSuffix, Qt::CaseInsensitive) ? fileName.chopped(RecordSuffix.size()) : fileName;
}

int FolderMonth(const QString &path)
{
    return MonthFolderNumber(QFileInfo(path).dir().dirName());
}

SavedRecordText ReadSavedRecordText(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("not found")};
    if (!info.isFile())
        return {{}, QStringLiteral("not a record (not a file)")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot be read (") + file.errorString() + u')'};
    // One byte past the limit is asked for, so a file exactly at the limit still reads while a
    // larger one is caught without reading all of it.
    const QByteArray bytes = file.read(MaxRecordBytes + 1);
    if (bytes.size() > MaxRecordBytes)
        return {{}, QStringLiteral("not a record (larger than 32 MiB)")};
    return {basic::decodeWindows1252(bytes), {}};
}

SavedRecord ReadSavedRecord(const QString &path, int month)
{
    const QString record = RecordName(QFileInfo(path).fileName());
    const SavedRecordText saved = ReadSavedRecordText(path);
    if (!saved.error.isEmpty())
        return {{}, 0, record, saved.error};
    RecordLines lines = RecordFromText(saved.text);
    if (!lines.error.isEmpty())
        return {{}, 0, record, lines.error};
    // Month order: the argument, then the folder, then the header. With month 0 and a path ending
    // "11M/x.GRF", the folder gives 11 and the header is never consulted.
    if (month < 1 || month > 12)
        month = FolderMonth(path);
    if (!month)
        month = HeaderMonth(lines.List3);
    return {std::move(lines.List3), month, record, {}};
}

} // namespace record
