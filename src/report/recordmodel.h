#pragma once
// What the loaded record's lines mean: the header fields, the month's samples
// as the lines hold them and the samples of one day, renumbered and with gaps
// filled.

#include "record/header.h"
#include "record/sample.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace report {

struct RecordModel {
    // sIntest0, sCampoOK, and the texts the charts' headers and the export
    // name show: Intest1, Intest2 and the year Anno.
    record::RecordHeader header;
    // Every line from the fourth on, in file order, as the charts read it.
    std::vector<record::Sample> month;
    // The day's samples, numbered 1..145 from the day's start, in file order
    // with fillers where a number is missing.
    std::vector<record::Sample> day;
    // Each day sample's line in the record, for the characters the readout
    // prints as they stand; -1 for a filler.
    std::vector<qsizetype> dayLines;
    // Position in the day of the first sample of each number 1..145 (-1:
    // none), so the readout finds a sample at once.
    std::vector<qsizetype> daySamples;
    QStringList lines; // the record's lines the model was loaded from
};

// Rebuilds daySamples from the day's samples.
void IndexDayList(RecordModel &model);

// The day sample numbered n and the line it was read from (empty for a
// filler); nothing when the day has no such sample.
struct DaySample {
    const record::Sample *sample = nullptr;
    QStringView line;
};
DaySample DaySampleOf(const RecordModel &model, int n);

// Rebuilds the model, its header included, from the record's lines for day
// giorno (0: no day chosen yet). False when a run-time error stopped it; what
// was built so far stays.
bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model);

} // namespace report
