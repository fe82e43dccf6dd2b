#pragma once
// The month statistics as an aligned table for people and as JSON for
// programs.

#include "report/monthstats.h"

#include <QByteArray>
#include <QString>

namespace cli {

struct RecordInfo {
    QString record;
    QString station;   // header item 0 from character 13
    QString programme; // header item 1 from character 4
    QString year;
    int month = 0; // 0: not known
    int badLines = 0;
};

QString StatsTable(const report::MonthStats &stats, const RecordInfo &info);
QByteArray StatsJson(const report::MonthStats &stats, const RecordInfo &info);

} // namespace cli
