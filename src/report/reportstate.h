#pragma once
// The report window's own state, kept apart from its widgets so that the
// readout, the chart switch and the export can run without a window.

#include "charts/chartpage.h"
#include "chartkind.h"
#include "recordmodel.h"

#include <QString>
#include <cstdint>

namespace report {

struct ReportState {
    RecordModel model; // the header, the month's and the day's samples
    QString sRecord;   // record text before its first "-"
    QString sSito;     // record text after it
    QString sNomeMese; // upper-case month name
    int16_t iGiorno = 0;
    int16_t iMouseY = 0;
    ChartKind iGrafico = ChartKind::None;
};

// The upper-case name of month 1..12, "GENNAIO" to "DICEMBRE"; empty otherwise.
QString ReportMonthName(int month);

// sRecord and sSito from the record text of the grid row, split at its first "-".
void SetRecordText(ReportState &state, const QString &record);

// The header texts of the charts: the record's and the window's.
charts::ChartHeader ReportHeader(const ReportState &state);

} // namespace report
