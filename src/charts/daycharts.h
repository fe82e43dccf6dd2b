#pragma once
// The two charts of one day: modulation (deviation, overmodulation and
// variation; stereo and RDS) and field strength (the month above, the day
// below). Both take the day's samples the record model built, in order with
// fillers.

#include "chartpage.h"
#include "geometry.h"

#include "record/sample.h"

#include <cstdint>
#include <span>

namespace charts {

// Fewer than two day samples leave the blank page.
void DrawModulationDay(ChartPage &page, std::span<const record::Sample> day, const ChartHeader &header,
                       int16_t iGiorno);

// The month curves first; with fewer than two day samples nothing more.
void DrawFieldDay(ChartPage &page, std::span<const record::Sample> month, std::span<const record::Sample> day,
                  const ChartHeader &header, int16_t iGiorno);

} // namespace charts
