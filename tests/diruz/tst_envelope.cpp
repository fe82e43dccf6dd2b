/*
 * Checks the parsers that turn a server reply into a list of paths or picture names, and the
 * builders of the server's addresses. A parse starts at the start marker. The station parse then
 * reads a version record. After that, each text between an opener and the next closer becomes one
 * record. ProgramFixture collects any message boxes and RecordingLog the log lines, so each row
 * can count both. The address rows are computed in the data function, just after the base address
 * is set, and urls() only compares them.
 */
#include "diruz/envelope.h"
#include "diruz/urls.h"
#include "support/programfixture.h"

#include <QTest>

using namespace diruz;

class TestEnvelope : public QObject {
    Q_OBJECT
private slots:
    void stationList_data();
    void stationList();
    void versionWarning();
    void longReplyKeepsEveryRecord();
    void monthListIsBounded();
    void imageList_data();
    void imageList();
    void urls_data();
    void urls();
};

// Start marker of every list reply; it begins with the same three characters as a record's opener,
// which the "marker twice" row relies on.
static const QString Marker = QStringLiteral("<!->>>>");
// A parse that finds the marker logs this text, one more blank and the reply's length in
// characters: two blanks in all before the number.
static const QString LengthLine = QStringLiteral("Lunghezza dei dati correttamente ricevuti  : ");

void TestEnvelope::stationList_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("boxes");

    // Two records with stray text between them and in reverse order, so each row using it shows
    // both that the text is skipped and that the list comes out sorted.
    const QString two = "<!-B/2015/03M/R2.GRF->xx<!-A/2015/03M/R1.GRF->";
    QTest::newRow("two paths, sorted") << "x" + Marker + "<!-2.34->gap" + two << -1
                                       << QStringList{"A/2015/03M/R1.GRF", "B/2015/03M/R2.GRF"} << 0;
    QTest::newRow("longer version passes") << Marker + "<!-2.340->" + two << -1
                                           << QStringList{"A/2015/03M/R1.GRF", "B/2015/03M/R2.GRF"} << 0;
    QTest::newRow("outdated version still used") << Marker + "<!-2.33->" + two << -1
                                                 << QStringList{"A/2015/03M/R1.GRF", "B/2015/03M/R2.GRF"} << 1;
    // A version record too short for the check raises the box; with no records the list stays
    // empty.
    QTest::newRow("short version") << Marker + "<!-2.3->" << -1 << QStringList{} << 1;
    // Without the marker the result is 0 and nothing is parsed, even where a record follows;
    // stationList() then expects no log line at all.
    QTest::newRow("no start marker") << "<!-2.34-><!-A/1->" << 0 << QStringList{} << 0;
    QTest::newRow("empty reply") << "" << 0 << QStringList{} << 0;
    QTest::newRow("404 page") << "<html><body><h1>Not Found</h1><!-- x --></body></html>" << 0 << QStringList{} << 0;
    QTest::newRow("record left open") << Marker + "<!-2.34-><!-A/1.GRF" << -1 << QStringList{} << 0;
    QTest::newRow("empty record") << Marker + "<!-2.34-><!-->" << -1 << QStringList{""} << 0;
    QTest::newRow("marker only") << Marker << -1 << QStringList{} << 0;
    // After the version, the second marker's opener starts a record that runs to the first closer,
    // so the record is the rest of that marker plus the next opener and letter.
    QTest::newRow("marker twice, first opens") << Marker + "<!-2.34->" + Marker + "<!-A->" << -1
                                               << QStringList{">>>><!-A"} << 0;
    // The closer is searched from just past the opener: in "<!->->" the first "->" begins one
    // character later, so the record is the single ">", not empty.
    QTest::newRow("closer right after opener text") << Marker + "<!-2.34-><!->->" << -1 << QStringList{">"} << 0;
    // No duplicate is dropped, and these three, which differ only in case, keep the order they
    // arrive in.
    QTest::newRow("duplicates stay") << Marker + "<!-2.34-><!-a/1-><!-A/1-><!-a/1->" << -1
                                     << QStringList{"a/1", "A/1", "a/1"} << 0;
}

void TestEnvelope::stationList()
{
    QFETCH(QString, reply);
    QFETCH(int, result);
    QFETCH(QStringList, paths);
    QFETCH(int, boxes);
    ProgramFixture program;
    RecordingLog log;
    basic::SortedList List1;
    qsizetype dropped = 0;
    // Every row starts from an empty list and a zero count; no reply here comes near the bounds,
    // so dropped must stay 0.
    QCOMPARE(int(ParseStationList(reply, List1, log, dropped)), result);
    QCOMPARE(List1.items(), paths);
    QCOMPARE(program.boxes.size(), boxes);
    QCOMPARE(dropped, 0);
    if (result == 0) {
        QVERIFY(log.lines.isEmpty());
    } else {
        // One length line plus one line for each box, so an outdated version gives two lines.
        QCOMPARE(log.lines.size(), 1 + boxes);
        QCOMPARE(log.lines.first(), LengthLine + " " + QString::number(reply.size()));
    }
}

void TestEnvelope::versionWarning()
{
    ProgramFixture program;
    RecordingLog log;
    // Lets the fixture note how many log lines exist when a box is shown, which logLinesBefore
    // below reads.
    program.logLines = [&log] { return int(log.lines.size()); };
    basic::SortedList List1;
    qsizetype dropped = 0;
    // A version newer than 2.34 raises the same box as an older one.
    ParseStationList(Marker + "<!-2.35-><!-A/2015/03M/R1.GRF->", List1, log, dropped);
    QCOMPARE(program.boxes.size(), 1);
    const ShownBox &box = program.boxes.first();
    QCOMPARE(box.text,
             QStringLiteral("        La versione di questo programma non è aggiornata      \r"
                            "        Potrebbero verificarsi degli errori nella rappresentazione dei dati      \r"
                            "        Si richiede di aggiornare questo programma all'ultima versione disponibile      "));
    QCOMPARE(box.icon, desktop::MsgIcon::Information);
    QCOMPARE(box.title, QStringLiteral("Campovista"));
    // The box first, then its log line.
    QCOMPARE(box.logLinesBefore, 1);
    QCOMPARE(log.lines.size(), 2);
    QCOMPARE(log.lines.last(),
             QStringLiteral("La versione di questo programma non è aggiornata. Si richiede aggiornamento"));
    QCOMPARE(List1.ListCount(), 1);
}

void TestEnvelope::longReplyKeepsEveryRecord()
{
    // Records far beyond the first 100000 characters are kept.
    QString reply = Marker + "<!-2.34->";
    // Each record is 26 characters, so 10000 of them come to 260000.
    for (int i = 0; i < 10000; ++i)
        reply += QStringLiteral("<!-S%1/2026/12M/R.GRF->").arg(i, 5, 10, QChar(u'0'));
    QVERIFY(reply.size() > 200000);
    RecordingLog log;
    basic::SortedList List1;
    qsizetype dropped = 0;
    QCOMPARE(int(ParseStationList(reply, List1, log, dropped)), -1);
    QCOMPARE(List1.ListCount(), 10000);
    // The zero-padded numbers sort in the order they were written, so the last one written is also
    // last in the list.
    QCOMPARE(List1.List(9999), QStringLiteral("S09999/2026/12M/R.GRF"));
    QCOMPARE(dropped, 0);
}

void TestEnvelope::monthListIsBounded()
{
    // Replies add up to the bound; what lies beyond it is only counted.
    QString reply = Marker + "<!-2.34->";
    for (int i = 0; i < 60000; ++i)
        reply += QStringLiteral("<!-a->");
    RecordingLog log;
    basic::SortedList List1;
    qsizetype dropped = 0;
    QCOMPARE(int(ParseStationList(reply, List1, log, dropped)), -1);
    QCOMPARE(List1.ListCount(), 60000);
    QCOMPARE(dropped, 0);
    // The same reply into the same list: the list is not cleared, so 60000 more would make 120000,
    // and all past MaxListRecords is counted in dropped instead.
    QCOMPARE(int(ParseStationList(reply, List1, log, dropped)), -1);
    QCOMPARE(List1.ListCount(), MaxListRecords);
    QCOMPARE(dropped, 120000 - MaxListRecords);

    // A path longer than any file path is dropped and counted too.
    basic::SortedList fresh;
    dropped = 0;
    const QString longest(MaxPathLength, u'x');
    // One record exactly MaxPathLength long and one a character longer; only the first is kept.
    ParseStationList(Marker + "<!-2.34-><!-" + longest + "-><!-" + longest + "y->", fresh, log, dropped);
    QCOMPARE(fresh.items(), QStringList{longest});
    QCOMPARE(dropped, 1);
}

void TestEnvelope::imageList_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("names");
    // Picture lists have no version record: the first record after the marker is already a name.
    QTest::newRow("every record, first included") << "list" + Marker + "<!-IMG_1a.jpg-> <!-IMG_2b.jpg->"
                                                  << QStringList{"IMG_1a.jpg", "IMG_2b.jpg"};
    QTest::newRow("list order kept") << Marker + "<!-b.jpg-><!-a.jpg->" << QStringList{"b.jpg", "a.jpg"};
    QTest::newRow("no start marker") << "<!-IMG_1a.jpg->" << QStringList{};
    // Five Latin-1 bytes, a NUL among them, with an opener that never closes; no name comes out.
    QTest::newRow("binary junk") << QString::fromLatin1("\x00\xff<!-\x01", 5) << QStringList{};
}

void TestEnvelope::imageList()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, names);
    RecordingLog log;
    QStringList List2;
    // The image parse returns -1 even without a marker and logs one length line in every row, with
    // two blanks after the colon.
    QCOMPARE(int(ParseImageList(reply, List2, log)), -1);
    QCOMPARE(List2, names);
    QCOMPARE(log.lines, QStringList{"Lunghezza dei dati IMG correttamente ricevuti :  " + QString::number(reply.size())});
}

void TestEnvelope::urls_data()
{
    // The rows are built here, so the base address must be set before any of them.
    setBaseUrl("http://h:1");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("picture list") << PictureListUrl() << "http://h:1/topic/my_img/img_list.ZOK";
    QTest::newRow("picture") << PictureUrl("IMG_1a.jpg") << "http://h:1/topic/my_img/IMG_1a.jpg";
    QTest::newRow("month list") << MonthListUrl("03", "2015") << "http://h:1/topic/zokk_up/BK_file_lst_03M2015.ZOK";
    QTest::newRow("station file") << StationFileUrl(7, "03", "2015")
                                  << "http://h:1/topic/zokk_up/BK_file_07S_03M2015.ZOK";
    QTest::newRow("record") << RecordFileUrl("ROMA", "2015", "03", "RM01-Sito")
                            << "http://h:1/topic/zokk_up/ROMA/2015/03M/RM01-Sito.GRF";
    // Blank, '#', '?', '%' and brackets are percent-encoded so that they stay part of the name.
    QTest::newRow("record escaped") << RecordFileUrl("A B", "2015", "03", "x#y?z%[1]")
                                    << "http://h:1/topic/zokk_up/A%20B/2015/03M/x%23y%3Fz%25%5B1%5D.GRF";
    // Names came from the server in Windows-1252 and go back byte for byte.
    QTest::newRow("Windows-1252 bytes") << RecordFileUrl("FORLÌ", "2015", "03", "Sito à € ‰")
                                        << "http://h:1/topic/zokk_up/FORL%CC/2015/03M/Sito%20%E0%20%80%20%89.GRF";
    // A character that Windows-1252 lacks is sent as its UTF-8 bytes.
    QTest::newRow("beyond Windows-1252") << PictureUrl("Ω.jpg") << "http://h:1/topic/my_img/%CE%A9.jpg";
    QTest::newRow("slash kept") << encodePath("a/b c") << "a/b%20c";
}

void TestEnvelope::urls()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

QTEST_GUILESS_MAIN(TestEnvelope)
#include "tst_envelope.moc"
