#pragma once
// A record's text made into its lines and checked, and a record saved as a
// file: its name and the month its path names.

#include <QString>
#include <QStringList>

namespace record {

// The largest record file read, and the ceiling of any reply from the server.
inline constexpr qint64 MaxRecordBytes = 32 * 1024 * 1024;

// A record file's name ends so, in any case.
inline constexpr QLatin1String RecordSuffix(".GRF");

struct RecordLines {
    QStringList List3; // the file's lines from the second on: the record
    QString error;     // why it is no record, "not a record (...)"; empty when it is one
};

// The text as the server sends it, checked as ScanRecord checks it.
RecordLines RecordFromText(const QString &text);

// The lines of a record's text that RecordFromText gives, the text unchecked.
QStringList RecordLinesOf(const QString &text);

// A record file's name: more than RecordSuffix.
bool IsRecordFileName(QStringView fileName);

// A record's name as the grid shows it: its file name without ".GRF".
QString RecordName(const QString &fileName);

// The month a saved record's folder names when it lies in the server's
// layout (.../11M/record.GRF), else 0.
int FolderMonth(const QString &path);

// A record saved as a file, as the server sends it, decoded as a reply is.
// `error` says why it cannot be read, after the path: "not found", "not a
// record (not a file)", "cannot be read (...)", "not a record (larger than
// 32 MiB)".
struct SavedRecordText {
    QString text;
    QString error;
};
SavedRecordText ReadSavedRecordText(const QString &path);

// A record saved as a file, with its month: `month` when it is 1..12, else
// the one its folder names in the server's layout (.../11M/), else the one its
// third header line names; 0 when none does.
struct SavedRecord {
    QStringList List3;
    int month = 0;
    QString record; // the file name without ".GRF"
    QString error;  // why it cannot be read or is no record
};
SavedRecord ReadSavedRecord(const QString &path, int month = 0);

} // namespace record
