#pragma once
// A click on the canvas: on a day chart it fixes the current reading as a
// numbered marker, on the overview it opens the day chart of the panel clicked.

#include "reportstate.h"

#include "charts/chartpage.h"

#include <QStringList>

namespace report {

// True when it drew a day chart.
bool Pic_Click(ReportState &state, charts::ChartPage &page, const QStringList &List3);

// The day charts, each reading the day's samples for iGiorno first.
void ShowFieldDay(ReportState &state, charts::ChartPage &page, const QStringList &List3);
void ShowModulationDay(ReportState &state, charts::ChartPage &page, const QStringList &List3);

} // namespace report
