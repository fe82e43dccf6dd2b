#pragma once
// A month's report as a document: the summary table worst first with the
// overshooting times at the thresholds marked, a page for each record with
// its overview, figures and worst days, and the records that could not be
// read. Each record's page is made on the reading thread as the record
// arrives and kept in a spool; the document is put together from it.

#include "monitorcheck.h"
#include "networksummary.h"
#include "pagespool.h"
#include "report/monthstats.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

enum class ReportFormat { Pdf, Html, Xlsx };

// What the first page tells of the month.
struct ReportHeading {
    QString month;  // "NOVEMBRE 2026"
    QString source; // the data server's address or the folder
    bool fromServer = true;
    Thresholds limits;
    SortKey order = SortKey::Overshoot; // of the table
    QString asOf;     // the stations' time now for a month in progress; empty when it is over
    QString unlisted; // why the month's list is not whole; empty when it is
};

// The page of a read record (`row.figures` set) from its text, made on the
// reading thread; empty for any other row.
QByteArray MakeRecordPage(ReportFormat format, const SummaryRow &row, const QString &text);

// The document of `rows` in their order, their pages from `pages`, saved
// whole or not at all. False with the reason in `error`.
bool WriteReport(ReportFormat format, const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                 const ReportHeading &heading, QString &error);

// What the three documents share.

// A figure with a decimal comma, as an Italian reader writes it.
QString Decimal(double value, int places);

// The summary table's columns and a row's cells, as the document shows them
// ("-" where the record has nothing to say); a row that cannot be read has
// its station and record only.
QStringList SummaryHeads();
QStringList SummaryRowCells(const SummaryRow &row);
// The column whose cell the thresholds mark: the overshooting time.
qsizetype OvershootColumn();
// How the thresholds mark a row, as check judges it: a record read with a
// day of samples or more.
Alarm RowAlarm(const SummaryRow &row, const Thresholds &limits);

// A read record's day statistics and its chart's lines, from its text.
struct RecordDays {
    QStringList List3;
    report::MonthStats stats;
};
RecordDays ReadRecordDays(const QString &text, const SummaryRow &row);

// The record's figures as lines "label: value", and its worst days (the
// largest overshooting shares, at most five) as "day N: ...".
QStringList FigureLines(const report::RecordSummary &figures);
QStringList WorstDays(const report::MonthStats &stats);

// How the table is ordered, for the reader: "in ordine di ..., il peggiore per primo".
QString OrderText(SortKey key);

// The first page's lines after its title.
QStringList HeadingLines(const ReportHeading &heading, const std::vector<SummaryRow> &rows);

} // namespace cli
