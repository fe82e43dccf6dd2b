#pragma once
// The month overview: header boxes, field strength, deviation with
// overmodulation and variation, stereo and RDS, over days 1 to 31.

#include "chartpage.h"
#include "geometry.h"

#include "record/sample.h"

#include <QString>
#include <span>

namespace charts {

// Redraws the page from blank, the month's samples in file order. False when
// a run-time error stopped it (a field strength of 836 or more overflows its
// coordinate); what was drawn stays.
bool DrawOverview(ChartPage &page, std::span<const record::Sample> month, const ChartHeader &header);

} // namespace charts
