#pragma once
// Which lines of a record file are data lines, and whether the lines are a
// record at all.

#include <QString>
#include <QStringList>

namespace record {

// The highest month sample number: the 00:00 sample after day 31.
inline constexpr int LastMonthSample = 31 * 144 + 1;

// A month data line whose every read field holds a number: a four-digit
// sample number 1..lastSample, then the measurements, blanks before digits
// allowed. The charts draw any line; statistics want these only.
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

} // namespace record
