/*
 * Holds what the PDF, HTML and XLSX writers share and sends each call to the format asked for.
 * MakeRecordPage runs per record on the reading thread and returns that format's page bytes, or
 * nothing for an unread row. WriteReport later hands the rows and the spool of those pages to the
 * same format's writer, which reads them back in the layout its own page maker used, as the XLSX
 * writer does. The rest turns summary rows into text: table heads and cells with a decimal comma,
 * the alarm a row earns, the figure and worst-day lines of a record's page, the table order and
 * the first page's lines.
 */
#include "monthlyreport.h"

#include "monthlyhtml.h"
#include "monthlypdf.h"
#include "monthlyxlsx.h"
#include "record/check.h"
#include "record/monthsamples.h"
#include "record/sampletime.h"
#include "record/savedrecord.h"
#include "summarycolumns.h"

#include <algorithm>

namespace cli {

QString Decimal(double value, int places)
{
    // QString::number writes a point whatever the locale, so swapping it always works: 3.14159 at
    // two places becomes "3,14".
    return QString::number(value, 'f', places).replace(u'.', u',');
}

QStringList SummaryHeads()
{
    // Station and record come first, so the figure columns start at index 2, as OvershootColumn
    // counts them.
    QStringList heads{QStringLiteral("stazione"), QStringLiteral("record")};
    for (const SummaryColumn &column : SummaryColumns())
        heads << QString::fromUtf8(column.document);
    return heads;
}

QStringList SummaryRowCells(const SummaryRow &row)
{
    QStringList cells{row.station, row.record};
    // An unread row stops at its two cells, so its list is shorter than SummaryHeads.
    if (!row.figures)
        return cells;
    for (const SummaryColumn &column : SummaryColumns()) {
        const QString text = ColumnText(column, *row.figures);
        // An empty column text becomes "-"; otherwise every point in the text turns into a comma,
        // so "12.5" shows as "12,5".
        cells << (text.isEmpty() ? QStringLiteral("-") : QString(text).replace(u'.', u','));
    }
    return cells;
}

qsizetype OvershootColumn()
{
    const std::vector<SummaryColumn> &columns = SummaryColumns();
    // Index of the first column that ThresholdsJudge accepts, shifted past the two leading cells:
    // if that is the third figure column, the result is 2 + 2 = 4. If no column qualifies, find_if
    // returns end, and the result is one past the last figure column.
    return 2 + std::find_if(columns.begin(), columns.end(), ThresholdsJudge) - columns.begin();
}

Alarm RowAlarm(const SummaryRow &row, const Thresholds &limits)
{
    // A row with fewer than a day's samples, or with none read, is never marked, however large its
    // overshoot share.
    if (!row.figures || row.figures->present < record::SamplesPerDay)
        return Alarm::None;
    return OvershootAlarm(*row.figures, limits);
}

RecordDays ReadRecordDays(const QString &text, const SummaryRow &row)
{
    RecordDays days;
    // The day table as stats gives it for a record whose month is known.
    days.stats = report::MonthStatistics(record::ScanRecord(text, row.first.month()).samples, row.first.daysInMonth());
    // Read already, and a record: its lines need no second check.
    days.List3 = record::RecordLinesOf(text);
    return days;
}

QStringList FigureLines(const report::RecordSummary &s)
{
    QStringList lines{QStringLiteral("Campioni: %1 di %2 (mancanti %3 %)")
                          .arg(s.present)
                          .arg(s.expected)
                          .arg(Decimal(s.missingPercent(), 2))};
    // With no sample present, only the count line is returned; the overshoot, field, stereo and
    // RDS lines come only when something was read.
    if (!s.present)
        return lines;
    lines << QStringLiteral("Oltre 75 kHz: %1 campioni (%2 %) in %3 giorni")
                 .arg(s.overshoot)
                 .arg(Decimal(s.percent(s.overshoot), 2))
                 .arg(s.overshootDays)
          << QStringLiteral("Deviazione massima: %1 kHz").arg(s.deviationMax);
    QString field = QStringLiteral("Campo medio: %1 dBm").arg(Decimal(s.fieldMeanDbm, 1));
    // The OK-field part is added only for a nonzero OK threshold; zero leaves the line at the
    // mean.
    if (s.fieldOkDbm)
        field += QStringLiteral("; campo OK %1 dBm, sotto %2 %")
                     .arg(s.fieldOkDbm)
                     .arg(Decimal(s.percent(s.belowOk), 2));
    lines << field
          << QStringLiteral("Stereo: %1 %; RDS: %2 %")
                 .arg(Decimal(s.percent(s.stereo), 2), Decimal(s.percent(s.rds), 2));
    return lines;
}

QStringList WorstDays(const report::MonthStats &stats)
{
    // Only days with at least one sample over the limit are candidates; indexes are zero-based and
    // printed one higher.
    std::vector<int> days;
    for (size_t d = 0; d < stats.days.size(); ++d)
        if (stats.days[d].overLimit)
            days.push_back(int(d));
    // Largest share over the limit first; stable_sort keeps equal shares in day order, so day 3
    // stays before day 17 when both are at 4,00 %.
    std::stable_sort(days.begin(), days.end(), [&](int a, int b) {
        return stats.days[size_t(a)].percent(stats.days[size_t(a)].overLimit)
               > stats.days[size_t(b)].percent(stats.days[size_t(b)].overLimit);
    });
    // Cut to five at most; fewer remain when fewer days overshot.
    days.resize(std::min<size_t>(days.size(), 5));
    QStringList lines;
    for (int d : days) {
        const report::SampleStats &s = stats.days[size_t(d)];
        lines << QStringLiteral("giorno %1: %2 campioni oltre 75 kHz (%3 %), massima %4 kHz")
                     .arg(d + 1)
                     .arg(s.overLimit)
                     .arg(Decimal(s.percent(s.overLimit), 2))
                     .arg(s.deviationMax);
    }
    return lines;
}

QString OrderText(SortKey key)
{
    switch (key) {
    case SortKey::Overshoot:
        return QStringLiteral("in ordine di tempo oltre 75 kHz, il peggiore per primo");
    case SortKey::WorstDay:
        return QStringLiteral("in ordine di giorno peggiore, il peggiore per primo");
    case SortKey::Days:
        return QStringLiteral("in ordine di giorni oltre 75 kHz, il peggiore per primo");
    case SortKey::Deviation:
        return QStringLiteral("in ordine di deviazione massima, il peggiore per primo");
    case SortKey::Missing:
        return QStringLiteral("in ordine di campioni mancanti, il peggiore per primo");
    case SortKey::Field:
        return QStringLiteral("in ordine di campo medio, il più debole per primo");
    case SortKey::BelowOk:
        return QStringLiteral("in ordine di tempo sotto il campo OK, il peggiore per primo");
    case SortKey::Stereo:
        return QStringLiteral("in ordine di stereo, il più scarso per primo");
    case SortKey::Rds:
        return QStringLiteral("in ordine di RDS, il più scarso per primo");
    case SortKey::Station:
        return QStringLiteral("in ordine di stazione, dalla A alla Z");
    case SortKey::Record:
        return QStringLiteral("in ordine di record, dalla A alla Z");
    }
    // Reached only for a value outside the listed keys, and gives an empty text.
    return {};
}

QStringList HeadingLines(const ReportHeading &heading, const std::vector<SummaryRow> &rows)
{
    int unread = 0, critical = 0, warning = 0;
    const SummaryRow *worst = nullptr;
    // Called only on rows with figures, which the loop checks before using it.
    const auto overshoot = [](const SummaryRow &row) { return row.figures->percent(row.figures->overshoot); };
    for (const SummaryRow &row : rows) {
        if (!row.figures) {
            ++unread;
            continue;
        }
        const Alarm alarm = RowAlarm(row, heading.limits);
        critical += alarm == Alarm::Critical;
        warning += alarm == Alarm::Warning;
        // The worst row needs a day of samples, as RowAlarm does, and a share above zero. Only a
        // strictly larger share replaces it, so a tie keeps the earlier row.
        if (row.figures->present >= record::SamplesPerDay && overshoot(row) > 0
            && (!worst || overshoot(row) > overshoot(*worst)))
            worst = &row;
    }
    // These four lines are always present; the worst row, a month in progress and an incomplete
    // list add one line each.
    QStringList lines{(heading.fromServer ? QStringLiteral("Server: %1") : QStringLiteral("Cartella: %1"))
                          .arg(heading.source),
                      QStringLiteral("Soglie del tempo oltre 75 kHz (%): avviso %1, critico %2")
                          .arg(heading.limits.warn.text, heading.limits.crit.text),
                      QStringLiteral("Record: %1, di cui %2 non %3")
                          .arg(rows.size())
                          .arg(unread)
                          .arg(unread == 1 ? QStringLiteral("leggibile") : QStringLiteral("leggibili")),
                      QStringLiteral("In allarme per la soglia critica: %1 record; per la soglia di avviso: %2 record")
                          .arg(critical)
                          .arg(warning)};
    // Absent when no row with a day of samples overshot at all.
    if (worst)
        lines << QStringLiteral("Il tempo oltre 75 kHz più lungo: %1 %2, %3 %")
                     .arg(worst->station, worst->record, Decimal(overshoot(*worst), 2));
    if (!heading.asOf.isEmpty())
        lines << QStringLiteral("Mese in corso: dati aggiornati al %1 (ora delle stazioni, %2)")
                     .arg(heading.asOf, QLatin1String(record::StationZoneName));
    if (!heading.unlisted.isEmpty())
        lines << QStringLiteral("Elenco del mese incompleto: %1").arg(heading.unlisted);
    return lines;
}

QByteArray MakeRecordPage(ReportFormat format, const SummaryRow &row, const QString &text)
{
    if (!row.figures)
        return {};
    switch (format) {
    case ReportFormat::Pdf:
        return PdfRecordPage(text);
    case ReportFormat::Html:
        return HtmlRecordPage(row, text);
    case ReportFormat::Xlsx:
        return XlsxRecordPage(row, text);
    }
    // Reached only for a format outside the enum.
    return {};
}

bool WriteReport(ReportFormat format, const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                 const ReportHeading &heading, QString &error)
{
    switch (format) {
    case ReportFormat::Pdf:
        return WritePdfReport(path, rows, pages, heading, error);
    case ReportFormat::Html:
        return WriteHtmlReport(path, rows, pages, heading, error);
    case ReportFormat::Xlsx:
        return WriteXlsxReport(path, rows, pages, heading, error);
    }
    // Reached only for a format outside the enum; error is left untouched.
    return false;
}

} // namespace cli
