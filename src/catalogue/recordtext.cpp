/*
 * Turns a saved record's text into its record lines, and reads a saved record file into lines,
 * month, record name and error text. RecordFromText drops the title line and lets
 * record::RecordProblem judge the rest. ReadSavedRecord looks for the month first in the argument,
 * then in the folder, then in the header.
 */
#include "recordtext.h"

#include "record/check.h"
#include "record/header.h"
#include "recordfile.h"

#include <QFileInfo>

namespace catalogue {

RecordLines RecordFromText(const QString &text)
{
    QStringList lines = ReplyLines(text, record::MaxRecordLines + 1);
    if (lines.size() > record::MaxRecordLines)
        return {{}, record::NotARecord(QStringLiteral("more than 100000 lines"))};
    // The first line is the file's title; the record starts after it.
    if (!lines.isEmpty())
        lines.removeFirst();
    const QString problem = record::RecordProblem(lines);
    if (!problem.isEmpty())
        return {{}, record::NotARecord(problem)};
    return {std::move(lines), {}};
}

QString RecordName(const QString &fileName)
{
    // "rec.GRF" or "rec.grf" gives "rec"; other names stay whole.
    return fileName.endsWith(QStringLiteral(".GRF"), Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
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
    // A month outside 1..12 counts as not given, and a 0 from the folder falls through to the
    // header.
    if (month < 1 || month > 12)
        month = FolderMonth(path);
    if (!month)
        month = record::HeaderMonth(lines.List3);
    return {std::move(lines.List3), month, record, {}};
}

} // namespace catalogue
