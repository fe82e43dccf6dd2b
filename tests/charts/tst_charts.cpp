// The canvas, its primitives and the month overview, checked on rendered
// pixels at the twips positions that matter.

#include "basic/vbtext.h"
#include "charts/chartpage.h"
#include "charts/daycharts.h"
#include "charts/overview.h"
#include "support/canvastext.h"
#include "support/recordlines.h"

#include <QPainter>
#include <QTest>

using namespace charts;
using basic::Str;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

QRgb palette(int index)
{
    return QBColor(index).rgb();
}

QRgb at(ChartPage &page, double xTwips, double yTwips)
{
    return page.Pic.image().pixel(twipsPixel(xTwips), twipsPixel(yTwips)) | 0xFF000000u;
}

// A day data line: sample number 1..145, then the 33-character block.
QString dayLine(int n, int campo, int dev, int stereo, int rds, int sovramod = 0, int variazione = 0,
                char flag = 'U', int livello = 55)
{
    return DayLine(n, {campo, dev, stereo, rds, flag, sovramod, variazione, livello});
}

QStringList dayOf(int campo, int dev, int stereo, int rds, int sovramod = 0, int variazione = 0)
{
    QStringList day;
    for (int n = 1; n <= 145; ++n)
        day << dayLine(n, campo, dev, stereo, rds, sovramod, variazione);
    return day;
}

// A month data line: sample number, then the fields the overview reads.
QString monthLine(int n, int campo, int dev, int stereo, int rds, int sovramod = 0, int variazione = 0)
{
    return MonthLine(n, {campo, dev, stereo, rds, 'U', sovramod, variazione, 55});
}

bool textMatches(ChartPage &page, double x, double y, int16_t bold, const QString &text)
{
    return printedAt(page, x, y, text, bold == 1);
}

ChartHeader header()
{
    return {QStringLiteral("ZK1 Monte Alto"), QStringLiteral("ABC"), QStringLiteral("MARZO"), QStringLiteral("2026"),
            QStringLiteral("ZOKFM-GRF"), QStringLiteral("Stazione ZK1"), QStringLiteral("-55")};
}

} // namespace

class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void blankPage();
    void lineForms();
    void printAtWeight();
    void textWidthInEachWeight();
    void labelBoxCentresItsCaption();
    void longHeaderTextsDrawnByTheirStart();
    void evenLetterSpacing_data();
    void printedTextAsWideAsOnTheCanvas_data();
    void printedTextAsWideAsOnTheCanvas();
    void evenLetterSpacing();
    void overviewFramesGridsAndTexts();
    void overviewTraces_data();
    void overviewTraces();
    void overviewFieldStrengthOverflow_data();
    void overviewFieldStrengthOverflow();
    void overviewOfNoSamples();
    void overviewJoinsNeighboursOnly();
    void sharperOnDenserScreens();

    void modulationDayFrame();
    void modulationDayTraces_data();
    void modulationDayTraces();
    void fieldDayFrameAndSelectedDay_data();
    void fieldDayFrameAndSelectedDay();
    void fieldDayTraces_data();
    void fieldDayTraces();
    void dayChartLegends_data();
    void dayChartLegends();
    void dayChartsOfTooFewLines();
    void redrawsKeepTheRecordingTheSizeOfThePage();
    void areasUnderThePointer_data();
    void areasUnderThePointer();
};

void TestCharts::blankPage()
{
    ChartPage page;
    page.Pic.Line(0, 0, 11300, 14500, QBColor(4), Canvas::Box::BF);
    for (OverlayLine &line : page.overlay.Line1)
        line.Visible = true;
    page.overlay.line_sect.Visible = page.overlay.line_sect2.Visible = true;
    page.iNumMarker = 3;
    int refreshed = 0;
    page.refresh = [&] { ++refreshed; };

    ClearChart(page);

    const QImage image = page.Pic.image();
    QCOMPARE(image.width(), 754);
    QCOMPARE(image.height(), 968);
    for (int y : {0, 500, 967}) {
        QCOMPARE(image.pixel(0, y), Black);
        QCOMPARE(image.pixel(751, y), Black);
        // Beyond the 752-pixel page the canvas keeps what it had.
        QCOMPARE(image.pixel(752, y), palette(4));
        QCOMPARE(image.pixel(753, y), palette(4));
    }
    QCOMPARE(image.pixel(400, 0), Black);
    QCOMPARE(image.pixel(400, 967), Black);
    QCOMPARE(image.pixel(1, 1), White);
    QCOMPARE(image.pixel(750, 966), White);
    QCOMPARE(image.pixel(400, 500), White);
    QCOMPARE(page.iNumMarker, int16_t(0));
    for (const OverlayLine &line : page.overlay.Line1)
        QVERIFY(!line.Visible);
    QVERIFY(!page.overlay.line_sect.Visible);
    QVERIFY(!page.overlay.line_sect2.Visible);
    QCOMPARE(refreshed, 1);
}

void TestCharts::lineForms()
{
    ChartPage page;
    ClearChart(page);
    Canvas &Pic = page.Pic;

    // A segment covers its start, not its end.
    Pic.Line(1500, 1500, 3000, 1500);
    QCOMPARE(at(page, 1500, 1500), Black);
    QCOMPARE(at(page, 2985, 1500), Black);
    QCOMPARE(at(page, 3000, 1500), White);

    // A zero-width BF rectangle is a line DrawWidth pixels thick.
    Pic.DrawWidth = 2;
    Pic.Line(1500, 3000, 1500, 4500, QBColor(12), Canvas::Box::BF);
    Pic.DrawWidth = 1;
    const int x = twipsPixel(1500);
    const QImage image = Pic.image();
    QCOMPARE(image.pixel(x, twipsPixel(3750)), palette(12));
    QCOMPARE(image.pixel(x + 1, twipsPixel(3750)), palette(12));
    QCOMPARE(image.pixel(x + 2, twipsPixel(3750)), White);
    QCOMPARE(image.pixel(x - 1, twipsPixel(3750)), White);
    QCOMPARE(image.pixel(x, twipsPixel(4500)), palette(12));

    // B: the outline with both corners, inside untouched.
    Pic.Line(3000, 3000, 4500, 4500, QBColor(2), Canvas::Box::B);
    QCOMPARE(at(page, 3000, 3000), palette(2));
    QCOMPARE(at(page, 4500, 4500), palette(2));
    QCOMPARE(at(page, 3750, 3000), palette(2));
    QCOMPARE(at(page, 3750, 3750), White);

    // An index outside the palette is an invalid call.
    QVERIFY_THROWS_EXCEPTION(basic::RuntimeError, QBColor(16));
    QVERIFY_THROWS_EXCEPTION(basic::RuntimeError, QBColor(-1));
}

void TestCharts::printAtWeight()
{
    auto render = [](int16_t bold) {
        ChartPage page;
        ClearChart(page);
        PrintAt(page.Pic, 1500, 1500, bold, QStringLiteral("CAMPO dBm"));
        // Always back to normal weight afterwards.
        if (page.Pic.FontBold)
            qFatal("PrintAt left the canvas bold");
        return page.Pic.image().copy();
    };
    const QImage normal = render(0);
    QCOMPARE(render(2), normal);
    QCOMPARE(render(-1), normal);
    QVERIFY(render(1) != normal);
}

// A text measured in one weight measures in the other as that weight's font
// makes it.
void TestCharts::textWidthInEachWeight()
{
    const QString text = QStringLiteral("CAMPO dBm");
    // Each weight's width on a page that measured nothing before.
    const auto fresh = [&](bool bold) {
        ChartPage page;
        page.Pic.FontBold = bold;
        return page.Pic.TextWidth(text);
    };
    const double normal = fresh(false);
    const double bold = fresh(true);
    QVERIFY(bold > normal);
    for (const bool first : {false, true}) {
        ChartPage page;
        page.Pic.FontBold = first;
        page.Pic.TextWidth(text);
        page.Pic.FontBold = !first;
        QCOMPARE(page.Pic.TextWidth(text), first ? normal : bold);
    }
}

// A header line megabytes long shows its first characters, centred as if
// they were all: measuring and drawing all of it would freeze the window.
void TestCharts::longHeaderTextsDrawnByTheirStart()
{
    const QString start = QString(MaxHeaderCharacters - 6, u'W') + QStringLiteral("fine.");
    ChartHeader longer = header();
    longer.Intest1 = start + QString(1 << 20, u'x');
    longer.Intest2 = start + QString(1 << 20, u'y');
    ChartHeader cut = header();
    cut.Intest1 = start + u'x';
    cut.Intest2 = start + u'y';
    ChartPage drawn, expected;
    ClearChart(drawn);
    ClearChart(expected);
    HeaderRow(drawn.Pic, longer, QStringLiteral("MARZO 2026"));
    HeaderRow(expected.Pic, cut, QStringLiteral("MARZO 2026"));
    QCOMPARE(drawn.Pic.image(), expected.Pic.image());
    QCOMPARE(HeaderText(QStringLiteral("short")), QStringLiteral("short"));
    QCOMPARE(HeaderText(QString(MaxHeaderCharacters, u'x')).size(), MaxHeaderCharacters);
    QCOMPARE(HeaderText(QString(MaxHeaderCharacters + 1, u'x')).size(), MaxHeaderCharacters);
    // Never half of a pair.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    QCOMPARE(HeaderText(QString(MaxHeaderCharacters - 1, u'x') + pair).size(), MaxHeaderCharacters - 1);
}

void TestCharts::evenLetterSpacing_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("bold");
    for (qreal ratio : {1.0, 2.0, 3.0, 4.0})
        for (bool bold : {false, true})
            QTest::addRow("x%g%s", ratio, bold ? " bold" : "") << ratio << bold;
}

// Each letter stands apart, and from one letter to the next the ink moves by
// the font's own advance: no letters run together, no gaps open up.
void TestCharts::evenLetterSpacing()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, bold);
    const QString text = QStringLiteral("NOVEMBRE 2026");
    ChartPage page(ratio);
    ClearChart(page);
    PrintAt(page.Pic, 1500, 1500, bold ? 1 : 0, text);
    page.Pic.FontBold = bold;
    const QFontMetricsF metrics(page.Pic.font());
    const QImage image = page.Pic.image();

    // The text's own rows and columns, from a little left of it.
    const int top = int(std::lround(twipsPixel(1500) * ratio));
    const int right = top + 2 * int(metrics.horizontalAdvance(text));
    QList<int> starts; // first ink column of each run of inked columns
    bool inked = false;
    for (int x = top - 4; x < right; ++x) {
        bool column = false;
        for (int y = top; y < top + metrics.height() && !column; ++y)
            column = qGray(image.pixel(x, y)) < 128;
        if (column && !inked)
            starts << x;
        inked = column;
    }
    QList<int> letters; // index in the text of each letter
    for (int i = 0; i < text.size(); ++i)
        if (text[i] != u' ')
            letters << i;
    QCOMPARE(starts.size(), letters.size());
    for (int n = 0; n + 1 < letters.size(); ++n) {
        const int a = letters[n], b = letters[n + 1];
        const double expected = metrics.horizontalAdvance(text.mid(a, b - a)) + metrics.leftBearing(text[b])
                                - metrics.leftBearing(text[a]);
        QVERIFY2(std::abs(starts[n + 1] - starts[n] - expected) <= 1.0,
                 qPrintable(QStringLiteral("%1 to %2: %3 pixels, advance %4")
                                .arg(text[a])
                                .arg(text[b])
                                .arg(starts[n + 1] - starts[n])
                                .arg(expected)));
    }
}

void TestCharts::printedTextAsWideAsOnTheCanvas_data()
{
    evenLetterSpacing_data();
}

// The printed page draws each text as wide as the canvas does, so a caption
// centred on the screen is centred on paper.
void TestCharts::printedTextAsWideAsOnTheCanvas()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, bold);
    const QString text = QStringLiteral("NOVEMBRE 2026");
    ChartPage page(ratio);
    ClearChart(page);
    PrintAt(page.Pic, 1500, 1500, bold ? 1 : 0, text);
    page.Pic.FontBold = bold;
    const double width = page.Pic.TextWidth(text);

    // Four dots to a screen pixel.
    constexpr double Dots = 4;
    QImage paper(int(CanvasWidthTwips / 15 * Dots), int(CanvasHeightTwips / 15 * Dots), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.scale(Dots / 15, Dots / 15);
    page.Pic.Replay(painter);
    painter.end();
    // The ink of the text's rows, right of the page frame.
    int left = paper.width(), right = -1;
    for (int y = int(1500 / 15 * Dots); y < int((1500 + 200) / 15 * Dots); ++y)
        for (int x = int(Dots * 4); x < paper.width() - int(Dots * 4); ++x)
            if (qGray(paper.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY(right > left);
    QVERIFY2(std::abs((right - left) - width / 15 * Dots) <= 2 * Dots,
             qPrintable(QStringLiteral("printed %1 dots, on the canvas %2").arg(right - left).arg(width / 15 * Dots)));
}

void TestCharts::labelBoxCentresItsCaption()
{
    ChartPage page;
    ClearChart(page);
    Canvas &Pic = page.Pic;
    Pic.ForeColor = QBColor(4);
    // A caption wider than its box runs past both sides equally.
    const QString caption = QStringLiteral("A caption much wider than the box");
    LabelBox(Pic, 3000, 1500, 600, 0, 2, caption);
    QCOMPARE(at(page, 3000, 1500), palette(2));
    QCOMPARE(at(page, 3600, 1860), palette(2));
    const double width = Pic.TextWidth(caption);
    QVERIFY(textMatches(page, 3300 - width / 2, 1590, 0, caption) || [&] {
        // The frame crosses the text; compare the part left of the frame.
        ChartPage reference;
        ClearChart(reference);
        reference.Pic.ForeColor = QBColor(4);
        PrintAt(reference.Pic, 3300 - width / 2, 1590, 0, caption);
        const QRect left(twipsPixel(3300 - width / 2), twipsPixel(1590), twipsPixel(3000) - twipsPixel(3300 - width / 2), 10);
        return reference.Pic.image().copy(left) == page.Pic.image().copy(left);
    }());
    QVERIFY(!Pic.FontBold);

    // A single blank leaves only the empty frame.
    ChartPage empty;
    ClearChart(empty);
    LabelBox(empty.Pic, 3000, 1500, 1000, 0, 0, QStringLiteral(" "));
    const QImage image = empty.Pic.image();
    for (int y = twipsPixel(1500) + 1; y < twipsPixel(1860); ++y)
        for (int x = twipsPixel(3000) + 1; x < twipsPixel(4000); ++x)
            QCOMPARE(image.pixel(x, y), White);
}

void TestCharts::overviewFramesGridsAndTexts()
{
    ChartPage page;
    QVERIFY(DrawOverview(page, {}, header()));
    QCOMPARE(page.Pic.ForeColor, QBColor(0));
    QCOMPARE(page.Pic.DrawWidth, 1);

    // Panel frames.
    QCOMPARE(at(page, 1640, 1500), Black);
    QCOMPARE(at(page, 5000, 2660), Black);
    QCOMPARE(at(page, 1640, 5000), Black);
    QCOMPARE(at(page, 5000, 6060), Black);
    QCOMPARE(at(page, 5000, 10070), Black);
    // Panel 3 has no black axis: its scale bars stand there instead.
    QCOMPARE(at(page, 1610, 8500), palette(12));
    QCOMPARE(at(page, 1640, 9500), palette(10));
    QCOMPARE(at(page, 1640, 7500), White);
    // Dashes: one at 1702..1718, open from there to 1764.
    for (int y : {560, 2560, 3560, 5960, 7000, 10000}) {
        QCOMPARE(at(page, 1702, y), Black);
        QCOMPARE(at(page, 1740, y), White);
    }
    QCOMPARE(at(page, 1702, 7600), palette(12));
    QCOMPARE(at(page, 1702, 9000), palette(10));
    QCOMPARE(at(page, 1740, 9000), White);
    // The last of the 144 dashes, 10506..10522, on every kind of grid line.
    for (int y : {560, 5960, 7000})
        QCOMPARE(at(page, 10506, y), Black);
    QCOMPARE(at(page, 10506, 7600), palette(12));
    QCOMPARE(at(page, 10506, 9000), palette(10));
    QCOMPARE(at(page, 10545, 9000), White);
    // Day ticks under each panel, the last one at 10568.
    QCOMPARE(at(page, 10568, 2700), Black);
    QCOMPARE(at(page, 1928, 6100), Black);
    QCOMPARE(at(page, 2000, 6100), White);
    // Header boxes.
    QCOMPARE(at(page, 160, 200), Black);
    QCOMPARE(at(page, 3160, 200), Black);
    QCOMPARE(at(page, 1000, 60), Black);
    QCOMPARE(at(page, 9310, 420), Black);

    // Texts, with the blanks of the sign position and none on the literal days.
    QVERIFY(textMatches(page, 1744, 2760, 0, QStringLiteral("1")));
    QVERIFY(textMatches(page, 2896, 2760, 0, QStringLiteral("5")));
    QVERIFY(textMatches(page, 4246, 2760, 0, QStringLiteral(" 10")));
    QVERIFY(textMatches(page, 10006, 10170, 0, QStringLiteral(" 30")));
    QVERIFY(textMatches(page, 1340, 460, 0, QStringLiteral("-30")));
    QVERIFY(textMatches(page, 1280, 3460, 0, QStringLiteral(" 150")));
    QVERIFY(textMatches(page, 1280, 5860, 0, QStringLiteral(" 0")));
    QVERIFY(textMatches(page, 160, 1190, 0, QStringLiteral("CAMPO OK")));
    QVERIFY(textMatches(page, 160, 4980, 0, QStringLiteral("% Variazione")));
    QVERIFY(textMatches(page, 1300, 6900, 0, QStringLiteral("-8")));
    QVERIFY(textMatches(page, 1300, 9900, 0, QStringLiteral("-38")));
    // The header boxes: record and month bold, the month and year one blank apart.
    ChartPage boxes;
    ClearChart(boxes);
    HeaderRow(boxes.Pic, header(), QStringLiteral("MARZO 2026"));
    LabelBox(boxes.Pic, 3190, 60, 1400, 1, 0, QStringLiteral("ABC"));
    LabelBox(boxes.Pic, 4620, 60, 2200, 1, 0, QStringLiteral("MARZO 2026"));
    const QRect headerRow(0, 0, 752, twipsPixel(430));
    QCOMPARE(page.Pic.image().copy(headerRow), boxes.Pic.image().copy(headerRow));
    ChartPage plain;
    ClearChart(plain);
    HeaderRow(plain.Pic, header(), QStringLiteral("MARZO  2026"));
    QVERIFY(page.Pic.image().copy(headerRow) != plain.Pic.image().copy(headerRow));
    // The mark: the circled c, three blanks, then the name.
    ChartPage mark;
    ClearChart(mark);
    mark.Pic.Circle(9730, 280, 100);
    PrintAt(mark.Pic, 9700, 160, 0, QStringLiteral("c   Z.O.K."));
    const QRect markBox(twipsPixel(9600), twipsPixel(150), twipsPixel(1400), twipsPixel(260));
    QCOMPARE(page.Pic.image().copy(markBox), mark.Pic.image().copy(markBox));
    QCOMPARE(at(page, 9730, 280 - 100), Black);
}

void TestCharts::overviewTraces_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QPoint>("point"); // twips
    QTest::addColumn<int>("colour");   // -1: white

    // Sample 100 at -40 dBm, 101 at -70: a vertical blue run in panel 1.
    const QStringList field = {monthLine(100, 40, 0, 0, 0), monthLine(101, 70, 0, 0, 0)};
    QTest::newRow("field strength") << field << QPoint(1842, 1800) << 1;
    QTest::newRow("deviation over 150 reaches panel 1")
        << QStringList{monthLine(300, 0, 200, 0, 0), monthLine(301, 0, 200, 0, 0), monthLine(302, 0, 200, 0, 0),
                       monthLine(303, 0, 200, 0, 0), monthLine(304, 0, 200, 0, 0), monthLine(305, 0, 200, 0, 0),
                       monthLine(306, 0, 200, 0, 0), monthLine(307, 0, 200, 0, 0), monthLine(308, 0, 200, 0, 0),
                       monthLine(309, 0, 200, 0, 0)}
        << QPoint(2250, 2760) << 1;
    QStringList stereo8, stereo7, rds20, rds19, rds20Then19;
    for (int n = 200; n <= 260; ++n) {
        stereo8 << monthLine(n, 0, 0, 8, 0);
        // 2 twips a sample: a run of low values leaves a visible break.
        const bool low = n >= 225 && n <= 240;
        stereo7 << monthLine(n, 0, 0, low ? 7 : 8, 0);
        rds20 << monthLine(n, 0, 0, 0, 20);
        rds19 << monthLine(n, 0, 0, 0, low ? 19 : 20);
    }
    // 2070 is open between two dashes of the grid line at the same height.
    QTest::newRow("stereo 8 drawn") << stereo8 << QPoint(2055, 7000) << 4;
    QTest::newRow("stereo 7 breaks it") << stereo7 << QPoint(2100, 7000) << -1;
    QTest::newRow("stereo 7 only there") << stereo7 << QPoint(2055, 7000) << 4;
    // Deviation, drawn last in panel 2, over overmodulation and variation.
    QTest::newRow("stereo 7 breaks no other trace") << stereo7 << QPoint(2100, 5960) << 1;
    QTest::newRow("rds 20 drawn") << rds20 << QPoint(2055, 8200) << 2;
    QTest::newRow("rds 19 breaks it") << rds19 << QPoint(2100, 8200) << -1;
    // Where a drawn 7 or 19 would lie.
    QTest::newRow("stereo 7 not drawn") << stereo7 << QPoint(2100, 6900) << -1;
    QTest::newRow("rds 19 not drawn") << rds19 << QPoint(2100, 8100) << -1;
    QStringList variazione, sovramod;
    for (int n = 400; n <= 420; ++n) {
        variazione << monthLine(n, 0, 0, 0, 0, 0, 100);
        sovramod << monthLine(n, 0, 0, 0, 0, 100, 100);
    }
    // Deviation is 0, at the bottom of panel 2, out of the way.
    QTest::newRow("variation green") << variazione << QPoint(2460, 4360) << 2;
    // Overmodulation is drawn after variation, over it.
    QTest::newRow("overmodulation over variation") << sovramod << QPoint(2460, 4360) << 12;
}

void TestCharts::overviewTraces()
{
    QFETCH(QStringList, lines);
    QFETCH(QPoint, point);
    QFETCH(int, colour);
    ChartPage page;
    QVERIFY(DrawOverview(page, MonthSamples(lines), header()));
    const QImage image = page.Pic.image();
    const QRgb actual = image.pixel(twipsPixel(point.x()), twipsPixel(point.y()));
    QCOMPARE(actual, colour < 0 ? White : palette(colour));
}

void TestCharts::overviewFieldStrengthOverflow_data()
{
    QTest::addColumn<int>("campo");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("835 fits") << 835 << true;
    QTest::newRow("836 overflows") << 836 << false;
    // Off the canvas top, but no error.
    QTest::newRow("0 above the page") << 0 << true;
}

void TestCharts::overviewFieldStrengthOverflow()
{
    QFETCH(int, campo);
    QFETCH(bool, drawn);
    ChartPage page;
    const QStringList lines = {monthLine(100, 45, 50, 0, 0), monthLine(101, 45, 50, 0, 0),
                               monthLine(102, campo, 50, 0, 0), monthLine(103, 45, 50, 0, 0)};
    QCOMPARE(DrawOverview(page, MonthSamples(lines), header()), drawn);
    // The trace before the failing sample stays; after a failure there is
    // no frame, grid or header.
    QCOMPARE(at(page, 1840, 1160), palette(1));
    QCOMPARE(at(page, 1640, 1500), drawn ? Black : White);
    QCOMPARE(at(page, 160, 200), drawn ? Black : White);
}

void TestCharts::overviewOfNoSamples()
{
    // Nothing to draw, or traces wholly off the page to the right, to the
    // left, above and below: no trace on the page, the rest drawn.
    for (const QStringList &lines :
         {QStringList{}, QStringList{monthLine(100, 40, 50, 10, 25)},
          QStringList{QString(), QStringLiteral("x"), QStringLiteral("12")},
          QStringList{monthLine(5000, 60, 0, 0, 0), monthLine(5001, 60, 0, 0, 0), monthLine(5002, 70, 0, 0, 0)},
          QStringList{QStringLiteral("-999060"), QStringLiteral("-998060"), QStringLiteral("-997070")},
          QStringList{monthLine(100, 0, 999, 99, 99), monthLine(101, 0, 999, 99, 99)},
          QStringList{monthLine(100, 800, 0, 0, 0), monthLine(101, 800, 0, 0, 0)}}) {
        ChartPage page;
        QVERIFY(DrawOverview(page, MonthSamples(lines), header()));
        // Frames drawn, no trace.
        QCOMPARE(at(page, 1640, 1500), Black);
        QCOMPARE(at(page, 1842, 1360), White);
    }
}

void TestCharts::overviewJoinsNeighboursOnly()
{
    // 100-101 and 150-151 are joined, each a vertical run; 101-150 is not.
    const QStringList lines = {monthLine(100, 40, 0, 0, 0), monthLine(101, 70, 0, 0, 0), monthLine(150, 40, 0, 0, 0),
                               monthLine(151, 70, 0, 0, 0)};
    ChartPage page;
    QVERIFY(DrawOverview(page, MonthSamples(lines), header()));
    const QImage image = page.Pic.image();
    auto bluePixels = [&](int fromX, int toX) {
        int count = 0;
        for (int x = fromX; x <= toX; ++x)
            for (int y = twipsPixel(960); y <= twipsPixel(2160); ++y)
                count += image.pixel(x, y) == palette(1);
        return count;
    };
    QVERIFY(bluePixels(twipsPixel(1840), twipsPixel(1842)) > 60);
    QVERIFY(bluePixels(twipsPixel(1940), twipsPixel(1942)) > 60);
    QCOMPARE(bluePixels(twipsPixel(1842) + 1, twipsPixel(1940) - 1), 0);
}

void TestCharts::sharperOnDenserScreens()
{
    ChartPage page(2.0);
    QVERIFY(DrawOverview(page, {}, header()));
    const QImage image = page.Pic.image();
    QCOMPARE(image.width(), 2 * 754);
    QCOMPARE(image.deviceIndependentSize(), QSizeF(754, 968));
    // The frame at the same place, two device pixels thick.
    const int x = 2 * twipsPixel(1640);
    QCOMPARE(image.pixel(x, 2 * twipsPixel(1500)), Black);
    QCOMPARE(image.pixel(x + 1, 2 * twipsPixel(1500)), Black);
    QCOMPARE(image.pixel(x + 2, 2 * twipsPixel(1500)), White);
}

void TestCharts::modulationDayFrame()
{
    ChartPage page;
    page.iNumMarker = 3;
    DrawModulationDay(page, DaySamples(dayOf(60, 50, 10, 25, 20, 30)), header(), 5);
    QCOMPARE(page.iNumMarker, int16_t(0));
    QCOMPARE(page.Pic.DrawWidth, 1);
    QCOMPARE(page.Pic.ForeColor, QBColor(0));
    QCOMPARE(at(page, 1640, 3000), Black);
    QCOMPARE(at(page, 5000, 5660), Black);
    // 31-twip dashes and gaps from 1640; the last dash starts at 10506.
    for (int y : {760, 5560}) {
        QCOMPARE(at(page, 1650, y), Black);
        QCOMPARE(at(page, 1680, y), White);
        QCOMPARE(at(page, 10520, y), Black);
        QCOMPARE(at(page, 10560, y), White);
    }
    QCOMPARE(at(page, 1650, 7600), palette(12));
    QCOMPARE(at(page, 1650, 9000), palette(10));
    QCOMPARE(at(page, 1610, 8000), palette(12));
    QCOMPARE(at(page, 2012, 5760), Black); // the first hour tick after 0
    // The marker boxes and their captions, the date box with Str's blank.
    QCOMPARE(at(page, 160, 2700), Black);
    QCOMPARE(at(page, 700, 5820), Black);
    QVERIFY(textMatches(page, 160, 2280, 0, QStringLiteral("MKR 1")));
    QVERIFY(textMatches(page, 160, 5100, 0, QStringLiteral("MKR 4")));
    QVERIFY(textMatches(page, 1240, 660, 0, QStringLiteral(" 150")));
    QVERIFY(textMatches(page, 1300, 6900, 0, QStringLiteral("-8")));
    QVERIFY(textMatches(page, 5414, 5720, 0, QStringLiteral(" 10")));
    ChartPage box;
    ClearChart(box);
    LabelBox(box.Pic, 4620, 60, 2200, 1, 0, QStringLiteral(" 5 MARZO 2026"));
    const QRect dateBox(twipsPixel(4620), twipsPixel(60), twipsPixel(2200) + 1, twipsPixel(360) + 1);
    QCOMPARE(page.Pic.image().copy(dateBox), box.Pic.image().copy(dateBox));
}

void TestCharts::modulationDayTraces_data()
{
    QTest::addColumn<QStringList>("day");
    QTest::addColumn<QPoint>("point"); // twips
    QTest::addColumn<int>("colour");   // -1: white

    // Deviation 100 at 2360, overmodulation 50 at 3960, variation 25 at 4760:
    // between two dashes of those grid lines at 10 minutes past 1:00.
    const int x = 1640 + 62 * 6 + 40;
    const QStringList day = dayOf(60, 100, 10, 25, 50, 25);
    QTest::newRow("deviation") << day << QPoint(x, 2360) << 1;
    QTest::newRow("overmodulation") << day << QPoint(x, 3960) << 12;
    QTest::newRow("variation") << day << QPoint(x, 4760) << 2;
    QTest::newRow("stereo") << day << QPoint(x, 7200) << 4;
    QTest::newRow("rds") << day << QPoint(x, 8700) << 2;
    // A filler (field strength 0) breaks every curve on both sides.
    QStringList filler = day;
    filler[7] = dayLine(8, 0, 100, 10, 25, 50, 25);
    QTest::newRow("filler breaks deviation") << filler << QPoint(x + 62, 2360) << -1;
    QTest::newRow("filler breaks stereo") << filler << QPoint(x + 62, 7200) << -1;
    QTest::newRow("before the filler") << filler << QPoint(x - 62, 2360) << 1;
    // Not consecutive: 7 then 9.
    QStringList gap = day;
    gap.removeAt(7);
    QTest::newRow("non-consecutive pair") << gap << QPoint(x + 62, 2360) << -1;
    // A stereo level of 7 breaks the red curve alone.
    QStringList low = day;
    low[7] = dayLine(8, 60, 100, 7, 25, 50, 25);
    QTest::newRow("stereo 7 breaks stereo") << low << QPoint(x + 62, 7200) << -1;
    QTest::newRow("stereo 7 keeps deviation") << low << QPoint(x + 62, 2360) << 1;
    QStringList rds19 = day;
    rds19[7] = dayLine(8, 60, 100, 10, 19, 50, 25);
    QTest::newRow("rds 19 breaks rds") << rds19 << QPoint(x + 62, 8700) << -1;
}

void TestCharts::modulationDayTraces()
{
    QFETCH(QStringList, day);
    QFETCH(QPoint, point);
    QFETCH(int, colour);
    ChartPage page;
    DrawModulationDay(page, DaySamples(day), header(), 5);
    QCOMPARE(at(page, point.x(), point.y()), colour < 0 ? White : palette(colour));
}

void TestCharts::fieldDayFrameAndSelectedDay_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::newRow("day 1") << 1 << 1640 << 1928;
    QTest::newRow("day 31") << 31 << 10280 << 10568;
}

void TestCharts::fieldDayFrameAndSelectedDay()
{
    QFETCH(int, day);
    QFETCH(int, left);
    QFETCH(int, right);
    ChartPage page;
    DrawFieldDay(page, {}, DaySamples(dayOf(60, 50, 10, 25)), header(), int16_t(day));
    // The day's column outlined from 530 to 2690.
    QCOMPARE(at(page, left, 2600), Black);
    QCOMPARE(at(page, right, 2600), Black);
    QCOMPARE(at(page, (left + right) / 2, 530), Black);
    QCOMPARE(at(page, (left + right) / 2, 2690), Black);
    QCOMPARE(at(page, (left + right) / 2, 2620), White);
    // The panels' frames; the middle time axis runs on to 10630.
    QCOMPARE(at(page, 1640, 1500), Black);
    QCOMPARE(at(page, 1640, 5000), Black);
    QCOMPARE(at(page, 10620, 7620), Black);
    QCOMPARE(at(page, 10630, 5960), Black); // the middle grid's last dash
    QCOMPARE(at(page, 10506, 560), Black);  // the upper grid's last dash...
    QCOMPARE(at(page, 10630, 560), White);  // ...ends there
    QCOMPARE(at(page, 1000, 1360), palette(10));
    QVERIFY(textMatches(page, 160, 3640, 1, QStringLiteral("GIORNO ") + Str(day)));
    QVERIFY(textMatches(page, 250, 1190, 0, QStringLiteral("CAMPO OK")));
    QVERIFY(textMatches(page, 160, 4190, 0, QStringLiteral("MKR 1")));
    QVERIFY(textMatches(page, 1340, 3460, 0, QStringLiteral("-30")));
    QVERIFY(textMatches(page, 3624, 7820, 0, QStringLiteral("5")));
}

void TestCharts::fieldDayTraces_data()
{
    QTest::addColumn<QStringList>("month");
    QTest::addColumn<QStringList>("day");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("colour");

    // Magnitude 70 at 3560 + 80 * 40 = 6760, field-OK 45 at 4760, both in
    // a gap of the grid lines there.
    QStringList day;
    for (int n = 1; n <= 145; ++n)
        day << dayLine(n, 70, 0, 0, 0, 0, 0, 'U', 45);
    const int x = 1640 + 62 * 6 + 40;
    QTest::newRow("day curve") << QStringList{} << day << QPoint(x, 6760) << 1;
    QTest::newRow("field-OK curve") << QStringList{} << day << QPoint(x, 4760) << 10;
    // Magnitude 30 reduces to 0: a break on both sides.
    QStringList thirty = day;
    thirty[7] = dayLine(8, 30, 0, 0, 0, 0, 0, 'U', 45);
    QTest::newRow("magnitude 30 breaks") << QStringList{} << thirty << QPoint(x + 62, 6760) << -1;
    // Field-OK only between two samples flagged exactly "U".
    QStringList lower = day;
    lower[7] = dayLine(8, 70, 0, 0, 0, 0, 0, 'u', 45);
    QTest::newRow("flag u breaks field-OK") << QStringList{} << lower << QPoint(x + 62, 4760) << -1;
    QTest::newRow("flag u keeps the day curve") << QStringList{} << lower << QPoint(x + 62, 6760) << 1;
    // Beyond the 16-bit scale (396 on a day line): no measurement, both
    // curves break on both sides, the field-OK one too.
    QStringList huge = day;
    huge[7] = dayLine(8, 500, 0, 0, 0, 0, 0, 'U', 45);
    QTest::newRow("magnitude 500 breaks") << QStringList{} << huge << QPoint(x + 62, 6760) << -1;
    QTest::newRow("magnitude 500 breaks field-OK") << QStringList{} << huge << QPoint(x + 62, 4760) << -1;
    QTest::newRow("before magnitude 500") << QStringList{} << huge << QPoint(x - 62, 4760) << 10;
    QStringList gap = day;
    gap.removeAt(7);
    QTest::newRow("non-consecutive pair") << QStringList{} << gap << QPoint(x + 62, 6760) << -1;
    // The month: samples 100..200 at magnitude 60 (y 1760), field-OK 55 (1560).
    QStringList month;
    for (int n = 100; n <= 200; ++n)
        month << MonthLine(n, {60, 0, 0, 0, 'U', 0, 0, 55});
    QTest::newRow("month curve") << month << day << QPoint(1640 + 2 * 150, 1760) << 1;
    QTest::newRow("month field-OK") << month << day << QPoint(1640 + 2 * 150, 1560) << 10;
    // A month magnitude of 836 is no measurement: no segment touches it.
    QStringList hugeMonth = month;
    for (int n = 140; n <= 160; ++n)
        hugeMonth[n - 100] = MonthLine(n, {836, 0, 0, 0, 'U', 0, 0, 55});
    QTest::newRow("month 836 not drawn") << hugeMonth << day << QPoint(1640 + 2 * 150, 1560) << -1;
    // Field-OK joins two flagged month samples only.
    QStringList unflagged = month;
    for (int n = 145; n <= 155; n += 2)
        unflagged[n - 100] = MonthLine(n, {60, 0, 0, 0, 'N', 0, 0, 55});
    QTest::newRow("month field-OK needs both flags") << unflagged << day << QPoint(1640 + 2 * 150, 1560) << -1;
    QTest::newRow("month 836 breaks nothing else") << hugeMonth << day << QPoint(1640 + 2 * 120, 1760) << 1;
    // A month sample of field strength 0 does not break the month curve: it
    // shoots up off the page there.
    QStringList zero = month;
    zero[50] = MonthLine(150, {0, 0, 0, 0, 'U', 0, 0, 55});
    QTest::newRow("month 0 drawn through") << zero << day << QPoint(1640 + 2 * 150, 1200) << 1;
}

void TestCharts::fieldDayTraces()
{
    QFETCH(QStringList, month);
    QFETCH(QStringList, day);
    QFETCH(QPoint, point);
    QFETCH(int, colour);
    ChartPage page;
    DrawFieldDay(page, MonthSamples(month), DaySamples(day), header(), 3);
    QCOMPARE(at(page, point.x(), point.y()), colour < 0 ? White : palette(colour));
    // A sample of no measurement has no segment reaching it, at any height.
    if (QTest::currentDataTag() == QByteArray("magnitude 30 breaks")) {
        const QImage image = page.Pic.image();
        for (int x = twipsPixel(1640 + 62 * 6) + 1; x < twipsPixel(1640 + 62 * 8); ++x)
            for (int y = twipsPixel(3560); y < twipsPixel(7560); ++y)
                QVERIFY(image.pixel(x, y) != palette(1));
    }
}

void TestCharts::dayChartLegends_data()
{
    QTest::addColumn<int>("chart"); // 2 field strength, 3 modulation
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("width"); // a caption centred in a box this wide; 0: a text at the point
    QTest::addColumn<int>("bold");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("field title") << 2 << QPoint(160, 680) << 0 << 1 << 0 << "CAMPO dBm";
    QTest::newRow("field-OK caption") << 2 << QPoint(250, 1190) << 0 << 0 << 0 << "CAMPO OK";
    QTest::newRow("field-OK box") << 2 << QPoint(160, 1460) << 1000 << 0 << 0 << "-55";
    QTest::newRow("variation caption") << 2 << QPoint(160, 1980) << 0 << 0 << 0 << "% VAR";
    QTest::newRow("variation box") << 2 << QPoint(160, 2160) << 1000 << 0 << 0 << "%";
    QTest::newRow("day title") << 2 << QPoint(160, 3440) << 0 << 1 << 0 << "CAMPO dBm";
    QTest::newRow("day number") << 2 << QPoint(160, 3640) << 0 << 1 << 0 << "GIORNO  3";
    for (int k = 0; k < 4; ++k)
        QTest::addRow("field MKR %d", k + 1) << 2 << QPoint(160, 4190 + 800 * k) << 0 << 0 << 0
                                             << QStringLiteral("MKR %1").arg(k + 1);
    QTest::newRow("deviation") << 3 << QPoint(160, 580) << 0 << 0 << 0 << "DEV. KHz";
    // Two lines 120 twips apart, so close that they touch.
    QTest::newRow("overmodulation") << 3 << QPoint(160, 860) << 0 << 0 << 0 << "Percentuale\nsovramodulaz.";
    QTest::newRow("modulation variation") << 3 << QPoint(160, 1630) << 0 << 0 << 0 << "% VAR";
    for (int k = 0; k < 4; ++k)
        QTest::addRow("modulation MKR %d", k + 1) << 3 << QPoint(160, 2280 + 940 * k) << 0 << 0 << 0
                                                  << QStringLiteral("MKR %1").arg(k + 1);
    QTest::newRow("stereo") << 3 << QPoint(160, 7300) << 0 << 1 << 12 << "Stereo dBc";
    QTest::newRow("rds") << 3 << QPoint(160, 9500) << 0 << 1 << 10 << "RDS dBc";
}

// Every text of the legend column, in its place, weight and colour.
void TestCharts::dayChartLegends()
{
    QFETCH(int, chart);
    QFETCH(QPoint, at);
    QFETCH(int, width);
    QFETCH(int, bold);
    QFETCH(int, colour);
    QFETCH(QString, text);
    ChartPage page;
    if (chart == 2)
        DrawFieldDay(page, {}, DaySamples(dayOf(60, 50, 10, 25)), header(), 3);
    else
        DrawModulationDay(page, DaySamples(dayOf(60, 50, 10, 25)), header(), 3);
    ChartPage reference;
    ClearChart(reference);
    reference.Pic.ForeColor = QBColor(colour);
    QRect area;
    if (width > 0) {
        LabelBox(reference.Pic, at.x(), at.y(), width, int16_t(bold), 0, text);
        area = QRect(twipsPixel(at.x()), twipsPixel(at.y()), twipsPixel(width) + 1, twipsPixel(360) + 1);
    } else {
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            PrintAt(reference.Pic, at.x(), at.y() + 120 * i, int16_t(bold), lines[i]);
            reference.Pic.FontBold = bold == 1;
            area |= QRect(twipsPixel(at.x()), twipsPixel(at.y() + 120 * i),
                          twipsPixel(reference.Pic.TextWidth(lines[i])) + 1,
                          QFontMetrics(reference.Pic.font()).ascent() + 1);
        }
    }
    QCOMPARE(page.Pic.image().copy(area), reference.Pic.image().copy(area));
}

void TestCharts::dayChartsOfTooFewLines()
{
    // One day line: the blank page, or only the month curves.
    const QStringList one = {dayLine(1, 60, 50, 10, 25)};
    ChartPage page;
    DrawModulationDay(page, DaySamples(one), header(), 5);
    QCOMPARE(page.Pic.image().copy(0, 0, 752, 968), BlankPage().convertToFormat(QImage::Format_RGB32));
    QStringList month;
    for (int n = 100; n <= 200; ++n)
        month << MonthLine(n, {60, 0, 0, 0, 'N', 0, 0, 55});
    DrawFieldDay(page, MonthSamples(month), DaySamples(one), header(), 5);
    QCOMPARE(at(page, 1640 + 2 * 150, 1760), palette(1));
    QCOMPARE(at(page, 1640, 1500), White);
    // Lines too short or not numeric draw nothing wrong and stop nothing.
    DrawFieldDay(page, MonthSamples({QString(), QStringLiteral("x")}),
                 DaySamples({QString(), QStringLiteral("abc"), QStringLiteral("9")}),
                 header(), 5);
    DrawModulationDay(page, DaySamples({QString(), QStringLiteral("abc"), QStringLiteral("999999999")}), header(), 5);
    QCOMPARE(at(page, 1640, 3000), Black);
}

void TestCharts::redrawsKeepTheRecordingTheSizeOfThePage()
{
    // Traces off the page too (a month magnitude of 0 runs above the top).
    QStringList month;
    for (int n = 100; n <= 400; ++n)
        month << monthLine(n, n % 7 ? 60 : 0, 50, 10, 25);
    const QStringList day = dayOf(60, 50, 10, 25);
    ChartPage page;
    DrawOverview(page, MonthSamples(month), header());
    DrawFieldDay(page, MonthSamples(month), DaySamples(day), header(), 3);
    const size_t once = page.Pic.recording().size();
    for (int redraw = 0; redraw < 20; ++redraw) {
        DrawOverview(page, MonthSamples(month), header());
        DrawFieldDay(page, MonthSamples(month), DaySamples(day), header(), 3);
    }
    QCOMPARE(page.Pic.recording().size(), once);
}

void TestCharts::areasUnderThePointer_data()
{
    QTest::addColumn<int>("chart"); // 1 overview, 2 field strength, 3 modulation
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("overview top edge") << 1 << 5000.0 << 560.0 << false;
    QTest::newRow("overview field bottom") << 1 << 5000.0 << 2559.0 << true;
    QTest::newRow("overview field bottom edge") << 1 << 5000.0 << 2560.0 << false;
    QTest::newRow("overview deviation top edge") << 1 << 5000.0 << 3560.0 << false;
    QTest::newRow("overview deviation bottom edge") << 1 << 5000.0 << 5960.0 << false;
    QTest::newRow("overview deviation bottom") << 1 << 5000.0 << 5959.0 << true;
    QTest::newRow("field left edge") << 2 << 1630.0 << 5000.0 << false;
    QTest::newRow("field left") << 2 << 1631.0 << 5000.0 << true;
    QTest::newRow("field right edge") << 2 << 10640.0 << 5000.0 << false;
    QTest::newRow("field top edge") << 2 << 5000.0 << 3540.0 << false;
    QTest::newRow("field top") << 2 << 5000.0 << 3541.0 << true;
    QTest::newRow("field bottom edge") << 2 << 5000.0 << 7580.0 << false;
    QTest::newRow("field bottom") << 2 << 5000.0 << 7579.0 << true;
    QTest::newRow("modulation left edge") << 3 << 1640.0 << 3000.0 << false;
    QTest::newRow("modulation right edge") << 3 << 10568.0 << 3000.0 << false;
    QTest::newRow("modulation top edge") << 3 << 5000.0 << 560.0 << false;
    QTest::newRow("modulation bottom edge") << 3 << 5000.0 << 5760.0 << false;
    QTest::newRow("modulation bottom") << 3 << 5000.0 << 5759.0 << true;
}

void TestCharts::areasUnderThePointer()
{
    QFETCH(int, chart);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, inside);
    const bool actual = chart == 1 ? InsideOverviewPanels(x, y) : chart == 2 ? InsideFieldDay(x, y) : InsideModulationDay(x, y);
    QCOMPARE(actual, inside);
}

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
