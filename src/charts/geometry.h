#pragma once
// Where the overview chart puts a sample, in canvas twips. The arithmetic is
// 16-bit, as the charts were laid out for: a coordinate beyond it overflows.

#include "basic/int16.h"

namespace charts {

using basic::Int16;

// The day axis shared by the three panels: 2 twips a sample, 288 a day.
inline Int16 OverviewX(Int16 n)
{
    return Int16(1640) + Int16(2) * n;
}

// Field strength panel: -30 dBm at 560, 40 twips a dB.
inline Int16 OverviewFieldY(Int16 campo)
{
    const Int16 c = campo - Int16(30);
    return Int16(560) + Int16(40) * c;
}

// Deviation panel, kHz and percent: 0 at 5960, 16 twips a unit.
inline Int16 OverviewKhzY(Int16 v)
{
    return Int16(5960) - Int16(16) * v;
}

// Stereo and RDS panel, dBc: 100 twips a dB from 6200.
inline Int16 OverviewDbcY(Int16 v)
{
    return Int16(6200) + Int16(100) * v;
}

} // namespace charts
