#include "reportstate.h"

#include "desktop/globals.h"

namespace report {

QString ReportMonthName(int month)
{
    static const QString names[] = {
        QStringLiteral("GENNAIO"), QStringLiteral("FEBBRAIO"), QStringLiteral("MARZO"),
        QStringLiteral("APRILE"),  QStringLiteral("MAGGIO"),   QStringLiteral("GIUGNO"),
        QStringLiteral("LUGLIO"),  QStringLiteral("AGOSTO"),   QStringLiteral("SETTEMBRE"),
        QStringLiteral("OTTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DICEMBRE")};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

void SetRecordText(ReportState &state, const QString &record)
{
    const qsizetype dash = record.indexOf(u'-');
    state.sRecord = dash < 0 ? record : record.left(dash);
    state.sSito = dash < 0 ? QString() : record.mid(dash + 1);
}

charts::ChartHeader ReportHeader(const ReportState &state)
{
    const record::RecordHeader &h = state.model.header;
    return {h.Intest2, state.sRecord, state.sNomeMese, h.Anno, h.sIntest0, h.Intest1, h.sCampoOK};
}

} // namespace report
