#pragma once
// The records of one month: on the data server, from the month list and the
// station files, or in a local folder laid out as the server lays them out
// (station/year/MMM/record.GRF), such as a mirror of it.

#include "recordsource.h"
#include "workpool.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cli {

struct MonthPlace {
    QString folder; // a local folder; empty for the data server
    int year = 0;   // 0 with a folder: whichever single month it holds
    int month = 0;
    QString label; // as the command line gave it
};

// "YYYY/MM" on the server, "FOLDER/YYYY/MM" or an existing FOLDER, or
// "current", the stations' month now on the server; nothing when the
// argument names no month.
std::optional<MonthPlace> NameMonth(const QString &argument);

struct ListedRecord {
    QString station; // the station folder
    QString record;  // the file name without ".GRF"; the whole path when it names no record
    RecordName name; // how to read it
    QString error;   // why the path names no record; such a path is never fetched
};

// A path of a station reply: station/year/MMM/record.GRF, with no empty
// name and no folder step, of the month `place` names.
ListedRecord NameListedPath(const QString &path, const MonthPlace &place);

struct MonthRecords {
    QList<ListedRecord> records; // one for each distinct path
    QStringList problems;        // what standard error is told, a line each
    QString unlisted;            // why the list is not whole (a list or station file could not be
                                 // had, a folder holds no record or cannot be read); empty when it is
    QString usageError;          // a folder holding several months
    bool otherVersion = false;   // the server's lists are meant for another version
};

// The server's files are fetched `jobs` at a time, each read and let go as
// it arrives, and none after `until`.
MonthRecords ListMonth(const MonthPlace &place, int jobs, Deadline until = std::nullopt);

} // namespace cli
