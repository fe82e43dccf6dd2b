/*
 * Lays the month's report out as an A4 PDF painted in twips. It holds a title page, the summary
 * table over as many pages as its rows need, one page for each readable record with its chart,
 * figures and worst days, and pages for the records that could not be read. WritePdfReport counts
 * every page first, because each footer shows the total, then paints through Document, which holds
 * the painter, the page number and the writer's margins. Each record's text comes from PageSpool
 * in the compressed form PdfRecordPage made. The PDF is painted into a temporary file;
 * OutlineUpdate then gives the bytes that add the outline, and SaveWhole copies the drawn file and
 * those bytes to the path.
 */
#include "monthlypdf.h"

#include "basic/fonts.h"
#include "basic/savefile.h"
#include "overviewpage.h"
#include "pdfoutline.h"
#include "report/export.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <algorithm>

namespace cli {

namespace {

// The page in twips: A4 portrait.
constexpr double PageWidth = 11906;
// A4 is 210 by 297 mm, which at 1,440 twips to the inch is 11,906 by 16,838 twips.
constexpr double PageHeight = 16838;
constexpr double Margin = 600;
// The footer's top sits 520 twips above the paper's bottom edge, at 16,318.
constexpr double FooterY = PageHeight - 520;

// The summary table's geometry.
constexpr double TableTop = 1500;
constexpr double HeadHeight = 420;
constexpr double RowHeight = 200;
constexpr double TableBottom = PageHeight - 900;
// (15,938 − 1,500 − 420) / 200 = 70.09, so each table page holds 70 rows.
constexpr int RowsPerPage = int((TableBottom - TableTop - HeadHeight) / RowHeight);
constexpr double HeadSize = 125;
constexpr double CellSize = 140;
constexpr double CellPadding = 30;

// Under the chart on a record's page: the chart's frame ends 14,820 twips
// down the page (the writer's margin of 200, then 100, then 14,520).
constexpr double FiguresTop = 14940;
constexpr double FigureSize = 150;

// A reason is worded by the server or the system and may be long: shown
// whole up to this many characters, wrapped.
constexpr qsizetype ReasonCharacters = 1000;
constexpr double ReasonSize = 160;
constexpr double ReasonIndent = 300;

// The same two colours mark warning and critical alarms in the HTML report.
const QColor WarningMark(0xff, 0xd9, 0x66);
const QColor CriticalMark(0xf2, 0x8b, 0x82);

// A font sized in twips, for a painter whose coordinates are twips.
QFont font(double twips, bool bold = false)
{
    // Family and weight come from the shared UI font; only its size is replaced.
    QFont f = basic::uiFont(basic::SmallPt, bold);
    // A pixel size, because after Document::begin one painter unit is one twip.
    f.setPixelSize(int(twips));
    return f;
}

int pagesFor(qsizetype items, int perPage)
{
    // Ceiling division: 141 rows at 70 a page give 3 pages, and 0 items give 0.
    return int((items + perPage - 1) / perPage);
}

// Keeps one painter on the writer for the whole document and counts the pages it opens. m_pages is
// the total the footers show, so it must equal the number of page() calls.
class Document {
public:
    Document(QPdfWriter &writer, int pageCount) : m_writer(writer), m_pages(pageCount) {}

    // Painted in twips from the page's corner, past the writer's margins.
    bool begin()
    {
        if (!m_painter.begin(&m_writer))
            return false;
        // Device units per twip: at the 1200 dpi WritePdfReport sets, 1200 / 1440 ≈ 0.833.
        const double dots = m_writer.logicalDpiX() / 1440.0;
        m_painter.scale(dots, dots);
        // The margins in points times 20, the twips in a point.
        m_margins = m_writer.pageLayout().margins(QPageLayout::Point) * 20;
        // The painter's origin starts at the writer's printable corner; shifting back by the
        // margins puts it at the paper's corner, which the constants above assume.
        m_painter.translate(-m_margins.left(), -m_margins.top());
        return true;
    }

    // Where render's page has it: within the writer's margins, as printed.
    void chart(const charts::Canvas &Pic)
    {
        m_painter.save();
        // Undoes begin's shift for the chart alone; save and restore bring back the corner-based
        // frame for whatever is painted next.
        m_painter.translate(m_margins.left(), m_margins.top());
        report::DrawPrintedChart(Pic, m_painter);
        m_painter.restore();
    }

    // A new page, numbered at its foot.
    void page()
    {
        // The writer already has its first page open, so only the second and later calls ask for a
        // new one.
        if (m_page)
            m_writer.newPage();
        ++m_page;
        m_painter.setPen(Qt::black);
        // The footer is drawn as the page opens, before any of its content.
        m_painter.setFont(font(170));
        m_painter.drawText(QRectF(0, FooterY, PageWidth, 300), Qt::AlignHCenter | Qt::AlignTop,
                           QStringLiteral("pagina %1 di %2").arg(m_page).arg(m_pages));
    }

    int number() const { return m_page; } // of the page on show, from 1
    QPainter &painter() { return m_painter; }
    bool end() { return m_painter.end(); }

    // Lines from `top`, one under the other, cut to the width.
    double lines(const QStringList &texts, double x, double top, double width, double size, bool bold = false)
    {
        // Each text goes on its own line and is elided with … at the width. The return value is
        // where the next line would start, 1.35 times the size below the last one.
        m_painter.setFont(font(size, bold));
        const QFontMetricsF metrics(m_painter.font());
        for (const QString &text : texts) {
            // Drawn at its baseline, which is the top plus the font's ascent.
            m_painter.drawText(QPointF(x, top + metrics.ascent()), metrics.elidedText(text, Qt::ElideRight, width));
            top += size * 1.35;
        }
        return top;
    }

    // A text wrapped to the width; where it ends.
    double paragraph(const QString &text, double x, double top, double width, double size)
    {
        m_painter.setFont(font(size));
        // Measured with the same flags it is drawn with, so the returned end matches the painted
        // text.
        const double height = paragraphHeight(text, width, size);
        m_painter.drawText(QRectF(x, top, width, height), Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
        return top + height;
    }

    static double paragraphHeight(const QString &text, double width, double size)
    {
        // Static so that the reasons' layout can be measured before anything is painted; a height
        // of 1e6 twips leaves the text room to wrap however far it needs.
        return QFontMetricsF(font(size))
            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
            .height();
    }

private:
    QPdfWriter &m_writer;
    QPainter m_painter;
    QMarginsF m_margins; // twips
    int m_pages;
    // Pages opened so far: 0 until the first page(), then the number of the page on show.
    int m_page = 0;
};

// Each figure's column as wide as the longest word of its head or its
// widest figure; station and record share what is left, four to six.
std::vector<double> columnEdges()
{
    const QStringList heads = SummaryHeads();
    const QFontMetricsF head(font(HeadSize, true));
    const QFontMetricsF cell(font(CellSize, true));
    std::vector<double> widths;
    // Starts at 2: the first two heads, station and record, share whatever width is left.
    for (qsizetype c = 2; c < heads.size(); ++c) {
        // Sample widest texts: "4464/4464" for the first figure column and "100,00" for every
        // other.
        double width = cell.horizontalAdvance(c == 2 ? QStringLiteral("4464/4464") : QStringLiteral("100,00"));
        for (const QString &word : heads[c].split(u' '))
            width = std::max(width, head.horizontalAdvance(word));
        // Both paddings plus 20 twips more.
        widths.push_back(width + 2 * CellPadding + 20);
    }
    double rest = PageWidth - 2 * Margin;
    for (double w : widths)
        rest -= w;
    // Of the width left, station takes 40% and record 60%; 4,000 twips left give 1,600 and 2,400.
    widths.insert(widths.begin(), {rest * 0.4, rest * 0.6});
    // Edges holds one more entry than there are columns: column c runs from edges[c] to edges[c +
    // 1].
    std::vector<double> edges{Margin};
    for (double w : widths)
        edges.push_back(edges.back() + w);
    return edges;
}

void titlePage(Document &doc, const ReportHeading &heading, const std::vector<SummaryRow> &rows)
{
    QPainter &p = doc.painter();
    const double width = PageWidth - 2 * Margin;
    double y = doc.lines({QStringLiteral("Rapporto mensile ZOK")}, Margin, 1400, width, 420, true);
    y = doc.lines({heading.month}, Margin, y + 100, width, 320, true) + 300;
    // Heading lines are cut to ReasonCharacters with an ellipsis, as reasons are, and then
    // wrapped.
    for (const QString &line : HeadingLines(heading, rows))
        y = doc.paragraph(line.size() > ReasonCharacters ? line.left(ReasonCharacters) + u'…' : line, Margin, y,
                          width, 200);
    // What the marks in the table mean.
    y += 300;
    const std::pair<QColor, QString> legend[] = {
        {WarningMark, QStringLiteral("tempo oltre 75 kHz in allarme per la soglia di avviso (%1)")
                          .arg(heading.limits.warn.text)},
        {CriticalMark, QStringLiteral("tempo oltre 75 kHz in allarme per la soglia critica (%1)")
                           .arg(heading.limits.crit.text)}};
    for (const auto &[color, text] : legend) {
        // A 500 by 220 twip colour swatch beside each legend text.
        p.fillRect(QRectF(Margin, y, 500, 220), color);
        doc.lines({text}, Margin + 650, y, width - 650, 200);
        y += 320;
    }
    doc.lines({QStringLiteral("Nel riepilogo i record sono ") + OrderText(heading.order) + u';',
               QStringLiteral("segue una pagina per record con il grafico del mese, le sue cifre e i giorni peggiori.")},
              Margin, y + 200, width, 200);
}

void tablePage(Document &doc, const std::vector<SummaryRow> &rows, size_t from, const Thresholds &limits,
               const std::vector<double> &edges)
{
    QPainter &p = doc.painter();
    doc.lines({QStringLiteral("Riepilogo del mese")}, Margin, 900, PageWidth - 2 * Margin, 260, true);
    const QStringList heads = SummaryHeads();
    p.setFont(font(HeadSize, true));
    for (qsizetype c = 0; c < heads.size(); ++c) {
        const QRectF cell(edges[size_t(c)] + CellPadding, TableTop,
                          edges[size_t(c) + 1] - edges[size_t(c)] - 2 * CellPadding, HeadHeight);
        // Heads wrap and sit at the bottom of the head area, so heads of several lines line up on
        // their last line; station and record are set left, figures right.
        p.drawText(cell, Qt::TextWordWrap | Qt::AlignBottom | (c < 2 ? Qt::AlignLeft : Qt::AlignRight), heads[c]);
    }
    p.setPen(QPen(Qt::black, 10));
    // A rule 10 twips thick, 20 twips under the head area.
    p.drawLine(QPointF(Margin, TableTop + HeadHeight + 20), QPointF(PageWidth - Margin, TableTop + HeadHeight + 20));
    p.setPen(Qt::black);
    const QFont plain = font(CellSize);
    const QFont marked = font(CellSize, true);
    const QFontMetricsF metrics(plain);
    const qsizetype overshoot = OvershootColumn();
    double y = TableTop + HeadHeight + 40;
    // At most RowsPerPage rows starting at `from`; the last page takes whatever remains.
    for (size_t r = from; r < std::min(rows.size(), from + RowsPerPage); ++r, y += RowHeight) {
        const SummaryRow &row = rows[r];
        const QStringList cells = SummaryRowCells(row);
        const Alarm alarm = RowAlarm(row, limits);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const QRectF cell(edges[size_t(c)] + CellPadding, y,
                              edges[size_t(c) + 1] - edges[size_t(c)] - 2 * CellPadding, RowHeight);
            // Only the overshooting cell is filled, in its alarm's colour, and only its text is
            // bold.
            const bool mark = c == overshoot && alarm != Alarm::None;
            if (mark)
                p.fillRect(cell.adjusted(-CellPadding, 10, CellPadding, -10),
                           alarm == Alarm::Critical ? CriticalMark : WarningMark);
            p.setFont(mark ? marked : plain);
            p.drawText(cell, Qt::AlignVCenter | (c < 2 ? Qt::AlignLeft : Qt::AlignRight),
                       metrics.elidedText(cells[c], Qt::ElideRight, cell.width()));
        }
        // A row that could not be read gets a note across every figure column, from edges[2] to
        // the last edge.
        if (!row.figures) {
            p.setFont(plain);
            p.drawText(QRectF(edges[2] + CellPadding, y, edges.back() - edges[2] - 2 * CellPadding, RowHeight),
                       Qt::AlignVCenter,
                       QStringLiteral("non leggibile: vedi in fondo al rapporto"));
        }
    }
}

// The chart as render draws it, and under it the figures and the worst days.
void recordPage(Document &doc, const SummaryRow &row, const QByteArray &kept)
{
    // kept is the qCompress'd UTF-8 from PdfRecordPage; qUncompress gives empty bytes for data it
    // cannot unpack.
    const QString text = QString::fromUtf8(qUncompress(kept));
    const RecordDays days = ReadRecordDays(text, row);
    charts::ChartPage page;
    const QString problem = DrawRecordOverview(days.List3, row.record, row.first.month(), page);
    // Half the page less a margin: the figures fill the left half and the worst days start at the
    // middle.
    const double width = PageWidth / 2 - Margin;
    double y = FiguresTop;
    // With a chart, the figures begin under its frame at FiguresTop. Without one, the reason goes
    // where the chart would be and the figures follow right under it.
    if (problem.isEmpty())
        doc.chart(page.Pic);
    else
        y = doc.paragraph(QStringLiteral("Grafico non disegnato: ") + problem, Margin, 1400, PageWidth - 2 * Margin, 200);
    doc.lines({row.station + u' ' + row.record}, Margin, y, width, 200, true);
    // The figures start 270 twips below the name line; the worst days do the same on the right.
    doc.lines(FigureLines(*row.figures), Margin, y + 270, width, FigureSize);
    const QStringList worst = WorstDays(days.stats);
    doc.lines({QStringLiteral("Giorni peggiori")}, PageWidth / 2, y, width, 200, true);
    doc.lines(worst.isEmpty() ? QStringList{QStringLiteral("nessun campione oltre 75 kHz")} : worst, PageWidth / 2,
              y + 270, width, FigureSize);
}

QString reasonOf(const SummaryRow &row)
{
    // A 1,500-character reason keeps its first 1,000 characters, followed by an ellipsis.
    return row.error.size() > ReasonCharacters ? row.error.left(ReasonCharacters) + u'…' : row.error;
}

double reasonHeight(const SummaryRow &row)
{
    // The name line (170 × 1.35 twips), the wrapped reason, then 120 twips of space. reasonsPage
    // advances by this same figure, so its pages break where reasonPages planned them.
    return 170 * 1.35 + Document::paragraphHeight(reasonOf(row), PageWidth - 2 * Margin - ReasonIndent, ReasonSize)
           + 120;
}

// Where each page of the records that could not be read begins.
std::vector<size_t> reasonPages(const std::vector<const SummaryRow *> &unread)
{
    std::vector<size_t> starts;
    // Starting at TableBottom makes the first record open a page, since any height pushes it past
    // the bottom.
    double y = TableBottom;
    for (size_t i = 0; i < unread.size(); ++i) {
        const double height = reasonHeight(*unread[i]);
        // A record that would pass the table's bottom opens a new page at TableTop; one taller
        // than a page still starts a page, and the record after it starts another.
        if (y + height > TableBottom) {
            starts.push_back(i);
            y = TableTop;
        }
        y += height;
    }
    // No unread records give no starts, and so no reasons pages.
    return starts;
}

void reasonsPage(Document &doc, const std::vector<const SummaryRow *> &unread, size_t from, size_t to)
{
    doc.lines({QStringLiteral("Record non leggibili")}, Margin, 900, PageWidth - 2 * Margin, 260, true);
    double y = TableTop;
    // The records from `from` up to `to`, the span reasonPages planned for this page.
    for (size_t i = from; i < to; ++i) {
        const SummaryRow &row = *unread[i];
        doc.lines({row.station + u' ' + row.record}, Margin, y, PageWidth - 2 * Margin, 170, true);
        doc.paragraph(reasonOf(row), Margin + ReasonIndent, y + 170 * 1.35, PageWidth - 2 * Margin - ReasonIndent,
                      ReasonSize);
        y += reasonHeight(row);
    }
}

} // namespace

QByteArray PdfRecordPage(const QString &text)
{
    // Level 1, zlib's fastest, shrinks the text kept in the spool until recordPage unpacks it.
    return qCompress(text.toUtf8(), 1);
}

bool WritePdfReport(const QString &path, const std::vector<SummaryRow> &rows, PageSpool &pages,
                    const ReportHeading &heading, QString &error)
{
    std::vector<const SummaryRow *> unread;
    for (const SummaryRow &row : rows)
        if (!row.figures)
            unread.push_back(&row);
    // At least one table page, even when there are no rows.
    const int tablePages = std::max(1, pagesFor(qsizetype(rows.size()), RowsPerPage));
    const int recordPages = int(rows.size() - unread.size());
    const std::vector<size_t> reasons = reasonPages(unread);
    // Title, table, record and reasons pages. The total must match the page() calls below, because
    // every footer shows it.
    const int pageCount = 1 + tablePages + recordPages + int(reasons.size());

    // Written to a file of its own first: the outline is added to the whole.
    QTemporaryFile drawn(QDir::tempPath() + QStringLiteral("/zok-report-XXXXXX.pdf"));
    // QTemporaryFile is removed when it goes out of scope, so every return below leaves no file
    // behind.
    if (!drawn.open()) {
        error = QStringLiteral("no temporary file in %1 (%2)").arg(QDir::tempPath(), drawn.errorString());
        return false;
    }
    std::vector<OutlineItem> outline;
    {
        // The writer lives only in this block, so it is destroyed before the file is read back for
        // the outline.
        QPdfWriter writer(&drawn);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 1200 dpi, begin's scale makes one twip 0.833 device units.
        writer.setResolution(1200);
        writer.setTitle(QStringLiteral("Rapporto mensile ZOK, ") + heading.month);
        writer.setCreator(QStringLiteral("zok-report"));
        Document doc(writer, pageCount);
        if (!doc.begin()) {
            error = QStringLiteral("the PDF cannot be started");
            return false;
        }
        doc.page();
        titlePage(doc, heading, rows);
        // The edges depend only on fonts and heads, so they are worked out once for every table
        // page.
        const std::vector<double> edges = columnEdges();
        for (int t = 0; t < tablePages; ++t) {
            doc.page();
            // Table page t starts at row t × RowsPerPage: 0, 70, 140 and so on.
            tablePage(doc, rows, size_t(t) * RowsPerPage, heading.limits, edges);
        }
        for (const SummaryRow &row : rows) {
            if (!row.figures)
                continue;
            doc.page();
            // Outline pages count from 0, one less than the number in the footer.
            outline.push_back({row.station + u' ' + row.record, doc.number() - 1});
            recordPage(doc, row, pages.take(row.listed));
        }
        for (size_t p = 0; p < reasons.size(); ++p) {
            doc.page();
            // Each reasons page ends where the next one begins, and the last ends at the end of
            // unread.
            reasonsPage(doc, unread, reasons[p], p + 1 < reasons.size() ? reasons[p + 1] : unread.size());
        }
        // Qt's writer says nothing of a write that failed; the file does.
        if (!doc.end() || !drawn.flush() || drawn.error() != QFileDevice::NoError) {
            error = QStringLiteral("the PDF cannot be written in %1 (%2)").arg(QDir::tempPath(), drawn.errorString());
            return false;
        }
    }
    // OutlineUpdate works from the drawn file; the bytes it returns are written after that file's
    // whole content.
    const std::optional<QByteArray> update = OutlineUpdate(drawn, outline);
    if (!update) {
        error = QStringLiteral("the PDF's outline cannot be added");
        return false;
    }
    return basic::SaveWhole(
        path,
        [&](QIODevice &file) {
            // In pieces: the document may be larger than memory should hold.
            if (!drawn.seek(0))
                return false;
            QByteArray piece;
            // Copied 1 MiB at a time. read gives empty bytes both at the end and on an error, and
            // the atEnd test below tells the two apart.
            while (!(piece = drawn.read(1 << 20)).isEmpty())
                if (file.write(piece) != piece.size())
                    return false;
            return drawn.atEnd() && file.write(*update) == update->size();
        },
        &error);
}

} // namespace cli
