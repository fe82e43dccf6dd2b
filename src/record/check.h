#pragma once
// Which lines of a record file are data lines, and whether the lines are a
// record at all.

#include "monthsamples.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace record {

// A month record has at most 4,465 data lines; a text with many times more
// lines is no record, and is refused before it costs time and memory.
inline constexpr qsizetype MaxRecordLines = 100000;

// A month data line whose every read field holds a number: a four-digit
// sample number 1..lastSample, then the measurements, blanks before digits
// allowed. The charts draw any line; statistics want these only.
bool IsDataLine(QStringView line, int lastSample = LastMonthSample);

// A data line's sample, as ReadMonthSample reads it, read while the line is
// tested; nothing when it is no data line.
std::optional<Sample> ReadDataLine(QStringView line, int lastSample = LastMonthSample);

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

// "not a record (" + the problem + ")", as a reason for the user.
QString NotARecord(const QString &problem);

// A record file's whole text (its title line first) read in one pass, its
// lines never copied but the header's: what CheckRecord and RecordProblem
// make of its lines, with the data lines' samples gathered by number. The
// month is `month` when it is 1..12, else the one the header names, else 0;
// the samples past its last day are bad lines.
struct ScannedRecord {
    QStringList header; // the three header lines
    int month = 0;
    MonthSamples samples;
    int badLines = 0;
    QString error; // why the text is no record, as NotARecord gives it
};
ScannedRecord ScanRecord(QStringView text, int month = 0);

} // namespace record
