#pragma once
// Where the charts put a sample, in canvas twips, and what lies under a point
// of the canvas. Coordinates are 16-bit, as the charts were laid out for: a
// coordinate beyond that overflows.

#include "basic/int16.h"

#include <cstdint>

namespace charts {

using basic::Int16;

// The month's day axis: 2 twips a sample, 288 a day.
inline Int16 MonthX(Int16 n)
{
    return Int16(1640) + Int16(2) * n;
}

// Field strength over the month, for A = magnitude - 30: -30 dBm at 560, 40 twips a dB.
inline Int16 MonthFieldY(Int16 a)
{
    return Int16(560) + Int16(40) * a;
}

inline Int16 OverviewFieldY(Int16 campo)
{
    return MonthFieldY(campo - Int16(30));
}

// Deviation panel, kHz and percent: 0 at 5960, 16 twips a unit.
inline Int16 OverviewKhzY(Int16 v)
{
    return Int16(5960) - Int16(16) * v;
}

// Stereo and RDS panels of the overview and the modulation day chart: 100
// twips a dB from 6200.
inline Int16 LevelY(Int16 v)
{
    return Int16(6200) + Int16(100) * v;
}

// The day charts' time axis: sample 1 (00:00) at 1640, 62 twips every 10 minutes.
inline Int16 DayX(Int16 n)
{
    return Int16(1640) + Int16(62) * (n - Int16(1));
}

// Modulation day chart, kHz and percent: 0 at 5560, 32 twips a unit.
inline Int16 ModulationY(Int16 v)
{
    return Int16(5560) - Int16(32) * v;
}

// Field-strength day chart, for A = magnitude - 30: -30 dBm at 3560, 80 twips a dB.
inline Int16 DayFieldY(Int16 a)
{
    return Int16(3560) + Int16(80) * a;
}

// The day under an x of the overview: 288 twips a day from 1640.
int DayAt(double x);
// The day-list position under an x of a day chart, rounded half to even.
int16_t SampleIndexAt(double x);

// The readout's areas: strict bounds, a point on the edge is outside.
bool InsideOverviewPanels(double x, double y);
bool InsideFieldDay(double x, double y);
bool InsideModulationDay(double x, double y);

// The panel of the overview a click at y opens: inclusive bounds, any x.
enum class ClickBand { None, FieldStrength, Deviation };
ClickBand ClickBandAt(int16_t y);

} // namespace charts
