#pragma once
// Which lines of a record file are data lines, and whether the lines are a
// record at all.

#include "monthsamples.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace record {

// A month record has at most 4,465 data lines; a text with many times more
// lines is no record, and is refused before it costs time and memory.
inline constexpr qsizetype MaxRecordLines = 100000;

// A month data line: every read field holds a number, a four-digit sample
// number 1..lastSample, then the measurements, blanks before digits allowed.
// Its sample, as ReadMonthSample reads it; nothing when it is no data line.
// The charts draw any line; statistics want these only.
std::optional<Sample> ReadDataLine(QStringView line, int lastSample = LastMonthSample);

// "not a record (" + the problem + ")", as a reason for the user.
QString NotARecord(const QString &problem);

// A record file's whole text (its title line first) read in one pass, its
// lines never copied but the header's. It is no record with fewer than three
// header lines, no calendar year in the third, or lines but no data line
// among the rest. The data lines' samples are gathered by number; every other
// line is a bad line, except blank ones, which hold nothing to lose. The month
// is `month` when it is 1..12, else the one the header names, else 0; the
// samples past its last day (past day 31 when it is not known) are bad lines.
struct ScannedRecord {
    QStringList header; // the three header lines
    int month = 0;
    MonthSamples samples;
    std::vector<Sample> inFileOrder; // every data line's sample, when asked for
    int badLines = 0;
    QString error; // why the text is no record, as NotARecord gives it
};
enum class DataLines { ByNumber, AlsoInFileOrder };
ScannedRecord ScanRecord(QStringView text, int month = 0, DataLines keep = DataLines::ByNumber);

} // namespace record
