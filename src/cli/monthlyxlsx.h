#pragma once
// The month's report as a workbook for the spreadsheet: a sheet "Riepilogo"
// with a row per record (numbers as numbers, shares in a percent format, the
// head frozen, a filter, columns wide enough) and a sheet per record with
// its day table, as stats gives it.

#include "monthlyreport.h"

namespace cli {

// A record's day table, made on the reading thread: its figures, kept as
// they are until the workbook is written.
QByteArray XlsxRecordPage(const SummaryRow &row, const QString &text);

bool WriteXlsxReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                     const ReportHeading &heading, QString &error);

} // namespace cli
