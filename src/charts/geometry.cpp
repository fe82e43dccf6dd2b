/*
 * Maps canvas twips back to a day or sample position, and tells which panel or click band holds a
 * point, using the drawing's origins and steps.
 */
#include "geometry.h"

#include "basic/vbtext.h"

namespace charts {

int DayAt(double x)
{
    return int(basic::Int((x - 1640) / 288)) + 1;
}

// Example: x = 1733 gives 93 / 62 = 1.5, which rounds to 2; x = 1671 gives 0.5, which rounds to 0.
int16_t SampleIndexAt(double x)
{
    // Floating-point division: an integer one would truncate the halves.
    return basic::CInt((x - 1640) / 62);
}

bool InsideOverviewPanels(double x, double y)
{
    return 1640 < x && x < 10568 && ((560 < y && y < 2560) || (3560 < y && y < 5960));
}

bool InsideFieldDay(double x, double y)
{
    return 1630 < x && x < 10640 && 3540 < y && y < 7580;
}

bool InsideModulationDay(double x, double y)
{
    return 1640 < x && x < 10568 && 560 < y && y < 5760;
}

ClickBand ClickBandAt(int16_t y)
{
    if (560 <= y && y <= 2660)
        return ClickBand::FieldStrength;
    if (3560 <= y && y <= 5960)
        return ClickBand::Deviation;
    return ClickBand::None;
}

} // namespace charts
