#pragma once
// The month's report as an A4 PDF for print and the archive: a first page,
// the summary table over as many pages as it needs, a page per record with
// its overview in vectors as the window prints it, the records that could
// not be read, "pagina N di M" on every page and an outline of the records.

#include "monthlyreport.h"

namespace cli {

// A record's page as kept until its turn: the record's text, compressed; its
// chart is drawn into the document from it.
QByteArray PdfRecordPage(const QString &text);

bool WritePdfReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                    const ReportHeading &heading, QString &error);

} // namespace cli
