/*
 * Fills the report window's state for one record and draws the month overview from its model onto
 * a chart page. DrawRecordOverview loads with day 0, the month alone.
 */
#include "overviewpage.h"

#include "charts/overview.h"
#include "report/recordmodel.h"

namespace cli {

QString LoadReport(const QStringList &List3, const QString &record, int month, int day, report::ReportState &state)
{
    report::SetRecordText(state, record);
    state.sNomeMese = report::ReportMonthName(month);
    // The window refuses a record its model cannot load whole, and so does this.
    if (!report::LoadDayData(List3, int16_t(day), state.model))
        return QStringLiteral("cannot be drawn (a sample number beyond the 16-bit range)");
    // The day is set only after the model has loaded it, so a refused record leaves the state's
    // day as it was.
    state.iGiorno = int16_t(day);
    return {};
}

QString DrawRecordOverview(const QStringList &List3, const QString &record, int month, charts::ChartPage &page)
{
    report::ReportState state;
    const QString problem = LoadReport(List3, record, month, 0, state);
    if (!problem.isEmpty())
        return problem;
    if (!charts::DrawOverview(page, state.model.month, report::ReportHeader(state)))
        return QStringLiteral("cannot be drawn (a field strength of 836 or more)");
    return {};
}

} // namespace cli
