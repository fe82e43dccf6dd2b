#pragma once
// The month overview: header boxes, field strength, deviation with
// overmodulation and variation, stereo and RDS, over days 1 to 31.

#include "chartpage.h"
#include "geometry.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace charts {

// The fields of a data line. A month line starts with a four-digit sample
// number, a day line with a three-digit one; the measurement block follows.
struct MonthSample {
    Int16 n;
    Int16 Campo;
    Int16 Deviazione;
    Int16 Stereo;
    Int16 Rds;
    Int16 Sovramod;
    Int16 Variazione;
    bool flagged; // FlagCampoOK is exactly "U"
    Int16 LivelloCampoOK;
    QChar FlagCampoOK; // as it stands, null on a short line
};
MonthSample ReadSample(const QString &line, int numberWidth);
inline MonthSample ReadMonthSample(const QString &line)
{
    return ReadSample(line, 4);
}

// Redraws the page from blank. False when a run-time error stopped it (a
// field strength of 836 or more overflows its coordinate); what was drawn stays.
bool DrawOverview(ChartPage &page, const QStringList &lst_item_month, const ChartHeader &header);

} // namespace charts
