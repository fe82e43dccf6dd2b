#pragma once
// The month summary's rows as an aligned table for people, as CSV (RFC 4180,
// UTF-8) and as JSON for programs.

#include "networksummary.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace cli {

QString SummaryTable(const std::vector<SummaryRow> &rows);
QByteArray SummaryCsv(const std::vector<SummaryRow> &rows);
QByteArray SummaryJson(const std::vector<SummaryRow> &rows, const QString &month);

} // namespace cli
