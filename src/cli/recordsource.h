#pragma once
// A record named on the command line: a local file, or station/year/MM/record
// on the data server, read into the lines the report window works on.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace cli {

// The value of 1 to maxDigits ASCII digits and nothing else, or -1.
int WholeNumber(QStringView text, int maxDigits);

struct RecordName {
    QString path;      // a local file; empty for a server record
    QStringList cells; // station, year, month, record: the grid row of a server record
    QString record;    // the record text, as the grid shows it: the file name without ".GRF"
    int month = 0;     // 1..12 when the name says it, else 0
};

// A server record when no local file has that name and it reads
// station/year/MM/record (MM with or without its "M", the record with or
// without ".GRF"); otherwise a local file, whose month its folder names when
// it lies in the server's layout (.../MMM/record.GRF).
RecordName NameRecord(const QString &argument);

struct LoadedRecord {
    QStringList List3; // the record's lines from the second on
    int month = 0;     // as the name or the header says it, else 0
    QString error;     // why it cannot be read; empty when it was read
};

// Reads and checks the record: three header lines with the year in the third,
// and data lines unless it has none at all. A server record must arrive
// within 30 s.
LoadedRecord LoadRecord(const RecordName &name);

} // namespace cli
