#pragma once
// The fixed-width line of a record: a four-digit sample number and the
// 33-character measurement block, with every field's place in one table that
// every reader uses.

#include "basic/int16.h"

#include <QChar>
#include <array>
#include <QString>
#include <QStringView>

namespace record {

using basic::Int16;

// The fields, in their order on the line.
enum class Field { SampleNumber, Campo, Deviazione, Stereo, Rds, FlagCampoOK, Sovramod, Variazione, LivelloCampoOK };

// 1-based start and width of a field on a line.
struct FieldPlace {
    int start;
    int width;
};

// In the order of Field.
inline constexpr std::array<FieldPlace, 9> Places = {{
    {1, 4},  // SampleNumber
    {5, 3},  // Campo
    {8, 3},  // Deviazione
    {11, 2}, // Stereo
    {13, 2}, // Rds
    {15, 1}, // FlagCampoOK
    {22, 3}, // Sovramod
    {25, 3}, // Variazione
    {34, 2}, // LivelloCampoOK
}};

constexpr FieldPlace Place(Field field)
{
    return Places[size_t(field)];
}

// The field's characters as they stand (fewer on a short line).
QString RawField(QStringView line, Field field);

// The fields of a line, read with Val and CInt as the charts read them.
struct Sample {
    Int16 n;
    Int16 Campo;
    Int16 Deviazione;
    Int16 Stereo;
    Int16 Rds;
    Int16 Sovramod;
    Int16 Variazione;
    bool flagged; // FlagCampoOK is exactly "U"
    Int16 LivelloCampoOK;
    QChar FlagCampoOK; // as it stands, null on a short line
    friend bool operator==(const Sample &, const Sample &) = default;
};

// Any line of a record, as the charts read it: a month line.
Sample ReadMonthSample(QStringView line);

// The sample that stands in for a missing one: its number, every value 0.
Sample FillerSample(int n);

// The stereo pilot and RDS count as present above these levels, as the
// charts draw them and the statistics count them.
inline constexpr int StereoPresentAbove = 7;
inline constexpr int RdsPresentAbove = 19;
inline bool StereoPresent(Int16 level)
{
    return level.value() > StereoPresentAbove;
}
inline bool RdsPresent(Int16 level)
{
    return level.value() > RdsPresentAbove;
}

} // namespace record
