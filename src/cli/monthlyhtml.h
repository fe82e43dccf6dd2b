#pragma once
// The month's report as one web page that asks for nothing outside itself:
// styles and script inline, each chart a PNG inside the page. The summary
// table reads fine without the script and sorts on a click on a column's
// head; each row leads to its record's section; printed, each record has a
// page of its own.

#include "monthlyreport.h"

namespace cli {

// A record's section, made whole on the reading thread (UTF-8).
QByteArray HtmlRecordPage(const SummaryRow &row, const QString &text);

bool WriteHtmlReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                     const ReportHeading &heading, QString &error);

} // namespace cli
