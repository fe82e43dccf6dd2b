#pragma once
// One record's month in a few figures, as a network's supervisor compares
// stations: how long the deviation overshot the limit, how much is missing,
// how the field strength stood against the station's field-OK level.

#include "record/check.h"

#include <QDateTime>

namespace report {

struct RecordSummary {
    int expected = 0; // samples of the month, up to the present for the current one
    int present = 0;
    int overshoot = 0;     // samples above DeviationLimitKhz: the overshooting time
    int worstDay = 0;      // the day with the largest share of overshoot; 0: none
    double worstDayPercent = 0;
    int overshootDays = 0; // days with any overshoot
    int deviationMax = 0;  // kHz
    double fieldMeanDbm = 0;
    int fieldOkDbm = 0; // the record's field-OK level, as "-62"; 0: the header gives none
    int belowOk = 0;    // samples weaker than the field-OK level
    int stereo = 0;
    int rds = 0;
    int badLines = 0; // lines that are no data line, left out

    // Of the samples present; 0 when there are none.
    double percent(int count) const { return present ? 100.0 * count / present : 0.0; }
    int missing() const { return expected > present ? expected - present : 0; }
    double missingPercent() const { return expected ? 100.0 * missing() / expected : 0.0; }
};

// A record read whole (with no error) whose month is known, in the year its
// header names. A month that `now` is in is expected up to the sample of
// `now`'s ten minutes.
RecordSummary SummariseRecord(const record::ScannedRecord &scan, const QDateTime &now);

} // namespace report
