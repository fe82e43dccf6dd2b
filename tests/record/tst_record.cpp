// The record library on its own: what a line reads as, a whole record read
// in one pass against the line-by-line reading, the months and a saved
// record's name and folder.

#include "record/check.h"
#include "record/months.h"
#include "record/sample.h"
#include "record/savedrecord.h"
#include "support/recordlines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using record::Field;
using record::Sample;

namespace {

Fields dataFields()
{
    return {60, 68, 11, 24, 'U', 0, 10, 55};
}

} // namespace

class TestRecord : public QObject {
    Q_OBJECT
private slots:
    void dataLines_data();
    void dataLines();
    void anyLine_data();
    void anyLine();
    void scanAgainstLines_data();
    void scanAgainstLines();
    void months();
    void savedRecordPaths_data();
    void savedRecordPaths();
    void savedRecordMonth();
};

// Each row edits one good line of sample 145 at fixed character positions: the sample number fills
// positions 0 to 3 and the first field 4 to 6. The flag sits at 14 and the field-OK level at 33
// and 34.
void TestRecord::dataLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("data");
    // The positions written out, on purpose: they pin the format's table.
    const QString good = MonthLine(145, dataFields());
    // The expected value tells whether ReadDataLine accepts the whole line.
    QTest::newRow("a sample") << good << true;
    QTest::newRow("number padded with blanks") << QString(good).replace(0, 4, " 145") << true;
    QTest::newRow("field padded with blanks") << QString(good).replace(4, 3, "  6") << true;
    // Positions 15 to 20 are not checked, so commas, quotes and letters there still leave a data
    // line.
    QTest::newRow("unread positions hold anything") << QString(good).replace(15, 6, "x,\"y z") << true;
    QTest::newRow("a field of blanks") << QString(good).replace(4, 3, "   ") << false;
    QTest::newRow("a sign") << QString(good).replace(4, 3, "+62") << false;
    QTest::newRow("a letter") << QString(good).replace(7, 3, "6A8") << false;
    QTest::newRow("an exponent") << QString(good).replace(0, 4, "1E99") << false;
    QTest::newRow("sample 0") << QString(good).replace(0, 4, "0000") << false;
    // 4466 is 31 * 144 + 2, one past the last sample 31 * 144 + 1 = 4465 that row 63 still
    // accepts.
    QTest::newRow("after day 31") << QString(good).replace(0, 4, "4466") << false;
    // Cut to 34 characters, the line lacks the level's second digit at position 34; at 35
    // characters the line ends on it. So the level is the last position the check needs.
    QTest::newRow("short of the field-OK level") << good.left(34) << false;
    QTest::newRow("through the field-OK level") << good.left(35) << true;
    QTest::newRow("a letter in the field-OK level") << QString(good).replace(33, 2, "5X") << false;
    QTest::newRow("the 00:00 sample after day 31") << QString(good).replace(0, 4, "4465") << true;
    // A digit character outside ASCII is rejected, even where an ASCII digit would pass.
    QTest::newRow("non-ASCII digit") << QString(good).replace(5, 1, QChar(0x0663)) << false;
    QTest::newRow("flag N, level padded") << QString(good).replace(14, 1, "N").replace(33, 2, " 7") << true;
}

// Every line the strict check accepts must read the same through the lenient ReadMonthSample, so
// the two readers never disagree on a data line.
void TestRecord::dataLines()
{
    QFETCH(QString, line);
    QFETCH(bool, data);
    // Read while tested, a data line gives the sample the charts read.
    const std::optional<Sample> read = record::ReadDataLine(line);
    QCOMPARE(read.has_value(), data);
    if (read)
        QCOMPARE(*read, record::ReadMonthSample(line));
}

// ReadMonthSample reads any line, data or not. The columns are the sample number and the first
// field it should yield.
void TestRecord::anyLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("campo");
    const QString good = MonthLine(145, dataFields());
    QTest::newRow("a data line") << good << 145 << 60;
    // As Val reads a number: a decimal rounded, anything else ends it; no
    // field is wide enough for a number beyond 16 bits.
    QTest::newRow("blank inside") << WithField(good, Field::Campo, "6 2") << 145 << 6;
    QTest::newRow("a decimal") << WithField(good, Field::Campo, "2.5") << 145 << 2;
    QTest::newRow("a letter") << WithField(good, Field::Campo, "6A8") << 145 << 6;
    QTest::newRow("a sign") << WithField(good, Field::Campo, "-62") << 145 << -62;
    QTest::newRow("an exponent") << WithField(good, Field::SampleNumber, "9E99") << 9 << 60;
    // Lines with no digits read as zero in both fields, not as an error.
    QTest::newRow("the closing brace") << QStringLiteral("}") << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0;
}

// value() is called on both fields, so for every row, even the brace and the empty line, the
// reader must fill n and Campo.
void TestRecord::anyLine()
{
    QFETCH(QString, line);
    QFETCH(int, n);
    QFETCH(int, campo);
    const Sample s = record::ReadMonthSample(line);
    QCOMPARE(int(s.n.value()), n);
    QCOMPARE(int(s.Campo.value()), campo);
}

// The month column is both the month passed to ScanRecord and the month it must report back.
void TestRecord::scanAgainstLines_data()
{
    QTest::addColumn<QStringList>("lines"); // from the fourth on
    QTest::addColumn<int>("month");
    const QString good = MonthLine(5, dataFields());
    QTest::newRow("in order") << QStringList{MonthLine(1, dataFields()), MonthLine(2, dataFields())} << 3;
    // Sample 9 appears twice with different fields; only the first is kept by number, while both
    // stay in file order.
    QTest::newRow("out of order, repeated") << QStringList{MonthLine(9, dataFields()), MonthLine(2, dataFields()),
                                                           MonthLine(9, {70, 1, 2, 3, 'N', 4, 5, 6})}
                                            << 3;
    QTest::newRow("bad and blank lines") << QStringList{good, QStringLiteral("x"), QString(), QStringLiteral("  "),
                                                        WithField(good, Field::Campo, "6A8"), QStringLiteral("}")}
                                         << 3;
    // February 2025 ends at sample 28 * 144 + 1; the month's sample after it is a bad line.
    QTest::newRow("past the month's end") << QStringList{MonthLine(28 * 144 + 1, dataFields()),
                                                         MonthLine(28 * 144 + 2, dataFields())}
                                          << 2;
    // With month 0, the limit is record::LastMonthSample, so a day-31 sample is still read.
    QTest::newRow("month unknown: day 31") << QStringList{MonthLine(31 * 144 + 1, dataFields())} << 0;
}

// The same lines are read once as a whole file by ScanRecord and once line by line by ReadDataLine
// and MonthSamples. The two results must match in file order, bad-line count, repeats, highest
// number and every sample by number.
void TestRecord::scanAgainstLines()
{
    QFETCH(QStringList, lines);
    QFETCH(int, month);
    const QStringList header = {QStringLiteral("ZOKFM-GRF 55Stazione"), QStringLiteral("PR:ZK1 Monte"),
                                QStringLiteral("ANNO: 2025")};
    // A title line comes first, then the three header lines ScanRecord must hand back unchanged,
    // all joined with CRLF.
    const QString text = QStringLiteral("title\r\n") + (header + lines).join(QStringLiteral("\r\n"));
    const record::ScannedRecord scan = record::ScanRecord(text, month, record::DataLines::AlsoInFileOrder);
    QVERIFY(scan.error.isEmpty());
    QCOMPARE(scan.header, header);
    QCOMPARE(scan.month, month);

    // Line by line: the data lines of the month in file order, the first of
    // each number counted, every other line not blank a bad line.
    const int last = month ? QDate(2025, month, 1).daysInMonth() * record::SamplesPerDay + 1 : record::LastMonthSample;
    std::vector<Sample> inOrder;
    record::MonthSamples byNumber;
    int bad = 0;
    for (const QString &line : lines) {
        if (const std::optional<Sample> s = record::ReadDataLine(line, last)) {
            inOrder.push_back(*s);
            byNumber.add(*s);
        } else {
            // Empty lines and lines of blanks alone are not counted as bad.
            bad += !line.trimmed().isEmpty();
        }
    }
    QCOMPARE(scan.inFileOrder, inOrder);
    QCOMPARE(scan.badLines, bad);
    QCOMPARE(scan.samples.repeated(), byNumber.repeated());
    QCOMPARE(scan.samples.highest(), byNumber.highest());
    // Every possible number is checked, so a sample present in one reading and absent in the other
    // fails.
    for (int n = 1; n <= record::LastMonthSample; ++n) {
        const Sample *a = scan.samples.find(n);
        const Sample *b = byNumber.find(n);
        QCOMPARE(bool(a), bool(b));
        if (a)
            QCOMPARE(*a, *b);
    }
    // Without asking, the file order is not kept.
    QVERIFY(record::ScanRecord(text, month).inFileOrder.empty());
}

// MonthName takes 1 to 12 and gives an empty string outside that range. The folder name for a
// month must parse back to that month for all twelve.
void TestRecord::months()
{
    QCOMPARE(record::MonthName(1), QStringLiteral("Gennaio"));
    QCOMPARE(record::MonthName(12), QStringLiteral("Dicembre"));
    QVERIFY(record::MonthName(0).isEmpty());
    QVERIFY(record::MonthName(13).isEmpty());
    QCOMPARE(record::MonthDigits(3), QStringLiteral("03"));
    QCOMPARE(record::MonthFolderName(11), QStringLiteral("11M"));
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(record::MonthFolderNumber(record::MonthFolderName(month)), month);
}

// folderMonth is 0 unless the folder holds two digits from 01 to 12 followed by an upper-case M.
// The name is the file name without a .GRF ending of either case, or the whole file name when that
// ending is absent.
void TestRecord::savedRecordPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("recordFile");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("folderMonth");
    QTest::newRow("server layout") << "ALFA/2026/11M/AL01-Monte.GRF" << true << "AL01-Monte" << 11;
    QTest::newRow("lower case") << "ALFA/2026/03M/AL01.grf" << true << "AL01" << 3;
    QTest::newRow("folder without M") << "ALFA/2026/11/AL01.GRF" << true << "AL01" << 0;
    QTest::newRow("month 13") << "ALFA/2026/13M/AL01.GRF" << true << "AL01" << 0;
    QTest::newRow("month 00") << "ALFA/2026/00M/AL01.GRF" << true << "AL01" << 0;
    QTest::newRow("lower m") << "ALFA/2026/11m/AL01.GRF" << true << "AL01" << 0;
    QTest::newRow("nothing before .GRF") << "x/11M/.GRF" << false << "" << 11;
    QTest::newRow("no .GRF") << "x/11M/AL01.txt" << false << "AL01.txt" << 11;
}

void TestRecord::savedRecordPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, recordFile);
    QFETCH(QString, name);
    QFETCH(int, folderMonth);
    // The name checks get only the last path section, while FolderMonth gets the whole path.
    const QString file = path.section(u'/', -1);
    QCOMPARE(record::IsRecordFileName(file), recordFile);
    QCOMPARE(record::RecordName(file), name);
    QCOMPARE(record::FolderMonth(path), folderMonth);
}

// One record text is written twice, once inside an 04M folder and once loose, so only the month's
// source differs.
void TestRecord::savedRecordMonth()
{
    // The month given, else the folder's, else the header's.
    QTemporaryDir dir;
    // The month folder is made first, because opening a file for writing does not create folders.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("ALFA/2025/04M")));
    const QString inFolder = dir.filePath(QStringLiteral("ALFA/2025/04M/AL01.GRF"));
    const QString loose = dir.filePath(QStringLiteral("AL01.GRF"));
    // The lambda gives no fields for any sample, so the record read back holds just three lines in
    // List3.
    const QByteArray text = MarchRecord(QStringLiteral("Monte"), [](int) { return std::optional<Fields>{}; }, 0);
    for (const QString &path : {inFolder, loose}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }
    // A month passed in wins over the folder's 04M.
    QCOMPARE(record::ReadSavedRecord(inFolder, 7).month, 7);
    QCOMPARE(record::ReadSavedRecord(inFolder).month, 4);
    const record::SavedRecord saved = record::ReadSavedRecord(loose);
    // With no month given and no month folder, the month comes from the record's own text.
    QCOMPARE(saved.month, 3);
    QCOMPARE(saved.record, QStringLiteral("AL01"));
    QCOMPARE(saved.List3.size(), 3);
    // A path that does not exist gives the error text "not found" rather than an empty record.
    QCOMPARE(record::ReadSavedRecord(dir.filePath(QStringLiteral("none.GRF"))).error, QStringLiteral("not found"));
}

// The tests run under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
