#include "catalogue/months.h"
#include "catalogue/recordgrid.h"

#include <QTest>

using namespace catalogue;

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void splitRecordPath_data();
    void splitRecordPath();
    void monthSteps_data();
    void monthSteps();
};

void TestCatalogue::splitRecordPath_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("plain") << "ROMA/2015/03M/RM01-Sito.GRF" << QStringList{"ROMA", "2015", "03", "RM01-Sito", ""};
    QTest::newRow("station named like a year") << "2015/2015/03M/ABC.GRF" << QStringList{"2015", "2015", "03", "ABC", ""};
    QTest::newRow("exactly the extension") << "A/2015/03M/.GRF" << QStringList{"A", "2015", "03", "", ""};
    QTest::newRow("last field too short") << "A/2015/03M/AB" << QStringList{"A", "2015", "03", "", ""};
    QTest::newRow("five fields") << "A/B/03M/D/EFGH.GRF" << QStringList{"A", "B", "03", "D", "EFGH"};
    QTest::newRow("more than five fields") << "A/B/03M/D/E/F/G.GRF" << QStringList{"A", "B", "03", "D", "E"};
    QTest::newRow("no slash") << "ABCDEFGH" << QStringList{"ABCD", "", "", "", ""};
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
    QTest::newRow("short month") << "A/2015/3/R.GRF" << QStringList{"A", "2015", "3", "R", ""};
}

void TestCatalogue::splitRecordPath()
{
    QFETCH(QString, item);
    QFETCH(QStringList, cells);
    QCOMPARE(SplitRecordPath(item), cells);
}

void TestCatalogue::monthSteps_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("clockMonth");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("newMonth");
    QTest::addColumn<QString>("newYear");
    QTest::addColumn<QString>("name"); // sMese after a move, the refused name otherwise

    const int moved = int(MonthStep::Moved), refused = int(MonthStep::Refused), ignored = int(MonthStep::Ignored);
    QTest::newRow("back from January") << 1 << "2016" << 1 << true << moved << 12 << "2015" << "Dicembre";
    QTest::newRow("forward into January") << 12 << "2015" << 1 << false << moved << 1 << "2016" << "Gennaio";
    QTest::newRow("back twice refused") << 12 << "2015" << 1 << true << refused << 12 << "2015" << "Novembre";
    QTest::newRow("forward from current ignored") << 3 << "2026" << 3 << false << ignored << 3 << "2026" << "";
    QTest::newRow("back in March") << 3 << "2026" << 3 << true << moved << 2 << "2026" << "Febbraio";
    QTest::newRow("clock moved on: forward") << 3 << "2026" << 4 << false << moved << 4 << "2026" << "Aprile";
    QTest::newRow("clock moved on: back refused") << 3 << "2026" << 4 << true << refused << 3 << "2026" << "Febbraio";
}

void TestCatalogue::monthSteps()
{
    QFETCH(int, month);
    QFETCH(QString, year);
    QFETCH(int, clockMonth);
    QFETCH(bool, back);
    QFETCH(int, step);
    QFETCH(int, newMonth);
    QFETCH(QString, newYear);
    QFETCH(QString, name);

    shell::Form1Vars form;
    form.sNomiMese = shell::MonthNames;
    form.iMese = int16_t(month);
    form.sAnno = year;
    form.sMese = form.sNomiMese[month];
    QString refusedName;
    const MonthStep result = back ? StepBack(form, clockMonth, refusedName) : StepForward(form, clockMonth);
    QCOMPARE(int(result), step);
    QCOMPARE(int(form.iMese), newMonth);
    QCOMPARE(form.sAnno, newYear);
    if (result == MonthStep::Moved)
        QCOMPARE(form.sMese, name);
    else
        QCOMPARE(refusedName, name);
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
