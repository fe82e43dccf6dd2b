#pragma once
// What the loaded record's lines mean: the header fields, the month list of
// every sample and the day list of one day, renumbered and with gaps filled.

#include "record/header.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace report {

struct RecordModel {
    // sIntest0, sCampoOK, and the texts the charts' headers and the export
    // name show: Intest1, Intest2 and the year Anno.
    record::RecordHeader header;
    QStringList lst_item_month;
    QStringList lst_item_day;
    // Position in the day list of the first line of each sample number
    // 1..145 (-1: none), so the readout finds a sample at once.
    std::vector<qsizetype> daySamples;
};

// Rebuilds daySamples from the day list.
void IndexDayList(RecordModel &model);

// The day line of sample number n, or an empty text when the day has none.
QString DayLineOf(const RecordModel &model, int n);

// Rebuilds the model, its header included, from the record's lines for day
// giorno (0: no day chosen yet). False when a run-time error stopped it; what
// was built so far stays.
bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model);

} // namespace report
