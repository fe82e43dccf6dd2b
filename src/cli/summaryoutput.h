#pragma once
// The month summary's rows as an aligned table for people, as CSV (RFC 4180,
// UTF-8) and as JSON for programs.

#include "networksummary.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace cli {

// `asOf`: when the month is in progress, its now as the stations' clock
// reads it; empty when it is over.
QString SummaryTable(const std::vector<SummaryRow> &rows, const QString &asOf);
QByteArray SummaryCsv(const std::vector<SummaryRow> &rows);
QByteArray SummaryJson(const std::vector<SummaryRow> &rows, const QString &month, const QString &asOf);

// The month's now, from the first row read whose month is in progress; for
// rows whose month no name says.
QString AsOf(const std::vector<SummaryRow> &rows);

} // namespace cli
