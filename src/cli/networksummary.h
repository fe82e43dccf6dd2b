#pragma once
// Every record of a month summarised, each as soon as it is read, a few at a
// time, and the rows in the order a supervisor reads them: worst first.

#include "monthrecords.h"
#include "report/recordsummary.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace cli {

struct SummaryRow {
    QString station;
    QString record;
    std::optional<report::RecordSummary> figures; // none when the record cannot be read
    QString error;                                // why it cannot be read
    qsizetype listed = 0;                         // its place in the month's list
    QDate first;                                  // the first day of its month, once read
};

struct SummaryClock {
    QDateTime stationNow; // the stations' wall clock now (record/sampletime.h)
    int lastHours = 0;    // judge only the last hours before the month's now; 0: the whole month
    Deadline until;       // no record is read after it
};

// Called on the reading thread once a record's row is made, with the text it
// was read from (empty when none could be had), before the text is let go.
using RecordRead = std::function<void(const SummaryRow &row, const QString &text)>;

// Reads the records `jobs` at a time; only the records being read are held
// in memory. A record whose path names none is a row with its reason.
std::vector<SummaryRow> SummariseRecords(const QList<ListedRecord> &records, int jobs, const SummaryClock &clock,
                                         const RecordRead &read = {});

// The columns rows can be ordered by, each worst first (a weak field, little
// stereo or RDS, many samples missing); station and record from A to Z.
enum class SortKey { Overshoot, WorstDay, Days, Deviation, Missing, Field, BelowOk, Stereo, Rds, Station, Record };
std::optional<SortKey> SortKeyNamed(const QString &name);
QString SortKeyNames(); // for the usage text

// Rows that could be read first, ordered by `key`, then by station and
// record; the others after them, by station and record.
void SortRows(std::vector<SummaryRow> &rows, SortKey key);

} // namespace cli
