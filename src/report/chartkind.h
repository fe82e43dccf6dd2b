#pragma once
// Which chart the report's canvas shows: the report window switches between
// them, and zok-report renders one.

#include <cstdint>

namespace report {

enum class ChartKind : int16_t {
    Switching = -1, // a click on the overview, its day chart not drawn yet
    None = 0,       // nothing, or a page left half-drawn
    Overview = 1,
    FieldDay = 2,
    ModulationDay = 3,
};

} // namespace report
