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

// The three header lines of a record, read by character position.
struct RecordHeader {
    QString sIntest0; // item 0, characters 1-9
    QString sCampoOK; // "-" and item 0, characters 11-12
    QString Intest1;  // item 0 from character 13
    QString Intest2;  // item 1 from character 4
    QString Anno;     // item 2, characters 7-10
};
RecordHeader ReadRecordHeader(const QStringList &List3);

// The highest month sample number: the 00:00 sample after day 31.
inline constexpr int LastMonthSample = 31 * 144 + 1;

// A month data line whose every read field holds a number: a four-digit
// sample number 1..LastMonthSample, then the measurements, blanks before
// digits allowed. The charts draw any line; statistics want these only.
bool IsDataLine(const QString &line, int lastSample = LastMonthSample);

// The header lines and the data lines of a record; every other line is
// counted and left out, except blank ones, which hold nothing to lose. A
// month shorter than 31 days passes the sample number after its last day.
struct CheckedRecord {
    QStringList List3;
    int badLines = 0;
};
CheckedRecord CheckRecord(const QStringList &List3, int lastSample = LastMonthSample);

// Why a record file's lines from the second on are no record, or empty when
// they are one: fewer than three header lines, no calendar year in the third,
// or lines but no data line among them.
QString RecordProblem(const QStringList &List3);

// The month the third header line names after the year ("MESE: 03"), or 0.
int HeaderMonth(const QStringList &List3);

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
