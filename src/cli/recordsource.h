#pragma once
// A record named on the command line: a local file, or station/year/MM/record
// on the data server, read into the lines the report window works on.

#include <QDate>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace diruz {
class Transfer;
}

namespace cli {

// Long enough for a month record on a slow line, short enough for a shell;
// the month's lists get as long.
inline constexpr std::chrono::seconds ServerTimeout{30};

struct RecordName {
    QString path;      // a local file; empty for a server record
    QStringList cells; // station, year, month, record: the grid row of a server record
    QString record;    // the record text, as the grid shows it: the file name without ".GRF"
    int month = 0;     // a server record's month; 0 for a local file
};

// A server record when no local file has that name and it reads
// station/year/MM/record (MM with or without its "M", the record with or
// without ".GRF"); otherwise a local file.
RecordName NameRecord(const QString &argument);

struct LoadedRecord {
    QString text;       // the file, or the server's reply
    QStringList header; // its three header lines
    int month = 0;      // as the name, a local file's folder or the header says it, else 0
    QString error;      // why it cannot be read; empty when it was read
};

// Reads and checks the record: three header lines with the year in the third,
// and data lines unless it has none at all. A server record must arrive
// within 30 s.
LoadedRecord LoadRecord(const RecordName &name);

// The file or the server record, as it is, not yet checked, through a
// transfer that may be kept from one record to the next.
struct RecordText {
    QString text;
    QString error;       // why it cannot be read, after RecordLabel
    bool absent = false; // with an error: there is no such record (no file, or a 404)
};
RecordText ReadRecordText(const RecordName &name, diruz::Transfer &transfer);

// The same station's record of the month before `name`'s, whose month
// starts on `first`: on the server, or beside a local file laid out as the
// server lays out its records; nothing for a file outside that layout.
std::optional<RecordName> MonthBefore(const RecordName &name, const QDate &first);

// How reasons name the record: its path, or station/year/MM/record.
QString RecordLabel(const RecordName &name);

} // namespace cli
