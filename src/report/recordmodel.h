#pragma once
// What the loaded record's lines mean: the header fields, the month list of
// every sample and the day list of one day, renumbered and with gaps filled.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace report {

struct RecordModel {
    QString sIntest0; // header item 0, characters 1-9
    QString sCampoOK; // "-" and header item 0, characters 11-12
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

// Rebuilds the model from the record's lines for day giorno (0: no day chosen
// yet), and the project-wide header texts glb_Intest1 (item 0 from character
// 13), glb_Intest2 (item 1 from character 4) and glb_Anno (item 2, characters
// 7-10). False when a run-time error stopped it; what was built so far stays.
bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model);

} // namespace report
