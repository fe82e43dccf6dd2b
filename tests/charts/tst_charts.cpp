// The canvas, its primitives and the month overview, checked on rendered
// pixels at the twips positions that matter.

#include "charts/chartpage.h"
#include "charts/overview.h"

#include <QTest>

using namespace charts;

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

// A month data line: sample number, then the fields the overview reads.
QString monthLine(int n, int campo, int dev, int stereo, int rds, int sovramod = 0, int variazione = 0)
{
    return QString::asprintf("%04d%03d%03d%02d%02dU000000%03d%03d0000005500", n, campo, dev, stereo, rds, sovramod,
                             variazione);
}

// The text as PrintAt puts it on a blank canvas, compared over its whole box:
// right characters, right blanks, right place.
bool textMatches(ChartPage &page, double x, double y, int16_t bold, const QString &text)
{
    ChartPage reference;
    ClearChart(reference);
    PrintAt(reference.Pic, x, y, bold, text);
    reference.Pic.FontBold = bold == 1;
    const int width = twipsPixel(reference.Pic.TextWidth(text)) + 1;
    const int height = QFontMetrics(reference.Pic.font()).height();
    const QRect box(twipsPixel(x), twipsPixel(y), width, height);
    const QImage expected = reference.Pic.image().copy(box);
    const QImage actual = page.Pic.image().copy(box);
    return expected.convertToFormat(QImage::Format_RGB32) == actual.convertToFormat(QImage::Format_RGB32);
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
    void labelBoxCentresItsCaption();
    void overviewFramesGridsAndTexts();
    void overviewTraces_data();
    void overviewTraces();
    void overviewFieldStrengthOverflow_data();
    void overviewFieldStrengthOverflow();
    void overviewOfNoSamples();
    void overviewJoinsNeighboursOnly();
    void sharperOnDenserScreens();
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
    QVERIFY(DrawOverview(page, lines, header()));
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
    QCOMPARE(DrawOverview(page, lines, header()), drawn);
    // The trace before the failing sample stays; after a failure there is
    // no frame, grid or header.
    QCOMPARE(at(page, 1840, 1160), palette(1));
    QCOMPARE(at(page, 1640, 1500), drawn ? Black : White);
    QCOMPARE(at(page, 160, 200), drawn ? Black : White);
}

void TestCharts::overviewOfNoSamples()
{
    for (const QStringList &lines : {QStringList{}, QStringList{monthLine(100, 40, 50, 10, 25)},
                                     QStringList{QString(), QStringLiteral("x"), QStringLiteral("12")}}) {
        ChartPage page;
        QVERIFY(DrawOverview(page, lines, header()));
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
    QVERIFY(DrawOverview(page, lines, header()));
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

QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
