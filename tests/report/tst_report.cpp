// The record model: header fields, the month's samples and the samples of one
// day, renumbered and with its gaps filled.

#include "charts/chartpage.h"
#include "record/header.h"
#include "demotree.h"
#include "desktop/globals.h"
#include "report/recordmodel.h"
#include "support/programfixture.h"
#include "support/recordlines.h"

#include <QTest>

using report::LoadDayData;
using report::RecordModel;

namespace {

const QString Header0 = QStringLiteral("ZOKFM-GRF 55Stazione ZK1 - Monte Alto");
const QString Header1 = QStringLiteral("PR:ZK1 Monte Alto");
const QString Header2 = QStringLiteral("ANNO: 2026 MESE: 03");

// A sample told apart by its number, and its 33-character block.
QString monthLine(int n)
{
    return MonthLine(n, {40 + n % 40, n % 100, 10, 20, 'U', 5, 10, n % 90});
}

QString block(int n)
{
    return monthLine(n).mid(4);
}

QStringList recordOf(const QList<int> &samples)
{
    QStringList lines = {Header0, Header1, Header2};
    for (int n : samples)
        lines << monthLine(n);
    lines << QStringLiteral("}");
    return lines;
}

QList<int> range(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out << n;
    return out;
}

// The line a day sample was read from, empty for a filler.
QString lineOf(const RecordModel &model, size_t i)
{
    const qsizetype line = model.dayLines[i];
    return line < 0 ? QString() : model.lines[line];
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void init() { m_program = std::make_unique<ProgramFixture>(); }
    void cleanup() { m_program.reset(); }

    void dayList_data();
    void dayList();
    void headerFields_data();
    void headerFields();
    void monthListKeepsEveryLine();
    void dayBeyondTheSixteenBitWindow();
    void demoHeadersFitTheirBoxes();

private:
    std::unique_ptr<ProgramFixture> m_program;
};

void TestReport::dayList_data()
{
    QTest::addColumn<QList<int>>("samples");
    QTest::addColumn<int>("giorno");
    // Month sample number of each day line, 0 for a filler.
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("complete day") << range(1, 31 * 144) << 2 << range(145, 289);
    QList<int> firstFive = {0, 0, 0, 0};
    firstFive << range(5, 145);
    QTest::newRow("first sample 5") << range(5, 3000) << 1 << firstFive;
    QList<int> lastDay = range(30 * 144 + 1, 31 * 144);
    QTest::newRow("last day of the month") << range(1, 31 * 144) << 31 << (QList<int>(lastDay) << 0);
    QList<int> stops = range(1, 100);
    stops << QList<int>(45, 0);
    QTest::newRow("data stopping after 100") << range(1, 100) << 1 << stops;
    QTest::newRow("empty day") << range(1, 144 * 3) << 5 << QList<int>{};
    // Day 0 keeps -144 < n < 2: sample 1, numbered 145, behind 144 fillers;
    // the closing "}" reads as sample 0 and follows as "144".
    QList<int> dayZero(144, 0);
    dayZero << 1 << -1;
    QTest::newRow("giorno 0") << range(1, 300) << 0 << dayZero;
    QList<int> gap = range(145, 199);
    gap << QList<int>(20, 0) << range(220, 289);
    QTest::newRow("gap inside the day") << (range(1, 199) << range(220, 400)) << 2 << gap;
    // Duplicates stay; the gap scan finds the first of them.
    QList<int> twice = range(145, 150);
    twice << 150 << range(151, 289);
    QTest::newRow("duplicate sample") << (range(1, 150) << range(150, 400)) << 2 << twice;
    // A repeat before a gap: each filler goes in at its own place in the
    // day, before the day's last sample ahead of the gap, which follows them.
    QList<int> repeatThenGap = range(145, 150);
    repeatThenGap << 150 << range(151, 198) << QList<int>(20, 0) << 199 << range(220, 289);
    QTest::newRow("duplicate before a gap") << (range(1, 150) << range(150, 199) << range(220, 400)) << 2
                                            << repeatThenGap;
}

void TestReport::dayList()
{
    QFETCH(QList<int>, samples);
    QFETCH(int, giorno);
    QFETCH(QList<int>, expected);
    RecordModel model;
    QVERIFY(LoadDayData(recordOf(samples), int16_t(giorno), model));

    QCOMPARE(qsizetype(model.day.size()), expected.size());
    QCOMPARE(model.dayLines.size(), model.day.size());
    const int lo = (giorno - 1) * 144;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const int n = expected[i];
        const record::Sample &sample = model.day[size_t(i)];
        const QString line = lineOf(model, size_t(i));
        if (n == 0) {
            // A filler carries its place in the day.
            QCOMPARE(sample, record::FillerSample(int(i) + 1));
            QVERIFY(line.isNull());
        } else if (n == -1) {
            QCOMPARE(sample.n.value(), int16_t(144));
            QCOMPARE(line, QStringLiteral("}"));
        } else {
            // Renumbered within the day, the block unchanged.
            QCOMPARE(sample.n.value(), int16_t(n - lo));
            QCOMPARE(line.mid(4), block(n));
            QCOMPARE(sample.Campo, record::ReadMonthSample(line).Campo);
        }
    }
}

void TestReport::headerFields_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("expected"); // sIntest0, sCampoOK, Intest1, Intest2, Anno

    QTest::newRow("record header") << QStringList{Header0, Header1, Header2}
                                   << QStringList{"ZOKFM-GRF", "-55", "Stazione ZK1 - Monte Alto", "ZK1 Monte Alto", "2026"};
    QTest::newRow("nine letters, 055, a name") << QStringList{"ABCDEFGHI055Forlì", "PR:x", "ANNO: 1999"}
                                               << QStringList{"ABCDEFGHI", "-55", "Forlì", "x", "1999"};
    QTest::newRow("short lines") << QStringList{"ZOK", "PR", "ANNO: 2"}
                                 << QStringList{"ZOK", "-", "", "", "2"};
    QTest::newRow("no header at all") << QStringList{} << QStringList{"", "-", "", "", ""};
}

void TestReport::headerFields()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, expected);
    RecordModel model;
    QVERIFY(LoadDayData(headers, 1, model));
    QCOMPARE(model.header.sIntest0, expected[0]);
    QCOMPARE(model.header.sCampoOK, expected[1]);
    QCOMPARE(model.header.Intest1, expected[2]);
    QCOMPARE(model.header.Intest2, expected[3]);
    QCOMPARE(model.header.Anno, expected[4]);
    QVERIFY(model.month.empty());
    QVERIFY(model.day.empty());
}

void TestReport::monthListKeepsEveryLine()
{
    // Short, empty and non-numeric lines go to the month list as they are;
    // a sample number that is no number reads as 0, outside every day.
    const QStringList lines = {Header0, Header1, Header2, monthLine(145), QString(), QStringLiteral("abc"),
                               QStringLiteral("0146"), QStringLiteral("}")};
    RecordModel model;
    model.day.push_back(record::FillerSample(7));
    QVERIFY(LoadDayData(lines, 2, model));
    QCOMPARE(model.month, MonthSamples(lines.mid(3)));
    QCOMPARE(model.day.size(), size_t(145));
    QCOMPARE(model.day[0].n.value(), int16_t(1));
    QCOMPARE(lineOf(model, 0), monthLine(145));
    QCOMPARE(model.day[1].n.value(), int16_t(2));
    QCOMPARE(lineOf(model, 1), QStringLiteral("0146"));
    QCOMPARE(model.day[2], record::FillerSample(3));
}

void TestReport::dayBeyondTheSixteenBitWindow()
{
    // (giorno - 1) * 144 overflows 16 bits from day 229 on: the load fails,
    // the month list emptied first, the header untouched.
    RecordModel model;
    model.month.push_back(record::FillerSample(1));
    QVERIFY(LoadDayData(recordOf(range(1, 10)), 227, model));
    QVERIFY(!LoadDayData(recordOf(range(1, 10)), 229, model));
    QVERIFY(model.month.empty());
    model.header.Anno = QStringLiteral("1990");
    QVERIFY(!LoadDayData(recordOf(range(1, 10)), -300, model));
    QCOMPARE(model.header.Anno, QStringLiteral("1990"));
}

// The demo records look like real ones: a short site name and a programme
// whose captions stand inside their header boxes.
void TestReport::demoHeadersFitTheirBoxes()
{
    // The demo's own stations, and a generated network that names every city and place.
    demo::Tree tree = demo::BuildTree({1, "2.34", QDateTime(QDate(2026, 11, 20), QTime(12, 0))});
    tree.merge(demo::BuildTree({1, "2.34", QDateTime(QDate(2026, 11, 20), QTime(12, 0)), 30}));
    int records = 0;
    for (const auto &[path, content] : tree) {
        if (!QString::fromStdString(path).endsWith(u".GRF"))
            continue;
        ++records;
        const QStringList lines = QString::fromStdString(content).split(QStringLiteral("\r\n")).mid(1, 3);
        const record::RecordHeader header = record::ReadRecordHeader(lines);
        QCOMPARE(header.sIntest0, QStringLiteral("ZOKFM-GRF"));
        QVERIFY2(QRegularExpression(QStringLiteral("^-\\d\\d$")).match(header.sCampoOK).hasMatch(),
                 qPrintable(header.sCampoOK));
        struct Box {
            double x, w;
            int16_t bold;
            QString text;
        };
        for (const Box &box : {Box{160, 3000, 0, header.Intest2}, Box{6880, 1000, 0, header.sIntest0},
                               Box{7910, 1400, 0, header.Intest1}}) {
            charts::ChartPage page;
            charts::ClearChart(page);
            charts::LabelBox(page.Pic, box.x, 60, box.w, box.bold, 0, box.text);
            const QImage image = page.Pic.image();
            // Ink in the caption's rows only strictly between the frame's sides.
            for (int y = charts::twipsPixel(60) + 2; y < charts::twipsPixel(420) - 1; ++y)
                for (int x = 1; x < charts::BlankPage().width() - 1; ++x)
                    if (qGray(image.pixel(x, y)) < 128 && x != charts::twipsPixel(box.x)
                        && x != charts::twipsPixel(box.x + box.w))
                        QVERIFY2(x > charts::twipsPixel(box.x) + 1 && x < charts::twipsPixel(box.x + box.w) - 1,
                                 qPrintable(QStringLiteral("%1: \"%2\" at x %3").arg(path.c_str(), box.text).arg(x)));
        }
    }
    QCOMPARE(records, 2 * (12 + 30));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
