#pragma once
// A record's charts as the report window draws them, for render and the
// month's report alike.

#include "charts/chartpage.h"
#include "report/reportstate.h"

#include <QString>
#include <QStringList>

namespace cli {

// The report window's state for a record (`List3` its lines, `record` as the
// grid names it) with its model loaded for day `day` (0: the month alone).
// The reason when it cannot be loaded, else empty.
QString LoadReport(const QStringList &List3, const QString &record, int month, int day, report::ReportState &state);

// The month overview; the reason when it cannot be drawn, else empty.
QString DrawRecordOverview(const QStringList &List3, const QString &record, int month, charts::ChartPage &page);

} // namespace cli
