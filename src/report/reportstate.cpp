/*
 * Fills and reads ReportState: the upper-case month name, the record text split at its first dash,
 * and the charts' header.
 */
#include "reportstate.h"

#include "desktop/globals.h"
#include "record/months.h"

namespace report {

QString ReportMonthName(int month)
{
    return record::MonthName(month).toUpper();
}

void SetRecordText(ReportState &state, const QString &record)
{
    const qsizetype dash = record.indexOf(u'-');
    // With no dash, all of the text is sRecord and sSito is empty.
    state.sRecord = dash < 0 ? record : record.left(dash);
    state.sSito = dash < 0 ? QString() : record.mid(dash + 1);
}

charts::ChartHeader ReportHeader(const ReportState &state)
{
    const record::RecordHeader &h = state.model.header;
    return {h.Intest2, state.sRecord, state.sNomeMese, h.Anno, h.sIntest0, h.Intest1, h.sCampoOK};
}

} // namespace report
