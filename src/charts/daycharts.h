#pragma once
// The two charts of one day: modulation (deviation, overmodulation and
// variation; stereo and RDS) and field strength (the month above, the day
// below). Both take the day list the record model built for the day.

#include "chartpage.h"
#include "geometry.h"

#include <QStringList>
#include <cstdint>

namespace charts {

// Fewer than two day lines leave the blank page.
void DrawModulationDay(ChartPage &page, const QStringList &lst_item_day, const ChartHeader &header, int16_t iGiorno);

// The month curves first; with fewer than two day lines nothing more.
void DrawFieldDay(ChartPage &page, const QStringList &lst_item_month, const QStringList &lst_item_day,
                  const ChartHeader &header, int16_t iGiorno);

} // namespace charts
