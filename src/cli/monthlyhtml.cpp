/*
 * Builds the month's report as one HTML document. HtmlRecordPage turns a single record into its
 * UTF-8 section: the chart as an inline base64 PNG, then its figures and worst days.
 * WriteHtmlReport then writes the head, the summary table, those sections and the tail in one
 * save. The two meet through PageSpool: each readable row's section must already be spooled under
 * row.listed, because WriteHtmlReport takes it back by that key and fails on an empty one. A table
 * row and its section share the id built from row.listed, so the row's link lands on its section;
 * rows that could not be read link to one list at the end instead.
 */
#include "monthlyhtml.h"

#include "basic/savefile.h"
#include "overviewpage.h"
#include "summarycolumns.h"

#include <QBuffer>
#include <QImage>

namespace cli {

namespace {

// Every text taken from rows and headings passes through this before it enters the markup, so a <
// or & in a station name or a reason shows as text.
QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// The anchor of a record's section and of its row's link: "r" then the row's listed number, so
// listed 7 gives "r7".
QString sectionId(const SummaryRow &row)
{
    return QStringLiteral("r%1").arg(row.listed);
}

// Each item is escaped; no items give an empty <ul></ul>.
QString list(const QStringList &items)
{
    QString out = QStringLiteral("<ul>");
    for (const QString &item : items)
        out += QStringLiteral("<li>") + html(item) + QStringLiteral("</li>");
    return out + QStringLiteral("</ul>");
}

// The value a column sorts by: its first figure itself, so that 9 comes before 10.
QString sortValue(const SummaryColumn &column, const report::RecordSummary &figures)
{
    // Only the column's first figure decides the order, even where the column shows more than one.
    const SummaryFigure &figure = column.figures.front();
    const std::optional<double> value = figure.value(figures);
    // A missing figure gives an empty data-v, which the script reads as null and puts after every
    // number, ascending or descending.
    if (!value)
        return {};
    // Counts are written as whole numbers and other figures with four decimals. QString::number
    // always uses a dot, which parseFloat in the script reads; 12.5 becomes "12.5000".
    return figure.kind == FigureKind::Count ? QString::number(qint64(*value)) : QString::number(*value, 'f', 4);
}

// Heads stay at the top while the table scrolls. In print, each record section starts a new page,
// its chart is capped at 62% of the page height, and the sort arrows and back links are hidden.
const char *const Style = R"(
body { font-family: "Liberation Sans", Arial, sans-serif; margin: 1.5em; color: #111; }
h1 { margin-bottom: 0; }
table { border-collapse: collapse; font-size: 0.85em; }
th, td { padding: 0.2em 0.5em; border-bottom: 1px solid #ddd; text-align: right; white-space: nowrap; }
th:nth-child(-n+2), td:nth-child(-n+2) { text-align: left; }
th { position: sticky; top: 0; background: #f4f4f4; }
th button { font: inherit; font-weight: bold; border: 0; background: none; cursor: pointer; padding: 0; }
th[aria-sort="ascending"] button::after { content: " \25B2"; }
th[aria-sort="descending"] button::after { content: " \25BC"; }
tbody tr { cursor: pointer; }
tbody tr:hover { background: #eef4ff; }
td.warn { background: #ffd966; font-weight: bold; }
td.crit { background: #f28b82; font-weight: bold; }
.legend span { display: inline-block; padding: 0 0.6em; margin-right: 0.6em; }
section.record { margin-top: 2em; border-top: 2px solid #999; }
section.record img { display: block; max-width: 100%; height: auto; border: 1px solid #ccc; }
.figures { display: flex; flex-wrap: wrap; gap: 2em; }
@page { size: A4; margin: 1cm; }
@media print {
  body { margin: 0; }
  table { font-size: 0.7em; width: 100%; }
  th { white-space: normal; position: static; }
  section.record { break-before: page; break-inside: avoid; border: 0; margin: 0; }
  section.record h2 { margin: 0 0 0.3em; }
  section.record img { max-height: 62vh; width: auto; }
  .figures { flex-wrap: nowrap; gap: 1em; font-size: 0.75em; }
  .back, th button::after { display: none; }
  a { color: inherit; text-decoration: none; }
}
)";

// Sorts by the clicked column, the figures as numbers, then back the other
// way; the rows that could not be read stay last.
const char *const Script = R"(
(function () {
  var table = document.getElementById('riepilogo-tabella');
  var body = table.tBodies[0];
  var heads = table.tHead.rows[0].cells;
  function key(row, column) {
    var cell = row.cells[column];
    if (!cell) return null;
    var v = cell.getAttribute('data-v');
    if (v === null) return cell.textContent.toLowerCase();
    return v === '' ? null : parseFloat(v);
  }
  function sortBy(column) {
    var head = heads[column];
    var ascending = head.getAttribute('aria-sort') !== 'ascending';
    for (var i = 0; i < heads.length; i++) heads[i].removeAttribute('aria-sort');
    head.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var ra = a.classList.contains('unread'), rb = b.classList.contains('unread');
      if (ra !== rb) return ra ? 1 : -1;
      var x = key(a, column), y = key(b, column);
      if (x === y) return 0;
      if (x === null) return 1;
      if (y === null) return -1;
      var order = x < y ? -1 : 1;
      return ascending ? order : -order;
    });
    rows.forEach(function (row) { body.appendChild(row); });
  }
  Array.prototype.forEach.call(heads, function (head, column) {
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = head.textContent;
    head.textContent = '';
    head.appendChild(button);
    button.addEventListener('click', function () { sortBy(column); });
  });
  Array.prototype.forEach.call(body.rows, function (row) {
    row.addEventListener('click', function (event) {
      if (event.target.closest('a')) return;
      location.hash = row.getAttribute('data-target');
    });
  });
})();
)";

QString summaryTable(const std::vector<SummaryRow> &rows, const Thresholds &limits)
{
    // The script finds the table by this id, so sorting depends on it staying the same.
    QString out = QStringLiteral("<table id=\"riepilogo-tabella\"><thead><tr>");
    for (const QString &head : SummaryHeads())
        out += QStringLiteral("<th scope=\"col\">") + html(head) + QStringLiteral("</th>");
    out += QStringLiteral("</tr></thead><tbody>");
    // The index, among the row's cells, of the overshooting time, the only cell coloured by its
    // alarm.
    const qsizetype marked = OvershootColumn();
    for (const SummaryRow &row : rows) {
        // A row that could not be read has no section of its own, so its links and its row click
        // lead to the list of unreadable records at the end of the page.
        const QString target = row.figures ? sectionId(row) : QStringLiteral("non-leggibili");
        const QString link = QStringLiteral("<a href=\"#%1\">").arg(target);
        // The class "unread" keeps such rows last under any sort, because the script compares it
        // before any value.
        out += QStringLiteral("<tr data-target=\"%1\"%2>")
                   .arg(target, row.figures ? QString() : QStringLiteral(" class=\"unread\""));
        const QStringList cells = SummaryRowCells(row);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // The first two cells, station and record, are links and carry no data-v, so the
            // script sorts them by their lowercased text.
            if (c < 2) {
                out += QStringLiteral("<td>") + link + html(cells[c]) + QStringLiteral("</a></td>");
                continue;
            }
            QString kind;
            if (c == marked) {
                const Alarm alarm = RowAlarm(row, limits);
                kind = alarm == Alarm::Critical  ? QStringLiteral(" class=\"crit\"")
                       : alarm == Alarm::Warning ? QStringLiteral(" class=\"warn\"")
                                                 : QString();
            }
            // Cell c belongs to SummaryColumns entry c - 2, because the two leading cells have no
            // entry there.
            out += QStringLiteral("<td data-v=\"%1\"%2>%3</td>")
                       .arg(sortValue(SummaryColumns()[size_t(c - 2)], *row.figures), kind, html(cells[c]));
        }
        // For a row that could not be read, one cell spanning as many columns as SummaryColumns
        // holds the reason.
        if (!row.figures)
            out += QStringLiteral("<td colspan=\"%1\" style=\"text-align:left\">non leggibile: ")
                       .arg(SummaryColumns().size())
                   + html(row.error) + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</tbody></table>\n");
}

// The chart in as few bytes per pixel as it needs: it holds only its
// palette's colours (its text is not smoothed), so an indexed PNG keeps every
// pixel and is a quarter of the data to compress. Made in one pass.
QImage indexed(const QImage &chart)
{
    // Converted first so that every pixel is one 32-bit RGB value to compare, whatever format the
    // chart was drawn in.
    const QImage image = chart.convertToFormat(QImage::Format_RGB32);
    QImage out(image.size(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    // The previous pixel's colour and its index: a run of equal pixels then costs one comparison
    // each instead of a search through the palette.
    QRgb last = 0;
    uchar lastIndex = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *line = out.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            // The isEmpty test forces a lookup on the first pixel: last starts at 0 and would
            // otherwise match a black first pixel that has no palette entry yet.
            if (in[x] != last || colours.isEmpty()) {
                qsizetype at = colours.indexOf(in[x]);
                if (at < 0) {
                    // A 257th colour ends the attempt, and the unindexed RGB32 image is returned
                    // to be saved as it is.
                    if (colours.size() == 256)
                        return image;
                    at = colours.size();
                    colours.append(in[x]);
                }
                last = in[x];
                lastIndex = uchar(at);
            }
            line[x] = lastIndex;
        }
    }
    // The palette holds exactly the colours met, in order of first appearance.
    out.setColorTable(colours);
    return out;
}

} // namespace

QByteArray HtmlRecordPage(const SummaryRow &row, const QString &text)
{
    // The days read from the record's text feed both the chart and the worst-day statistics.
    const RecordDays days = ReadRecordDays(text, row);
    charts::ChartPage page(1.0, charts::Canvas::Use::ImageOnly);
    // A non-empty result means no chart was drawn, and that text is shown in the chart's place.
    const QString problem = DrawRecordOverview(days.List3, row.record, row.first.month(), page);
    QString chart;
    if (problem.isEmpty()) {
        const QImage image = indexed(page.Pic.image());
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // Quality 65 is zlib's level 3: a month's page made a quarter
        // faster than at the default level, for half as many bytes again.
        image.save(&png, "PNG", 65);
        // The data URL is why the page needs no other file and why its security policy allows
        // img-src data:.
        chart = QStringLiteral("<img width=\"%1\" height=\"%2\" alt=\"%3\" src=\"data:image/png;base64,%4\">")
                    .arg(QString::number(image.width()), QString::number(image.height()),
                         html(QStringLiteral("Panoramica del mese: ") + row.station + u' ' + row.record),
                         QString::fromLatin1(png.data().toBase64()));
    } else {
        chart = QStringLiteral("<p>Grafico non disegnato: ") + html(problem) + QStringLiteral("</p>");
    }
    // When WorstDays gives nothing, the section says that no sample passed 75 kHz.
    const QStringList worst = WorstDays(days.stats);
    const QString section =
        QStringLiteral("<section class=\"record\" id=\"%1\"><h2>%2</h2>%3<div class=\"figures\"><div><h3>Cifre del "
                       "mese</h3>%4</div><div><h3>Giorni peggiori</h3>%5</div></div>"
                       "<p class=\"back\"><a href=\"#riepilogo\">torna al riepilogo</a></p></section>\n")
            .arg(sectionId(row), html(row.station + u' ' + row.record), chart, list(FigureLines(*row.figures)),
                 worst.isEmpty() ? QStringLiteral("<p>nessun campione oltre 75 kHz</p>") : list(worst));
    // Returned as UTF-8 so that WriteHtmlReport can write the bytes with no further conversion.
    return section.toUtf8();
}

bool WriteHtmlReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                     const ReportHeading &heading, QString &error)
{
    const QString title = QStringLiteral("Rapporto mensile ZOK, ") + heading.month;
    // The security policy refuses every outside resource and allows only inline style, inline
    // script and data: images, which is all the page uses.
    QString head =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\">\n"
                       "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
                       "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>%1</title><style>%2</style></head>\n<body>\n"
                       "<header><h1>Rapporto mensile ZOK</h1><h2>%3</h2>%4"
                       "<p class=\"legend\">tempo oltre 75 kHz in allarme per la soglia "
                       "<span style=\"background:#ffd966\">di avviso (%5)</span>"
                       "<span style=\"background:#f28b82\">critica (%6)</span></p></header>\n"
                       "<main><h2 id=\"riepilogo\">Riepilogo del mese</h2>\n"
                       "<p>Le righe sono %7. Un clic sull'intestazione di una colonna le ordina per essa; un clic su "
                       "una riga porta al suo grafico.</p>\n")
            .arg(html(title), QLatin1String(Style), html(heading.month), list(HeadingLines(heading, rows)),
                 html(heading.limits.warn.text), html(heading.limits.crit.text), html(OrderText(heading.order)));
    head += summaryTable(rows, heading.limits);

    // The unreadable records are listed again with their reasons, in row order. The section exists
    // only when at least one row could not be read, and it is the target those rows link to.
    QString unread;
    for (const SummaryRow &row : rows)
        if (!row.figures)
            unread += QStringLiteral("<li><b>") + html(row.station + u' ' + row.record) + QStringLiteral("</b>: ")
                      + html(row.error) + QStringLiteral("</li>");
    QString tail;
    if (!unread.isEmpty())
        tail = QStringLiteral("<section id=\"non-leggibili\"><h2>Record non leggibili</h2><ul>") + unread
               + QStringLiteral("</ul></section>\n");
    // The script comes last in the body so that the table it looks up by id has already been
    // parsed when it runs.
    tail += QStringLiteral("</main>\n<script>") + QLatin1String(Script) + QStringLiteral("</script>\n</body></html>\n");

    // The writer reports success to SaveWhole; any short write makes it return false.
    return basic::SaveWhole(
        path,
        [&](QIODevice &file) {
            const QByteArray start = head.toUtf8();
            if (file.write(start) != start.size())
                return false;
            // Sections follow the order of rows, so the table and the sections appear in the same
            // order.
            for (const SummaryRow &row : rows) {
                if (!row.figures)
                    continue;
                // Each section is taken out of the spool under the key it was stored by; an empty
                // one fails the whole save.
                const QByteArray section = pages.take(row.listed);
                if (section.isEmpty() || file.write(section) != section.size())
                    return false;
            }
            const QByteArray end = tail.toUtf8();
            return file.write(end) == end.size();
        },
        &error);
}

} // namespace cli
