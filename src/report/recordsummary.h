#pragma once
// One record's month in a few figures, as a network's supervisor compares
// stations: how long the deviation overshot the limit, how much is missing,
// how the field strength stood against the station's field-OK level.

#include "record/check.h"

#include <QDate>
#include <QDateTime>

namespace report {

// The stretch of a month that is judged, in the stations' wall-clock time
// (record/sampletime.h): the samples from `from` up to `now`.
struct Span {
    QDateTime from;
    QDateTime now; // the month's now: nothing after it is present or expected
    bool inProgress = false; // the month is not over at the clock's time
};

// The month starting on `first`, judged at the stations' time `stationNow`:
// a month over is judged whole; `lastHours` (0: the whole month) judges only
// the last hours before its now, which may begin in the month before.
Span MonthSpan(const QDate &first, const QDateTime &stationNow, int lastHours = 0);

struct RecordSummary {
    int expected = 0; // samples due in the span: their ten minutes are over, or they are in
    int present = 0;
    int overshoot = 0;     // samples above DeviationLimitKhz: the overshooting time
    int worstDay = 0;      // the day of its month with the largest share of overshoot; 0: none
    double worstDayPercent = 0;
    int overshootDays = 0; // days with any overshoot
    int deviationMax = 0;  // kHz
    double fieldMeanDbm = 0;
    int fieldOkDbm = 0; // the record's field-OK level, as "-62"; 0: the header gives none
    int belowOk = 0;    // samples weaker than the field-OK level
    int stereo = 0;
    int rds = 0;
    int badLines = 0; // lines that are no data line, left out
    Span span;        // what was judged

    // Of the samples present; 0 when there are none.
    double percent(int count) const { return present ? 100.0 * count / present : 0.0; }
    int missing() const { return expected > present ? expected - present : 0; }
    double missingPercent() const { return expected ? 100.0 * missing() / expected : 0.0; }
};

// The first day of a scanned record's month, in the year its header names;
// invalid when they make no date.
QDate RecordMonth(const record::ScannedRecord &scan);

// Whether the span of `scan`'s month at `stationNow` reaches into the month
// before, whose record then goes to SummariseRecord too.
bool ReachesMonthBefore(const record::ScannedRecord &scan, const QDateTime &stationNow, int lastHours);

// The samples the span of the month starting on `first` was due: what a
// record of it that cannot be read is missing.
int DueSamples(const QDate &first, const QDateTime &stationNow, int lastHours = 0);

// A record read whole (with no error) whose month is known. `before` is the
// month before's record of the same station, or nothing when it has none:
// its samples inside the span are then missing.
RecordSummary SummariseRecord(const record::ScannedRecord &scan, const QDateTime &stationNow, int lastHours = 0,
                              const record::ScannedRecord *before = nullptr);

} // namespace report
