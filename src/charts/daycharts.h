#pragma once
// The two charts of one day: modulation (deviation, overmodulation and
// variation; stereo and RDS) and field strength (the month above, the day
// below). Both take the day list the record model built for the day.

#include "chartpage.h"
#include "geometry.h"

#include <QStringList>
#include <cstdint>

namespace charts {

// The fields of a day data line, as the day charts read them.
struct DaySample {
    Int16 n;
    Int16 Campo;
    Int16 Deviazione;
    Int16 Stereo;
    Int16 Rds;
    Int16 Sovramod;
    Int16 Variazione;
    bool flagged; // FlagCampoOK is exactly "U"
    Int16 LivelloCampoOK;
};
DaySample ReadDaySample(const QString &line);

// Fewer than two day lines leave the blank page.
void DrawModulationDay(ChartPage &page, const QStringList &lst_item_day, const ChartHeader &header, int16_t iGiorno);

// The month curves first; with fewer than two day lines nothing more.
void DrawFieldDay(ChartPage &page, const QStringList &lst_item_month, const QStringList &lst_item_day,
                  const ChartHeader &header, int16_t iGiorno);

} // namespace charts
