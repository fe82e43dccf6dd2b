/*
 * Checks the catalogue layer: splitting a record path into five grid cells, stepping the shown
 * month against the clock month, and filling and clearing the record grid. It also writes a record
 * reply as a rich text file and reads its lines back. The month tests build a MainState by hand
 * with the month number, year text and month name that the step functions read and update. The
 * file tests work in a QTemporaryDir, and their failing cases must throw RuntimeError.
 */
#include "basic/runtimeerror.h"
#include "catalogue/months.h"
#include "basic/lines.h"
#include "catalogue/recordfile.h"
#include "catalogue/recordgrid.h"
#include "catalogue/stationdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace catalogue;

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void splitRecordPath_data();
    void splitRecordPath();
    void monthSteps_data();
    void monthSteps();
    void gridShowsPathsUnderItsHeader();
    void gridClearEmptiesTextsAndColours();
    void recordFileRoundTrip_data();
    void recordFileRoundTrip();
    void recordFileLayout();
    void recordFileTooShort_data();
    void recordFileTooShort();
    void recordFileUnwritable();
};

void TestCatalogue::splitRecordPath_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("cells");
    // There are always five cells: station, year, the month field cut to two characters ("03M" →
    // "03"), then the fourth and fifth fields. The path's last field loses its last four
    // characters, so ".GRF" or shorter gives "", and "ABCDEFGH" with no slash gives "ABCD". Fields
    // past the fifth are dropped.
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
    // Back moves only while the shown month equals the clock month, crossing from January into
    // December of the year before. Otherwise it is refused, and refusedName gets the month it
    // would have reached. Forward from the clock month is ignored; from any other month it moves
    // one on.
    QTest::newRow("back from January") << 1 << "2016" << 1 << true << moved << 12 << "2015" << "Dicembre";
    QTest::newRow("forward into January") << 12 << "2015" << 1 << false << moved << 1 << "2016" << "Gennaio";
    QTest::newRow("back twice refused") << 12 << "2015" << 1 << true << refused << 12 << "2015" << "Novembre";
    QTest::newRow("forward from current ignored") << 3 << "2026" << 3 << false << ignored << 3 << "2026" << "";
    QTest::newRow("back in March") << 3 << "2026" << 3 << true << moved << 2 << "2026" << "Febbraio";
    QTest::newRow("clock moved on: forward") << 3 << "2026" << 4 << false << moved << 4 << "2026" << "Aprile";
    QTest::newRow("clock moved on: back refused") << 3 << "2026" << 4 << true << refused << 3 << "2026" << "Febbraio";
    // Whatever the year text holds, the step is plain arithmetic on its value.
    QTest::newRow("year beyond 64 bits") << 1 << "1" + QString(30, u'0') << 1 << true << moved << 12
                                         << "1" + QString(30, u'0') << "Dicembre";
    // The year text reads as 0, so stepping into January gives year 1, written back as "0001".
    QTest::newRow("year that is no number") << 12 << "abcd" << 1 << false << moved << 1 << "0001" << "Gennaio";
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

    MainState form;
    form.sNomiMese = MonthNames;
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

void TestCatalogue::gridShowsPathsUnderItsHeader()
{
    basic::SortedList List1;
    for (const char *path : {"ROMA/2026/12M/RM01-Sito.GRF", "AOSTA/2026/12M/AO01.GRF", "BARI/2026/12M/BA.GRF"})
        List1.AddItem(QString::fromLatin1(path));
    RecordGrid grd(22);
    // Row 0 holds the header and each list entry follows in sorted order, so ROMA, added first,
    // ends in row 3.
    QCOMPARE(int(FillRecordGrid(List1, grd)), -1);
    QCOMPARE(grd.Rows(), 4);
    QCOMPARE(grd.TextMatrix(0, 0), QStringLiteral(" Stazione di radiomonitoring"));
    QCOMPARE(grd.TextMatrix(0, 3), QStringLiteral(" Record - Sito"));
    const QStringList rows[] = {{"AOSTA", "2026", "12", "AO01", ""}, {"BARI", "2026", "12", "BA", ""},
                                {"ROMA", "2026", "12", "RM01-Sito", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < GridColumns; ++c)
            QCOMPARE(grd.TextMatrix(r, c), rows[r - 1][c]);
    // A row past the filled ones reads as an empty string.
    QCOMPARE(grd.TextMatrix(4, 0), QString());

    // The table model shows row 0 as its header and rows 1.. as its rows.
    QCOMPARE(grd.rowCount(), 3);
    QCOMPARE(grd.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" Anno"));
    QCOMPARE(grd.data(grd.index(2, 3), Qt::DisplayRole).toString(), QStringLiteral("RM01-Sito"));

    // A cell written one by one wins over the path under it.
    grd.setTextMatrix(2, 0, QStringLiteral("X"));
    QCOMPARE(grd.TextMatrix(2, 0), QStringLiteral("X"));
    QCOMPARE(grd.TextMatrix(2, 1), QStringLiteral("2026"));
}

void TestCatalogue::gridClearEmptiesTextsAndColours()
{
    basic::SortedList List1;
    List1.AddItem(QStringLiteral("A/2026/12M/A1.GRF"));
    List1.AddItem(QStringLiteral("B/2026/12M/B1.GRF"));
    RecordGrid grd(22);
    FillRecordGrid(List1, grd);
    const QColor grey(0x80, 0x80, 0x80);
    for (int c = 0; c < GridColumns; ++c)
        grd.setCellColors(2, c, grey, Qt::white);
    // Grid row 2 is model row 1, where the grey background shows.
    QCOMPARE(grd.data(grd.index(1, 0), Qt::BackgroundRole).value<QColor>(), grey);

    // A month change refills the grid: the highlight must not stay on whatever lands in row 2.
    List1.Clear();
    List1.AddItem(QStringLiteral("C/2026/11M/C1.GRF"));
    List1.AddItem(QStringLiteral("D/2026/11M/D1.GRF"));
    FillRecordGrid(List1, grd);
    // After the refill, row 2 holds "D", and neither the grid nor the model reports a colour for
    // it.
    QCOMPARE(grd.TextMatrix(2, 0), QStringLiteral("D"));
    for (int c = 0; c < GridColumns; ++c) {
        QVERIFY(!grd.cellColors(2, c).back.isValid());
        QVERIFY(!grd.data(grd.index(1, c), Qt::BackgroundRole).isValid());
    }

    // Clear empties every text, the header included, but keeps 3 rows: the header plus the two
    // rows of the last fill.
    grd.Clear();
    QCOMPARE(grd.Rows(), 3);
    QCOMPARE(grd.TextMatrix(0, 0), QString());
    QCOMPARE(grd.TextMatrix(1, 0), QString());
}

void TestCatalogue::recordFileRoundTrip_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("items");
    const QString title = QStringLiteral("ZOK record\r\n");
    // Every line after the first comes back, then the closing "}", whatever breaks the reply used.
    // A final break adds no item, and an empty middle line stays.
    QTest::newRow("CRLF") << title + "a\r\nb\r\nc" << QStringList{"a", "b", "c", "}"};
    QTest::newRow("LF only") << title + "a\nb\nc" << QStringList{"a", "b", "c", "}"};
    QTest::newRow("CR only") << QStringLiteral("ZOK\ra\rb\rc") << QStringList{"a", "b", "c", "}"};
    QTest::newRow("trailing line break") << title + "a\r\nb\r\nc\r\n" << QStringList{"a", "b", "c", "}"};
    QTest::newRow("empty line kept") << title + "a\r\n\r\nc" << QStringList{"a", "", "c", "}"};
    // Nothing in a line splits or strips it, and every character comes back.
    QTest::newRow("comma and quotes") << title + "PR:Roma, \"Centro\"\r\n  x,y\r\n\"q\""
                                      << QStringList{"PR:Roma, \"Centro\"", "  x,y", "\"q\"", "}"};
    QTest::newRow("backslash and braces") << title + "\\par {x}\r\n\\'41 \\u65?\r\n}"
                                          << QStringList{"\\par {x}", "\\'41 \\u65?", "}", "}"};
    QTest::newRow("beyond ASCII") << title + QStringLiteral("Forlì €\r\nÆØ\u00a0\r\n\u4e2d\u0009\uff21\ufffd")
                                  << QStringList{QStringLiteral("Forlì €"), QStringLiteral("ÆØ\u00a0"),
                                                 QStringLiteral("\u4e2d\t\uff21\ufffd"), "}"};
    // The first line travels in the paragraph codes and is dropped.
    QTest::newRow("first line dropped") << QStringLiteral("first, line\r\nsecond\r\nthird")
                                        << QStringList{"second", "third", "}"};
}

void TestCatalogue::recordFileRoundTrip()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, items);
    QTemporaryDir dir;
    const QString path = dir.filePath("att_file_dat.txt");
    SaveRichText(path, basic::SplitLines(reply));
    QCOMPARE(ReadRecordItems(path), items);
}

void TestCatalogue::recordFileLayout()
{
    // The file has a header and font-table line, then the first text line after the paragraph
    // codes, then each further line after \par, and finally "\par }", every line ended by CRLF.
    // Braces are escaped, and a character beyond ASCII is written as \' with its code-page byte in
    // hex.
    const QByteArray document = RichTextDocument(basic::SplitLines(u"title\nPR:Forlì {x}\nend"));
    QCOMPARE(document, QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}\r\n"
                                  "\\viewkind4\\uc1\\pard\\f0\\fs17 title\r\n"
                                  "\\par PR:Forl\\'ec \\{x\\}\r\n"
                                  "\\par end\r\n"
                                  "\\par }\r\n"));
}

void TestCatalogue::recordFileTooShort_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("title");
    QTest::newRow("two lines") << QStringLiteral("title\r\nheader");
}

void TestCatalogue::recordFileTooShort()
{
    // Fewer than five file lines: the reading runs past the end.
    QFETCH(QString, reply);
    QTemporaryDir dir;
    const QString path = dir.filePath("att_file_dat.txt");
    SaveRichText(path, basic::SplitLines(reply));
    // The two-line reply writes four file lines: the header, the first text line, one \par line
    // and the closing \par }.
    try {
        ReadRecordItems(path);
        QFAIL("read past the end");
    } catch (const basic::RuntimeError &e) {
        QCOMPARE(e.code(), basic::RuntimeError::InputPastEnd);
    }
}

void TestCatalogue::recordFileUnwritable()
{
    QTemporaryDir dir;
    // Both a folder that doesn't exist on save and a file that doesn't exist on read throw
    // RuntimeError.
    QVERIFY_THROWS_EXCEPTION(basic::RuntimeError, SaveRichText(dir.filePath("missing/att_file_dat.txt"), {"a", "b", "c"}));
    QVERIFY_THROWS_EXCEPTION(basic::RuntimeError, ReadRecordItems(dir.filePath("missing.txt")));
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
