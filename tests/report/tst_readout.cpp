// The report logic under the pointer and the buttons: the cursor readout, the
// click that fixes markers or opens a day chart, export and print.

#include "basic/vbtext.h"
#include "charts/geometry.h"
#include "desktop/globals.h"
#include "report/chartswitch.h"
#include "report/cursorreadout.h"
#include "report/export.h"
#include "report/recordmodel.h"
#include "support/canvastext.h"
#include "support/programfixture.h"
#include "support/recordlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTest>

using namespace report;
using charts::ChartPage;
using charts::twipsPixel;

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

QString dayLine(int n, int campo, int dev = 50, char flag = 'N', int livello = 0)
{
    return DayLine(n, {campo, dev, 10, 25, flag, 12, 34, livello});
}

// A record of one day (day 1) whose samples carry their own number as field
// strength magnitude beyond 40, so each reading tells which sample it came from.
QStringList recordLines()
{
    QStringList lines = {QStringLiteral("ZOKFM-GRF 55Stazione"), QStringLiteral("PR:ZK1 Monte"),
                         QStringLiteral("ANNO: 2026")};
    for (int n = 1; n <= 145; ++n)
        lines << MonthLine(n, {40 + n % 40, n % 100, 10, 25, n % 2 ? 'U' : 'N', 12, 34, 55});
    lines << QStringLiteral("}");
    return lines;
}

QRgb at(ChartPage &page, double x, double y)
{
    return page.Pic.image().pixel(twipsPixel(x), twipsPixel(y)) | 0xFF000000u;
}

struct Chart {
    ReportState state;
    ChartPage page;
    QStringList day; // day lines, numbered within the day

    // The model's day made of the day lines, each its own record line.
    void setDay()
    {
        RecordModel &model = state.model;
        model.lines.clear();
        model.dayLines.clear();
        for (const QString &line : std::as_const(day)) {
            model.dayLines.push_back(model.lines.size());
            model.lines << u'0' + line;
        }
        model.day = DaySamples(day);
        IndexDayList(model);
    }
};

} // namespace

class TestReadout : public QObject {
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    void cleanup() { m_program.reset(); }

    void overviewDayUnderThePointer_data();
    void overviewDayUnderThePointer();
    void fieldReadout_data();
    void fieldReadout();
    void fieldOkTextAndFourMarkers();
    void fillerSampleLeaves();
    void modulationReadout();
    void duplicatedSampleNumbersDoNotShiftReadings();
    void readoutLeavesNoTrace_data();
    void readoutLeavesNoTrace();
    void readoutKeepsAFixedMarker_data();
    void readoutKeepsAFixedMarker();
    void clickBands_data();
    void clickBands();
    void fiveClicksOnADayChart();
    void modulationClicksStampCursorLines();
    void releaseFarBeyondTheCanvas();

    void exportNames_data();
    void exportNames();
    void exportWritesTheCanvas();
    void exportAsksBeforeReplacing();
    void exportNameLengthBound_data();
    void exportNameLengthBound();
    void exportFailureKeepsTheOldFile();
    void printToPdf();
    void printedPageIsDrawnAgainSharp();

private:
    std::unique_ptr<ProgramFixture> m_program;
};

void TestReadout::overviewDayUnderThePointer_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("day"); // empty: outside
    QTest::newRow("left edge") << 1640.0 << 1000.0 << "";
    QTest::newRow("just inside") << 1641.0 << 1000.0 << "1";
    QTest::newRow("last day") << 10567.0 << 1000.0 << "31";
    QTest::newRow("right edge") << 10568.0 << 1000.0 << "";
    QTest::newRow("top edge") << 5000.0 << 560.0 << "";
    QTest::newRow("between the panels") << 5000.0 << 3000.0 << "";
    QTest::newRow("deviation panel") << 1929.0 << 5959.0 << "2";
    QTest::newRow("level panel") << 5000.0 << 8000.0 << "";
}

void TestReadout::overviewDayUnderThePointer()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, day);
    Chart c;
    c.state.iGrafico = report::ChartKind::Overview;
    Pic_MouseMove(c.state, c.page, 5000, 1000);
    const std::optional<PointerShape> shape = Pic_MouseMove(c.state, c.page, x, y);
    const auto &label = c.page.overlay.lblDay;
    QCOMPARE(label.Visible, !day.isEmpty());
    QCOMPARE(label.Caption, day);
    QCOMPARE(shape, day.isEmpty() ? PointerShape::Default : PointerShape::SizeAll);
    if (!day.isEmpty())
        QCOMPARE(label.position, QPointF(x - 230, y - 450));
}

void TestReadout::fieldReadout_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("magnitude");
    QTest::addColumn<QString>("text"); // empty: leave steps
    QTest::addColumn<double>("tipY");
    QTest::newRow("x 1650 is 00:00") << 1650.0 << 60 << " 00:00 ;  - 60" << 3560.0 + 30 * 80;
    QTest::newRow("half to even down") << 1640 + 2.5 * 62 << 60 << " 00:20 ;  - 60" << 5960.0;
    QTest::newRow("half to even up") << 1640 + 3.5 * 62 << 60 << " 00:40 ;  - 60" << 5960.0;
    QTest::newRow("12:30") << 1640.0 + 75 * 62 << 85 << " 12:30 ;  - 85" << 3560.0 + 55 * 80;
    QTest::newRow("magnitude 30") << 1640.0 + 10 * 62 << 30 << " 01:40 ;  - 30" << 3560.0;
    QTest::newRow("magnitude 80") << 1640.0 + 10 * 62 << 80 << " 01:40 ;  - 80" << 7560.0;
    QTest::newRow("24:00") << 1640.0 + 144 * 62 << 60 << " 24:00 ;  - 60" << 5960.0;
    QTest::newRow("past the end") << 10635.0 << 60 << "" << 0.0;
    QTest::newRow("outside") << 1630.0 << 60 << "" << 0.0;
    // Beyond 16 bits below the scale: no data rather than a stop.
    QTest::newRow("magnitude 999") << 1640.0 + 10 * 62 << 999 << "" << 0.0;
}

void TestReadout::fieldReadout()
{
    QFETCH(double, x);
    QFETCH(int, magnitude);
    QFETCH(QString, text);
    QFETCH(double, tipY);
    Chart c;
    c.state.iGrafico = report::ChartKind::FieldDay;
    for (int n = 1; n <= 145; ++n)
        c.day << dayLine(n, magnitude);
    c.setDay();
    charts::ClearChart(c.page);
    c.page.iNumMarker = 1;
    // Something written in the box before: the readout clears it.
    charts::PrintAt(c.page.Pic, 200, 4460 + 800, 0, QStringLiteral("XXXXXXXX"));

    const std::optional<PointerShape> shape = Pic_MouseMove(c.state, c.page, x, 5000);
    const auto &t = c.page.overlay.Line1;
    QCOMPARE(t[0].Visible, !text.isEmpty());
    if (text.isEmpty()) {
        QCOMPARE(shape, PointerShape::Default);
        QCOMPARE(at(c.page, 300, 4500 + 800), White);
        return;
    }
    QVERIFY(!shape);
    QCOMPARE(t[0].line, QLineF(x - 180, tipY - 260, x, tipY));
    QCOMPARE(t[1].line, QLineF(x, tipY, x + 180, tipY - 260));
    QCOMPARE(t[2].line, QLineF(x - 180, tipY - 260, x + 180, tipY - 260));
    // Written in box 1, with its blanks.
    QVERIFY(printedAt(c.page, 190, 4460 + 800, text));
}

void TestReadout::fieldOkTextAndFourMarkers()
{
    Chart c;
    c.state.iGrafico = report::ChartKind::FieldDay;
    for (int n = 1; n <= 145; ++n)
        c.day << dayLine(n, 60, 50, 'U', 55);
    c.setDay();
    charts::ClearChart(c.page);
    c.page.iNumMarker = 4;
    Pic_MouseMove(c.state, c.page, 3000, 5000);
    // The field-OK text also with four markers; no triangle, no readout.
    QVERIFY(printedAt(c.page, 160, 3880, QStringLiteral("CAMPO OK: -55")));
    QVERIFY(!c.page.overlay.Line1[0].Visible);
    // A flagged sample without data: the text still, then the leave steps,
    // which leave it standing.
    c.page.iNumMarker = 0;
    c.day[30] = dayLine(31, 0, 50, 'U', 48);
    c.setDay();
    Pic_MouseMove(c.state, c.page, 1640 + 30 * 62, 5000);
    QVERIFY(printedAt(c.page, 160, 3880, QStringLiteral("CAMPO OK: -48")));
    QVERIFY(!c.page.overlay.Line1[0].Visible);
    Pic_MouseMove(c.state, c.page, 1000, 5000);
    QVERIFY(printedAt(c.page, 160, 3880, QStringLiteral("CAMPO OK: -48")));
    // The next sample is not flagged: the area is cleared.
    c.day[22] = dayLine(23, 60, 50, 'u', 55);
    c.setDay();
    Pic_MouseMove(c.state, c.page, 1640 + 22 * 62, 5000);
    for (int x = twipsPixel(160); x <= twipsPixel(1320); ++x)
        QCOMPARE(c.page.Pic.image().pixel(x, twipsPixel(3950)) | 0xFF000000u, White);
}

void TestReadout::fillerSampleLeaves()
{
    Chart c;
    c.state.iGrafico = report::ChartKind::FieldDay;
    for (int n = 1; n <= 145; ++n)
        c.day << (n == 11 ? DayLine(n, {0, 0, 0, 0, '0', 0, 0, 0}) : dayLine(n, 60));
    c.setDay();
    charts::ClearChart(c.page);
    Pic_MouseMove(c.state, c.page, 1640 + 9 * 62, 5000);
    QVERIFY(c.page.overlay.Line1[0].Visible);
    QVERIFY(printedAt(c.page, 190, 4460, QStringLiteral(" 01:30 ;  - 60")));
    Pic_MouseMove(c.state, c.page, 1640 + 10 * 62, 5000);
    QVERIFY(!c.page.overlay.Line1[0].Visible);
    QCOMPARE(at(c.page, 400, 4500), White);
}

void TestReadout::modulationReadout()
{
    Chart c;
    c.state.iGrafico = report::ChartKind::ModulationDay;
    for (int n = 1; n <= 145; ++n)
        c.day << dayLine(n, 60, n == 76 ? 75 : 50);
    c.setDay();
    charts::ClearChart(c.page);
    c.page.iNumMarker = 2;
    const double x = 1640 + 75 * 62;
    QVERIFY(!Pic_MouseMove(c.state, c.page, x, 3000));
    const charts::Overlay &o = c.page.overlay;
    QVERIFY(o.line_sect.Visible && o.line_sect2.Visible);
    QCOMPARE(o.line_sect.line, QLineF(x, 760, x, 5560));
    QCOMPARE(o.line_sect2.line, QLineF(x, 6930, x, 10000));
    QCOMPARE(o.Line1[0].line, QLineF(x - 180, 500, x, 760));
    QCOMPARE(o.Line1[2].line, QLineF(x - 180, 500, x + 180, 500));
    QVERIFY(printedAt(c.page, 820, 2490 + 940 * 2, QStringLiteral("012")));
    QVERIFY(printedAt(c.page, 190, 2660 + 940 * 2, QStringLiteral(" 12:30 ;  075")));
    QVERIFY(printedAt(c.page, 820, 2820 + 940 * 2, QStringLiteral("034")));
    QVERIFY(!Pic_MouseMove(c.state, c.page, 1640 + 144 * 62 - 1, 3000));
    QVERIFY(printedAt(c.page, 190, 2660 + 940 * 2, QStringLiteral(" 24:00 ;  050")));
    // Outside: everything hidden, the box cleared, the default pointer.
    QCOMPARE(Pic_MouseMove(c.state, c.page, x, 5760), PointerShape::Default);
    QVERIFY(!o.line_sect.Visible && !o.line_sect2.Visible && !o.Line1[1].Visible);
    QCOMPARE(at(c.page, 300, 2700 + 940 * 2), White);
}

void TestReadout::duplicatedSampleNumbersDoNotShiftReadings()
{
    Chart c;
    c.state.iGrafico = report::ChartKind::FieldDay;
    QStringList &day = c.day;
    for (int n = 1; n <= 145; ++n)
        day << dayLine(n, 40 + n % 40);
    // Sample 3 twice: every later position holds the sample before.
    day.insert(3, dayLine(3, 99));
    c.setDay();
    charts::ClearChart(c.page);
    Pic_MouseMove(c.state, c.page, 1640 + 75 * 62, 5000);
    QVERIFY(printedAt(c.page, 190, 4460, QStringLiteral(" 12:30 ;  - ") + QString::number(40 + 76 % 40)));
    // The repeated number reads its first line.
    Pic_MouseMove(c.state, c.page, 1640 + 2 * 62, 5000);
    QVERIFY(printedAt(c.page, 190, 4460, QStringLiteral(" 00:20 ;  - ") + QString::number(40 + 3)));
    // A sample missing from the list altogether: no reading.
    day.removeAt(50);
    c.setDay();
    Pic_MouseMove(c.state, c.page, 1640 + 49 * 62, 5000);
    QVERIFY(!c.page.overlay.Line1[0].Visible);
}

void TestReadout::readoutLeavesNoTrace_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("odd"); // stands in for the raw fields of every fifth sample
    QTest::addColumn<QString>("deviation"); // and for its deviation; empty: digits
    for (int chart : {2, 3})
        for (qreal ratio : {1.0, 2.0})
            for (const char *odd : {"", "WWW", "WgW"})
                QTest::addRow("%s x%g %s", chart == 2 ? "field" : "modulation", ratio, *odd ? odd : "digits")
                    << chart << ratio << QString::fromLatin1(odd) << QString();
    // The middle text runs past its box, its descender into the cell of the
    // text below, which must be taken back first.
    for (qreal ratio : {1.0, 2.0})
        QTest::addRow("modulation x%g WWW, deviation WWg", ratio) << 3 << ratio << QStringLiteral("WWW")
                                                                  << QStringLiteral("WWg");
}

// Whatever the pointer did before, the page shows just what one move to the
// last place shows on a freshly drawn chart: no pixel of an earlier reading
// stays, every frame is whole, and the printed page agrees.
void TestReadout::readoutLeavesNoTrace()
{
    QFETCH(int, chart);
    QFETCH(qreal, ratio);
    QFETCH(QString, odd);
    QFETCH(QString, deviation);
    // Magnitudes from 60 up to 139, with and without a field-OK level.
    QStringList List3 = {QStringLiteral("ZOKFM-GRF 55Sito"), QStringLiteral("PR:ZK1 Monte"),
                         QStringLiteral("ANNO: 2026")};
    for (int n = 1; n <= 145; ++n) {
        QString line = MonthLine(n, {60 + n % 80, 40 + n % 60, 10, 25, n % 3 ? 'U' : 'N', n % 100, 100 - n % 100,
                                     40 + n % 50});
        if (!odd.isEmpty() && n % 5 == 0) {
            line = WithField(line, record::Field::Sovramod, odd);
            line = WithField(line, record::Field::Variazione, odd);
            line = WithField(line, record::Field::LivelloCampoOK, odd);
        }
        if (!deviation.isEmpty() && n % 5 == 0)
            line = WithField(line, record::Field::Deviazione, deviation);
        List3 << line;
    }
    const auto x = [](int sample) { return 1640 + sample * 62.0; };
    const double y = chart == 2 ? 5000 : 3000;
    const auto open = [&](ReportState &state, ChartPage &page) {
        state.iGiorno = 1;
        state.iGrafico = report::ChartKind(chart);
        if (chart == 2)
            ShowFieldDay(state, page, List3);
        else
            ShowModulationDay(state, page, List3);
    };
    const auto click = [&](ReportState &state, ChartPage &page, int sample) {
        Pic_MouseMove(state, page, x(sample), y);
        Pic_MouseUp(state, y);
        Pic_Click(state, page, List3);
    };

    ReportState swept;
    ChartPage sweptPage(ratio);
    open(swept, sweptPage);
    for (int round = 0; round < 2; ++round) {
        for (int sample = 0; sample <= 144; ++sample)
            Pic_MouseMove(swept, sweptPage, x(sample), y);
        Pic_MouseMove(swept, sweptPage, 1000, y);
        for (int sample = 144; sample >= 0; sample -= 7)
            Pic_MouseMove(swept, sweptPage, x(sample), y);
        click(swept, sweptPage, 40 + round);
    }
    for (int sample = 0; sample <= 144; sample += 3)
        Pic_MouseMove(swept, sweptPage, x(sample), y);
    Pic_MouseMove(swept, sweptPage, x(95), y);

    ReportState fresh;
    ChartPage freshPage(ratio);
    open(fresh, freshPage);
    click(fresh, freshPage, 40);
    click(fresh, freshPage, 41);
    Pic_MouseMove(fresh, freshPage, x(95), y);

    QCOMPARE(sweptPage.Pic.image(), freshPage.Pic.image());
    // Only what is on show is kept to be taken back.
    QVERIFY(sweptPage.readout.fieldOk.size() <= 1 && sweptPage.readout.box.size() <= 3);
    const auto printed = [](const ChartPage &page) {
        QImage image(charts::CanvasWidthTwips / 5, charts::CanvasHeightTwips / 5, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.2, 0.2);
        page.Pic.Replay(painter);
        return image;
    };
    QCOMPARE(printed(sweptPage), printed(freshPage));
}

void TestReadout::readoutKeepsAFixedMarker_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("level");
    for (qreal ratio : {1.0, 2.0, 3.0, 4.0})
        for (const QString &level : {QStringLiteral("WW"), QStringLiteral("@@"), QStringLiteral("\u2030\u2030")})
            QTest::addRow("x%g %s", ratio, qPrintable(level)) << ratio << level;
}

// A field-OK text that runs past its area is taken back on the next move,
// but not over a marker fixed on it since.
void TestReadout::readoutKeepsAFixedMarker()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, level);
    QStringList List3 = {QStringLiteral("ZOKFM-GRF 55Sito"), QStringLiteral("PR:ZK1 Monte"),
                         QStringLiteral("ANNO: 2026")};
    for (int n = 1; n <= 145; ++n) {
        // Magnitude 38 puts the triangle's top edge at 3940, through the text.
        QString line = MonthLine(n, {38, 50, 10, 25, 'U', 12, 34, 55});
        if (n == 1)
            line = WithField(line, record::Field::LivelloCampoOK, level);
        List3 << line;
    }
    struct {
        ReportState state;
        ChartPage page;
    } c{{}, ChartPage(ratio)};
    c.state.iGiorno = 1;
    c.state.iGrafico = report::ChartKind::FieldDay;
    ShowFieldDay(c.state, c.page, List3);
    Pic_MouseMove(c.state, c.page, 1641, 5000);
    const QImage before = c.page.Pic.image().copy();
    Pic_MouseUp(c.state, 5000);
    Pic_Click(c.state, c.page, List3);
    const QImage stamped = c.page.Pic.image().copy();
    Pic_MouseMove(c.state, c.page, 1640 + 60 * 62, 5000);
    const QImage after = c.page.Pic.image();
    // Every pixel the click drew, outside the areas the readout clears.
    const auto device = [ratio](double twips) { return int(std::lround(twipsPixel(twips) * ratio)); };
    const QRect fieldOk(QPoint(device(160), device(3880)), QPoint(device(1320) + int(ratio) - 1,
                                                                   device(4060) + int(ratio) - 1));
    int checked = 0;
    for (int y = 0; y < stamped.height(); ++y)
        for (int x = 0; x < stamped.width(); ++x)
            if (stamped.pixel(x, y) != before.pixel(x, y) && !fieldOk.contains(x, y) && x > device(1200)) {
                QCOMPARE(after.pixel(x, y), stamped.pixel(x, y));
                ++checked;
            }
    QVERIFY(checked > 20);
}

void TestReadout::clickBands_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("mode");
    QTest::newRow("2660 field strength") << 2660 << 2;
    QTest::newRow("560 field strength") << 560 << 2;
    QTest::newRow("2661 nothing") << 2661 << -1;
    QTest::newRow("3560 deviation") << 3560 << 3;
    QTest::newRow("5960 deviation") << 5960 << 3;
    QTest::newRow("5961 nothing") << 5961 << -1;
}

void TestReadout::clickBands()
{
    QFETCH(int, y);
    QFETCH(int, mode);
    Chart c;
    const QStringList List3 = recordLines();
    c.state.sRecord = QStringLiteral("ZK1");
    c.state.iGrafico = report::ChartKind::Overview;
    Pic_MouseMove(c.state, c.page, 1640 + 100, 1000);
    QVERIFY(c.page.overlay.lblDay.Visible);
    Pic_MouseUp(c.state, y);
    c.page.iNumMarker = 2;
    Pic_Click(c.state, c.page, List3);
    QCOMPARE(c.state.iGrafico, report::ChartKind(mode));
    QCOMPARE(c.state.iGiorno, int16_t(1));
    QVERIFY(!c.page.overlay.lblDay.Visible);
    if (mode > 0) {
        // The day chart of day 1, its day list rebuilt.
        QCOMPARE(c.state.model.day.size(), size_t(145));
        QCOMPARE(c.page.iNumMarker, int16_t(0));
        QCOMPARE(at(c.page, 1640, mode == 2 ? 5000 : 3000), Black);
    }
    // A second click in mode -1 changes nothing.
    Pic_Click(c.state, c.page, List3);
    QCOMPARE(c.state.iGrafico, report::ChartKind(mode));
}

void TestReadout::fiveClicksOnADayChart()
{
    Chart c;
    const QStringList List3 = recordLines();
    c.state.iGiorno = 1;
    c.state.iGrafico = report::ChartKind::FieldDay;
    LoadDayData(List3, 1, c.state.model);
    // On a blank page, so that the stamp alone is in the picture.
    charts::ClearChart(c.page);
    for (int click = 0; click < 5; ++click) {
        const double x = 1640 + (10 + 20 * click) * 62;
        Pic_MouseMove(c.state, c.page, x, 5000);
        Pic_MouseUp(c.state, 5000);
        const std::array<charts::OverlayLine, 3> triangle = c.page.overlay.Line1;
        const QImage before = c.page.Pic.image().copy();
        Pic_Click(c.state, c.page, List3);
        QCOMPARE(c.page.iNumMarker, int16_t(std::min(click + 1, 4)));
        if (click < 4) {
            // The triangle and its number " 1".." 4" are in the picture now.
            ChartPage reference;
            charts::ClearChart(reference);
            for (const charts::OverlayLine &edge : triangle)
                reference.Pic.Line(basic::CInt(edge.line.x1()), basic::CInt(edge.line.y1()),
                                   basic::CInt(edge.line.x2()), basic::CInt(edge.line.y2()));
            reference.Pic.CurrentX = basic::CInt(triangle[2].line.x1()) + 90;
            reference.Pic.CurrentY = basic::CInt(triangle[2].line.y1()) + 10;
            reference.Pic.Print(basic::Str(click + 1));
            const QRect around(twipsPixel(x - 200), twipsPixel(triangle[2].line.y1() - 20), twipsPixel(400),
                               twipsPixel(300));
            QCOMPARE(c.page.Pic.image().copy(around), reference.Pic.image().copy(around));
        } else {
            // The fifth stamps nothing.
            QCOMPARE(c.page.Pic.image(), before);
        }
    }
    QCOMPARE(c.state.iGrafico, report::ChartKind::FieldDay);
}

void TestReadout::modulationClicksStampCursorLines()
{
    Chart c;
    const QStringList List3 = recordLines();
    c.state.iGiorno = 1;
    c.state.iGrafico = report::ChartKind::ModulationDay;
    ShowModulationDay(c.state, c.page, List3);
    c.page.iNumMarker = 4;
    const double x = 1640 + 40 * 62;
    Pic_MouseMove(c.state, c.page, x, 3000);
    QCOMPARE(at(c.page, x, 5600), White);
    // Four markers already: the live lines stay where they are...
    QVERIFY(!c.page.overlay.line_sect.Visible);
    c.page.iNumMarker = 3;
    Pic_MouseMove(c.state, c.page, x, 3000);
    Pic_Click(c.state, c.page, List3);
    // ...and a click stamps both, down to 5640 and to 10000.
    QCOMPARE(at(c.page, x, 5600), Black);
    QCOMPARE(at(c.page, x, 5640), White);
    QCOMPARE(at(c.page, x, 9990), Black);
    QCOMPARE(at(c.page, x, 10100), White);
    QCOMPARE(c.page.iNumMarker, int16_t(4));
    // With four markers, a click still stamps the cursor lines where they stand.
    const double later = 1640 + 90 * 62;
    c.page.overlay.line_sect = {QLineF(later, 760, later, 5560), true};
    c.page.overlay.line_sect2 = {QLineF(later, 6930, later, 10000), true};
    Pic_Click(c.state, c.page, List3);
    QCOMPARE(at(c.page, later, 5600), Black);
    QCOMPARE(at(c.page, later, 9990), Black);
    QCOMPARE(c.page.iNumMarker, int16_t(4));
}

void TestReadout::releaseFarBeyondTheCanvas()
{
    ReportState state;
    Pic_MouseUp(state, 1e9);
    QCOMPARE(state.iMouseY, int16_t(32767));
    Pic_MouseUp(state, 2660.5);
    QCOMPARE(state.iMouseY, int16_t(2660));

    // Rounded, not cut: a release at 2660.6 lies below the field-strength
    // band, so the click after it opens no chart.
    Chart c;
    const QStringList List3 = recordLines();
    LoadDayData(List3, 0, c.state.model);
    c.state.iGrafico = report::ChartKind::Overview;
    Pic_MouseMove(c.state, c.page, 3000, 2500);
    QVERIFY(c.page.overlay.lblDay.Visible);
    Pic_MouseUp(c.state, 2660.6);
    QCOMPARE(c.state.iMouseY, int16_t(2661));
    Pic_Click(c.state, c.page, List3);
    QCOMPARE(c.state.iGrafico, report::ChartKind::Switching);
}

void TestReadout::exportNames_data()
{
    QTest::addColumn<int>("grafico");
    QTest::addColumn<int>("giorno");
    QTest::addColumn<QString>("intest2");
    QTest::addColumn<QString>("anno");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("mese");
    QTest::addColumn<QString>("path"); // under <app>/grafici/

    QTest::newRow("overview") << 1 << 0 << "ZK1 Monte" << "2015" << "ABC" << 3
                              << "2015/03M/ZK1 Monte-2015-MARZO-000-ABC-ZOK.BMP";
    QTest::newRow("field day 7") << 2 << 7 << "ZK1 Monte" << "2015" << "ABC" << 3
                                 << "2015/03M/ZK1 Monte-2015-MARZO-07C-ABC-ZOK.BMP";
    QTest::newRow("modulation day 23") << 3 << 23 << "ZK1 Monte" << "2015" << "ABC" << 12
                                       << "2015/12M/ZK1 Monte-2015-MARZO-23M-ABC-ZOK.BMP";
    QTest::newRow("switching") << -1 << 23 << "X" << "2015" << "ABC" << 1 << "2015/01M/X-2015-MARZO--ABC-ZOK.BMP";
    // Header text from the server never leaves the folder or drops a level.
    QTest::newRow("separators") << 1 << 0 << "../../etc/x" << "2015" << "a\\b:c" << 3
                                << "2015/03M/.._.._etc_x-2015-MARZO-000-a_b_c-ZOK.BMP";
    // Inside the name, only what no name may hold is replaced; the year folder
    // also must not be a folder step, end in a dot or blank, or be empty.
    QTest::newRow("year climbing") << 1 << 0 << "X" << ".." << "R" << 3 << "__/03M/X-..-MARZO-000-R-ZOK.BMP";
    QTest::newRow("trailing dots and blanks") << 1 << 0 << "X " << "2015." << "..." << 3
                                              << "2015_/03M/X -2015.-MARZO-000-...-ZOK.BMP";
    QTest::newRow("device name") << 1 << 0 << "CON" << "2015" << "nul.txt" << 3
                                 << "2015/03M/CON-2015-MARZO-000-nul.txt-ZOK.BMP";
    QTest::newRow("device year") << 1 << 0 << "X" << "AUX" << "R" << 3 << "_AUX/03M/X-AUX-MARZO-000-R-ZOK.BMP";
    QTest::newRow("empty year") << 1 << 0 << "" << "" << "" << 3 << "_/03M/--MARZO-000--ZOK.BMP";
    QTest::newRow("control characters") << 1 << 0 << "A\tB" << "2015" << "R\x1b" << 3
                                        << "2015/03M/A_B-2015-MARZO-000-R_-ZOK.BMP";
    QTest::newRow("year a path") << 1 << 0 << "X" << "20/6" << "R" << 3 << "20_6/03M/X-20_6-MARZO-000-R-ZOK.BMP";
}

void TestReadout::exportNames()
{
    QFETCH(int, grafico);
    QFETCH(int, giorno);
    QFETCH(QString, intest2);
    QFETCH(QString, anno);
    QFETCH(QString, record);
    QFETCH(int, mese);
    QFETCH(QString, path);
    ReportState state;
    state.iGrafico = report::ChartKind(grafico);
    state.iGiorno = int16_t(giorno);
    state.sNomeMese = QStringLiteral("MARZO");
    state.sRecord = record;
    state.model.header.Intest2 = intest2;
    state.model.header.Anno = anno;
    project::glb_Mese = int16_t(mese);
    const QString full = ExportPath(state, m_program->appPath());
    QCOMPARE(full, m_program->appPath() + "/grafici/" + path);
    QCOMPARE(QDir::cleanPath(full), full);
}

void TestReadout::exportWritesTheCanvas()
{
    Chart c;
    c.state.iGiorno = 1;
    c.state.iGrafico = report::ChartKind::FieldDay;
    c.state.sRecord = QStringLiteral("ZK1");
    c.state.sNomeMese = QStringLiteral("MARZO");
    const QStringList List3 = recordLines();
    ShowFieldDay(c.state, c.page, List3);
    project::glb_Mese = 3;
    Pic_MouseMove(c.state, c.page, 3000, 5000);
    Pic_Click(c.state, c.page, List3);
    Pic_MouseMove(c.state, c.page, 6000, 5000); // a live triangle: overlay only

    // A fresh installation: the folder tree is made.
    ExportChart(c.state, c.page.Pic.image());
    QVERIFY(m_program->boxes.isEmpty());
    const QString path = ExportPath(c.state, m_program->appPath());
    QVERIFY(path.endsWith("/grafici/2026/03M/ZK1 Monte-2026-MARZO-01C-ZK1-ZOK.BMP"));
    QImage saved(path, "BMP");
    QCOMPARE(saved.size(), QSize(754, 968));
    QCOMPARE(saved.pixel(twipsPixel(1640), twipsPixel(5000)), Black);
    // The fixed marker is in the file; the live one is not.
    const QLineF fixed(3000 - 180, 0, 3000 + 180, 0);
    QCOMPARE(saved.pixel(twipsPixel(3000), twipsPixel(c.page.overlay.Line1[2].line.y1())) | 0xFF000000u,
             c.page.Pic.image().pixel(twipsPixel(3000), twipsPixel(c.page.overlay.Line1[2].line.y1())) | 0xFF000000u);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), c.page.Pic.image().convertToFormat(QImage::Format_RGB32));
    Q_UNUSED(fixed);

    // Nothing without a chart: no file of any name.
    c.state.iGrafico = report::ChartKind::None;
    QVERIFY(QFile::remove(path));
    ExportChart(c.state, c.page.Pic.image());
    QVERIFY(QDir(QFileInfo(path).path()).entryList(QDir::Files).isEmpty());
    QVERIFY(m_program->boxes.isEmpty());
}

void TestReadout::exportAsksBeforeReplacing()
{
    ReportState state;
    state.iGrafico = report::ChartKind::Overview;
    state.sRecord = QStringLiteral("R");
    state.sNomeMese = QStringLiteral("MARZO");
    state.model.header.Anno = QStringLiteral("2026");
    project::glb_Mese = 3;
    QImage first(754, 968, QImage::Format_RGB32);
    first.fill(Qt::red);
    QImage second(754, 968, QImage::Format_RGB32);
    second.fill(Qt::blue);
    ExportChart(state, first);
    QVERIFY(m_program->boxes.isEmpty());
    const QString path = ExportPath(state, m_program->appPath());

    m_program->answer = desktop::MsgAnswer::No;
    ExportChart(state, second);
    QCOMPARE(m_program->boxes.size(), 1);
    QCOMPARE(m_program->boxes[0].text,
             QStringLiteral("Esiste gia' un report salvato con questo nome.\r\nSovrascrivere il report esistente ?"));
    QCOMPARE(m_program->boxes[0].buttons, desktop::MsgButtons::YesNo);
    QCOMPARE(m_program->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(QImage(path).pixel(10, 10), qRgb(255, 0, 0));

    m_program->answer = desktop::MsgAnswer::Yes;
    ExportChart(state, second);
    QCOMPARE(QImage(path).pixel(10, 10), qRgb(0, 0, 255));

    // Another chart into the same folder is no question.
    m_program->boxes.clear();
    state.iGrafico = report::ChartKind::FieldDay;
    state.iGiorno = 7;
    ExportChart(state, first);
    QVERIFY(m_program->boxes.isEmpty());
    QVERIFY(QFileInfo::exists(QFileInfo(path).path() + "/-2026-MARZO-07C-R-ZOK.BMP"));
}

void TestReadout::exportNameLengthBound_data()
{
    QTest::addColumn<QString>("intest2");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("name"); // 255 bytes at most
    const QString monte = QStringLiteral("ZK1 Monte");
    QTest::newRow("fits") << monte << QStringLiteral("ABC") << "ZK1 Monte-2026-MARZO-000-ABC-ZOK.BMP";
    QTest::newRow("long programme") << QString(300, u'P') << QStringLiteral("ABC")
                                    << QString(228, u'P') + "-2026-MARZO-000-ABC-ZOK.BMP";
    QTest::newRow("long record") << monte << QString(240, u'R')
                                 << "ZK1 Monte-2026-MARZO-000-" + QString(222, u'R') + "-ZOK.BMP";
    QTest::newRow("both long") << QString(300, u'P') << QString(240, u'R')
                               << QString(116, u'P') + "-2026-MARZO-000-" + QString(115, u'R') + "-ZOK.BMP";
    // Two bytes a letter: never half a letter.
    QTest::newRow("two-byte letters") << QString(200, u'\u00e8') << QStringLiteral("ABC")
                                      << QString(114, u'\u00e8') + "-2026-MARZO-000-ABC-ZOK.BMP";
}

// A name from long header texts is shortened to what a file system holds,
// its tags and ending kept, and the export is written.
void TestReadout::exportNameLengthBound()
{
    QFETCH(QString, intest2);
    QFETCH(QString, record);
    QFETCH(QString, name);
    ReportState state;
    state.iGrafico = report::ChartKind::Overview;
    state.sRecord = record;
    state.sNomeMese = QStringLiteral("MARZO");
    state.model.header.Intest2 = intest2;
    state.model.header.Anno = QStringLiteral("2026");
    project::glb_Mese = 3;
    const QString path = ExportPath(state, m_program->appPath());
    QCOMPARE(QFileInfo(path).fileName(), name);
    QVERIFY(name.toUtf8().size() <= 255);
    QImage image(754, 968, QImage::Format_RGB32);
    image.fill(Qt::white);
    ExportChart(state, image);
    QVERIFY(m_program->boxes.isEmpty());
    QVERIFY(QFileInfo::exists(path));
}

void TestReadout::exportFailureKeepsTheOldFile()
{
    ReportState state;
    state.iGrafico = report::ChartKind::Overview;
    state.sNomeMese = QStringLiteral("MARZO");
    state.model.header.Anno = QStringLiteral("2026");
    project::glb_Mese = 3;
    // The export folder cannot be made: a file stands where it would go.
    QFile blocker(m_program->appPath() + "/grafici");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QImage image(754, 968, QImage::Format_RGB32);
    image.fill(Qt::white);
    ExportChart(state, image);
    QCOMPARE(m_program->boxTexts(), QStringList{"Impossibile salvare il file grafico"});
    QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Critical);

    // A write that fails leaves the earlier export whole.
    QVERIFY(QFile::remove(blocker.fileName()));
    const QString path = ExportPath(state, m_program->appPath());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(SaveChartBitmap(path, image));
    const qint64 size = QFileInfo(path).size();
    QVERIFY(!SaveChartBitmap(path, QImage()));
    QCOMPARE(QFileInfo(path).size(), size);
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), 1);
}

void TestReadout::printToPdf()
{
    ChartPage page;
    charts::ClearChart(page);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_program->appPath() + "/page.pdf";
    printer.setOutputFileName(pdf);
    PrintChart(page.Pic, printer);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);

    // A printer that cannot start: quietly nothing.
    QPrinter nowhere;
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    nowhere.setOutputFileName(m_program->appPath() + "/missing/folder/page.pdf");
    PrintChart(page.Pic, nowhere);
    QVERIFY(m_program->boxes.isEmpty());
}

void TestReadout::printedPageIsDrawnAgainSharp()
{
    Chart c;
    const QStringList List3 = recordLines();
    c.state.iGiorno = 1;
    c.state.iGrafico = report::ChartKind::FieldDay;
    ShowFieldDay(c.state, c.page, List3);
    const double marker = 1640 + 30 * 62;
    Pic_MouseMove(c.state, c.page, marker, 5000);
    Pic_MouseUp(c.state, 5000);
    Pic_Click(c.state, c.page, List3);
    // The pointer wanders on: the recording keeps the size of the page.
    const size_t operations = c.page.Pic.recording().size();
    for (int move = 0; move < 2000; ++move)
        Pic_MouseMove(c.state, c.page, 1700 + (move * 37) % 8800, 5000);
    QVERIFY(c.page.Pic.recording().size() < operations + 16);
    const double live = c.page.overlay.Line1[2].line.x1() + 180;

    // Drawn again at four times the pixels, as a printer would.
    const double scale = 4 / 15.0;
    QImage sharp(int(11310 * scale), int(14520 * scale), QImage::Format_RGB32);
    sharp.fill(Qt::white);
    QPainter painter(&sharp);
    painter.scale(scale, scale);
    c.page.Pic.Replay(painter);
    painter.end();
    auto dark = [&](double x, double y) {
        const QColor colour = sharp.pixelColor(int(x * scale), int(y * scale));
        return colour.lightness() < 128;
    };
    QVERIFY(dark(1640, 5000));  // the middle panel's axis
    QVERIFY(dark(5000, 7620));  // its time axis
    QVERIFY(!dark(5000, 7500)); // white below the curves
    // The stamped marker's top edge; the live triangle is no part of the page.
    const int tipY = 3560 + (40 + 31 % 40 - 30) * 80;
    QVERIFY(dark(marker, tipY - 260));
    QVERIFY(!dark(live, c.page.overlay.Line1[2].line.y1()) || live == marker);
    // The readout text of marker 1 and the day title are there.
    int inked = 0;
    for (int x = 190; x < 1100; x += 4)
        for (int y = 4400; y < 4700; y += 4)
            inked += dark(x, y);
    QVERIFY(inked > 20);
    // The header's circled c: a ring, thinner than a screen pixel is wide.
    QVERIFY(dark(9730, 180));
}

QTEST_MAIN(TestReadout)
#include "tst_readout.moc"
