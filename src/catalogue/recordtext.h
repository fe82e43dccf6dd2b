#pragma once
// A record file's text, as the server sends it or as it was saved from the
// server, made into the record's lines and checked.

#include <QString>
#include <QStringList>

namespace catalogue {

struct RecordLines {
    QStringList List3; // the file's lines from the second on: the record
    QString error;     // why it is no record, "not a record (...)"; empty when it is one
};

RecordLines RecordFromText(const QString &text);

// A record's name as the grid shows it: its file name without ".GRF".
QString RecordName(const QString &fileName);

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

} // namespace catalogue
