// zok-report: the statistics against figures worked out by hand, the CSV read
// back into the record, the charts against the report window's own canvas,
// and the exit statuses, in process and as the built program.

#include "cli/commands.h"
#include "cli/reportcommand.h"
#include "record/check.h"
#include "desktop/globals.h"
#include "report/recordmodel.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"
#include "support/recordlines.h"
#include "support/reportrun.h"
#include "windows/frmgrf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace {

// One sample as the tests see it: its number, then the fields in the order MonthLine takes them.
// Levels are kept as positive numbers, and the CSV shows them negated: a campo of 60 reads "-60"
// under field_dbm, and a level of 55 reads "-55".
struct Sample {
    int n, campo, dev, stereo, rds;
    char flag;
    // A level of 0 stands for no field-OK level measured, and the CSV leaves that cell empty
    // (sample 41 below). A campo of 0 likewise leaves field_dbm empty.
    int sovr, var, level;
};

// The CSV round trip compares samples through this text, so any field lost or changed on the way
// shows up as a line that differs.
QString dataLine(const Sample &s)
{
    return MonthLine(s.n, {s.campo, s.dev, s.stereo, s.rds, s.flag, s.sovr, s.var, s.level});
}

// November 2026 (30 days). Day 1: samples 10 to 19 missing, sample 50 with a
// field strength of 0 (missing, though its variation reads 99), a deviation
// peak of 76 kHz at sample 30 and exactly 75 at 31, field OK on samples 1 to
// 40, stereo just present (8) on 110 to 119, at its threshold (7) on 120 to
// 129 and low on 130 to 144, RDS at its threshold (19) on 60 to 79 and just
// present (20) on 80 to 89. Day 2: no samples. Day 3: three strong samples.
// Three bad lines and a blank one.
std::vector<Sample> fixtureSamples()
{
    // Samples are pushed in file order: day 1 ascending, then day 3. reversedFile and the CSV row
    // indices depend on this order.
    std::vector<Sample> out;
    // With 144 samples a day, day 1 holds samples 1 to 144 and day 3 starts at 2 × 144 + 1 = 289.
    for (int n = 1; n <= 144; ++n) {
        if (n >= 10 && n <= 19)
            continue;
        // The base sample has field 60, deviation 60, stereo 10, RDS 25, overmodulation 0 and
        // variation 10. Samples 1 to 40 carry flag 'U' and level 55; the rest carry 'N' and level
        // 0. Taking away the ten missing samples leaves the 30 counted as field OK.
        Sample s{n, 60, 60, 10, 25, n <= 40 ? 'U' : 'N', 0, 10, n <= 40 ? 55 : 0};
        // Sample 100 at 70 and sample 101 at 50 set the day's min and max to -70 and -50. Their
        // sum, 120, equals two samples of 60, so the mean stays at -60.0.
        if (n == 100)
            s.campo = 70;
        if (n == 101)
            s.campo = 50;
        // A field of 0 makes sample 50 count as no sample, so day 1 has 134 − 1 = 133. Its
        // variation of 99 would raise the variation max above 10 if it were counted.
        if (n == 50) {
            s.campo = 0;
            s.var = 99;
        }
        // Sample 30 is the only day-1 sample above 75 kHz. Its overmodulation of 15 gives a day
        // mean of 15 / 133 = 0.11.
        if (n == 30) {
            s.dev = 76;
            s.sovr = 15;
        }
        if (n == 31)
            s.dev = 75;
        // Stereo is counted for samples 1 to 119, less the ten missing and sample 50, which gives
        // 108 / 133 = 81.2. A value of 7 counts as absent and 8 as present.
        if (n >= 110)
            s.stereo = n < 120 ? 8 : n < 130 ? 7 : 5;
        // Samples 60 to 79 at 19 count as no RDS. That leaves 133 − 20 = 113 with RDS, and 113 /
        // 133 = 84.96.
        if (n >= 60 && n <= 89)
            s.rds = n < 80 ? 19 : 20;
        out.push_back(s);
    }
    // Day 3: samples 289 to 291 at 80, 80 kHz and overmodulation 20. They give the month's field
    // min of -80, its deviation max of 80, three of the four over the limit, and 60 of the 75
    // overmodulation total.
    for (int n = 289; n <= 291; ++n)
        out.push_back({n, 80, 80, 10, 25, 'N', 20, 10, 0});
    return out;
}

// The quotes and commas in both header texts force CSV quoting and JSON escaping. Every test
// compares against these exact strings.
const QString Station = QStringLiteral("Stazione \"Alfa\", Monte Beta");
const QString Programme = QStringLiteral("Radio Uno, \"Due\"");

// Builds the month record as Latin-1 with CRLF endings: four header lines, then the samples. Bad
// lines come right after sample 144, and three extra samples come at the end.
QByteArray fixtureFile()
{
    // The station text follows the second header line's prefix directly, and the programme follows
    // "PR:". A test that rewrites the header replaces these strings as bytes.
    QString text = QStringLiteral("ZOK record\r\nZOKFM-GRF 55") + Station + QStringLiteral("\r\nPR:") + Programme
                   + QStringLiteral("\r\nANNO: 2026\r\n");
    for (const Sample &s : fixtureSamples()) {
        text += dataLine(s) + QStringLiteral("\r\n");
        if (s.n == 144) {
            // Sample 292 with its campo field set to " 6A" is a data line that doesn't parse.
            // Along with "garbage line" and sample 4400, it makes the three bad lines the
            // month-mode tests expect. The blank line between them is not counted.
            QString bad = dataLine({292, 60, 60, 10, 25, 'N', 0, 10, 0});
            bad = WithField(bad, record::Field::Campo, QStringLiteral(" 6A"));
            text += QStringLiteral("garbage line\r\n\r\n") + bad + QStringLiteral("\r\n");
        }
    }
    // Day 31 of a 30-day month; sample 1 again, which the statistics leave
    // out; the 00:00 sample of December 1st, in no day of November.
    text += dataLine({4400, 60, 60, 10, 25, 'N', 0, 10, 0}) + QStringLiteral("\r\n");
    // The second sample 1, with field 99, is the one repeated sample. The statistics keep the
    // first one (the day-1 max stays at -50), while the CSV still lists it with "-99".
    text += dataLine({1, 99, 99, 10, 25, 'N', 0, 10, 0}) + QStringLiteral("\r\n");
    // 4321 = 30 × 144 + 1 is the first sample after day 30. The CSV dates it 2026-12-01 00:00, and
    // neither day 30 nor the month total counts it.
    text += dataLine({4321, 60, 60, 10, 25, 'N', 0, 10, 0}) + QStringLiteral("\r\n");
    return text.toLatin1();
}

// The same samples with no other lines, the last first.
QByteArray reversedFile()
{
    // Splitting on '\n' leaves the '\r' at the end of each piece. Joining the first four pieces
    // with '\n' therefore gives back the header lines with their CRLF endings.
    const QList<QByteArray> lines = fixtureFile().split('\n');
    QByteArray text = lines.mid(0, 4).join('\n') + '\n';
    std::vector<Sample> samples = fixtureSamples();
    // The reversed file has no garbage, blank, repeated or out-of-month lines. Its statistics must
    // match the original's and report 0 bad lines.
    std::reverse(samples.begin(), samples.end());
    for (const Sample &s : samples)
        text += dataLine(s).toLatin1() + "\r\n";
    return text;
}

// The built program, its files limited to `fileSizeLimit` bytes; a write
// beyond that fails instead of ending the process.
Result runBuilt(const QStringList &arguments, rlim_t fileSizeLimit)
{
    // Runs the built binary, not the in-process runner, because a file size limit can only be set
    // in a separate process.
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps any ZOK_SERVER value from the test's own environment away from the child.
    environment.remove(QStringLiteral("ZOK_SERVER"));
    p.setProcessEnvironment(environment);
    // The modifier runs in the child before the program starts. The soft and hard limits are set
    // to the same value so the child cannot raise them. Ignoring SIGXFSZ turns a write past the
    // limit into an error the program must report.
    p.setChildProcessModifier([fileSizeLimit] {
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_IGN);
    });
    p.start(QStringLiteral(ZOK_REPORT), arguments);
    p.waitForFinished(30000);
    // Fills the same Result that run returns: exit status, raw standard output, and standard error
    // as text.
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// Sets the device pixel ratio to 1 and converts to RGB32, so images from the window's canvas, a
// PNG and a BMP are compared by their pixels alone.
QImage pixels(QImage image)
{
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test gets a fresh program folder with the fixture record in ALFA/2026/11M. Most tests run
// zok-report in process through run; runBuilt and builtProgram start the built binary.
class TestZokReport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statisticsWorkedOutByHand();
    void statisticsWhateverTheOrder();
    void statisticsTable();
    void nothingReachesTheTerminalRaw_data();
    void nothingReachesTheTerminalRaw();
    void csvReadsBackIntoTheRecord();
    void csvCutsLongHeaderTexts_data();
    void csvCutsLongHeaderTexts();
    void outputToADeviceKeepsTheDevice();
    void failedWritesKeepTheEarlierFile_data();
    void failedWritesKeepTheEarlierFile();
    void renderDrawsTheReportWindowsCanvas_data();
    void renderDrawsTheReportWindowsCanvas();
    void renderScaleAndVectorPdf();
    void theMonthsLastDay();
    void serverRecordReadsAsTheLocalFile();
    void exitStatuses_data();
    void exitStatuses();
    void usageNamesOnlyOptionsTheCommandTakes_data();
    void usageNamesOnlyOptionsTheCommandTakes();
    void builtProgram();

private:
    // The folder name 11M is where the month comes from when no --month is given. A file moved out
    // of it has no month (see the loose files below).
    QString recordPath() const { return m_program->appPath() + "/ALFA/2026/11M/AL01-Monte Beta.GRF"; }
    std::unique_ptr<ProgramFixture> m_program;
};

// Creating the folder and record before every test means renames, extra .GRF files and outputs
// left by one test never reach the next.
void TestZokReport::init()
{
    m_program = std::make_unique<ProgramFixture>();
    QVERIFY(QDir().mkpath(QFileInfo(recordPath()).path()));
    QFile file(recordPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(fixtureFile());
}

void TestZokReport::cleanup()
{
    // Dropping the fixture here lets init build a new one for the next test.
    m_program.reset();
}

void TestZokReport::statisticsWorkedOutByHand()
{
    const Result r = run({"stats", recordPath(), "--json"});
    QCOMPARE(r.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(root["station"].toString(), Station);
    QCOMPARE(root["programme"].toString(), Programme);
    QCOMPARE(root["year"].toString(), "2026");
    QCOMPARE(root["month"].toInt(), 11); // from the folder 11M
    QCOMPARE(root["bad_lines"].toInt(), 3);
    // Only the second sample 1 counts as repeated.
    QCOMPARE(root["repeated_samples"].toInt(), 1);
    const QJsonArray days = root["days"].toArray();
    // November has 30 days, and sample 4400 falls on day 31, outside the month.
    QCOMPARE(days.size(), 30);

    // 134 lines, of which sample 50 reads 0; field 60 x 131 + 70 + 50 = 7980.
    const QJsonObject d1 = days[0].toObject();
    QCOMPARE(d1["samples"].toInt(), 133);
    // Each day expects 144 samples, one per ten minutes (sample 1 is 00:00, 144 is 23:50).
    QCOMPARE(d1["expected"].toInt(), 144);
    QCOMPARE(d1["field_dbm"]["min"].toInt(), -70);
    QCOMPARE(d1["field_dbm"]["mean"].toDouble(), -60.0);
    QCOMPARE(d1["field_dbm"]["max"].toInt(), -50);
    QCOMPARE(d1["field_ok"].toInt(), 30); // 1..40 less the ten missing
    QCOMPARE(d1["deviation_max_khz"].toInt(), 76);
    QCOMPARE(d1["over_75khz"]["count"].toInt(), 1); // 75 itself is within the limit
    QCOMPARE(d1["over_75khz"]["percent"].toDouble(), 0.75); // 1 / 133
    QCOMPARE(d1["overmodulation_pct"]["mean"].toDouble(), 0.11); // 15 / 133
    QCOMPARE(d1["overmodulation_pct"]["max"].toInt(), 15);
    QCOMPARE(d1["variation_pct"]["mean"].toDouble(), 10.0); // the 99 of the missing sample left out
    QCOMPARE(d1["variation_pct"]["max"].toInt(), 10);
    QCOMPARE(d1["stereo_pct"].toDouble(), 81.2);  // 108 / 133
    QCOMPARE(d1["rds_pct"].toDouble(), 84.96);    // 113 / 133: 19 is no RDS

    const QJsonObject d2 = days[1].toObject();
    QCOMPARE(d2["samples"].toInt(), 0);
    // A day with no samples has no field_dbm object at all, not one holding zeros.
    QVERIFY(!d2.contains("field_dbm"));

    const QJsonObject d3 = days[2].toObject();
    QCOMPARE(d3["samples"].toInt(), 3);
    QCOMPARE(d3["over_75khz"]["percent"].toDouble(), 100.0);
    // Day 30 stays empty even though sample 4321 directly follows its last sample.
    QCOMPARE(days[29].toObject()["samples"].toInt(), 0);

    // 136 samples: field sum 7980 + 240, 4 over the limit, overmodulation 15 + 60.
    const QJsonObject m = root["month_total"].toObject();
    // The month total counts 133 samples from day 1 plus 3 from day 3. The repeat and sample 4321
    // are left out.
    QCOMPARE(m["samples"].toInt(), 136);
    // 30 days × 144 = 4320.
    QCOMPARE(m["expected"].toInt(), 4320);
    QCOMPARE(m["field_dbm"]["min"].toInt(), -80);
    // (7980 + 240) / 136 = 8220 / 136 = 60.44, read as -60.44.
    QCOMPARE(m["field_dbm"]["mean"].toDouble(), -60.44);
    QCOMPARE(m["field_dbm"]["max"].toInt(), -50);
    QCOMPARE(m["field_ok"].toInt(), 30);
    QCOMPARE(m["deviation_max_khz"].toInt(), 80);
    QCOMPARE(m["over_75khz"]["count"].toInt(), 4);
    QCOMPARE(m["over_75khz"]["percent"].toDouble(), 2.94);
    // (15 + 60) / 136 = 0.551, shown as 0.55.
    QCOMPARE(m["overmodulation_pct"]["mean"].toDouble(), 0.55);
    QCOMPARE(m["overmodulation_pct"]["max"].toInt(), 20);
    QCOMPARE(m["stereo_pct"].toDouble(), 81.62); // 111 / 136
    QCOMPARE(m["rds_pct"].toDouble(), 85.29);    // 116 / 136

    // Without a month anywhere the days run to the last one with a sample,
    // and the sample of day 31 is no longer out of the month.
    QFile moved(recordPath());
    // Outside a month folder, the record has no month to come from.
    QVERIFY(moved.rename(m_program->appPath() + "/loose.GRF"));
    const Result loose = run({"stats", m_program->appPath() + "/loose.GRF", "--json"});
    QCOMPARE(loose.status, 0);
    const QJsonObject looseRoot = QJsonDocument::fromJson(loose.out).object();
    QVERIFY(looseRoot["month"].isNull());
    // Only the garbage line and the " 6A" line remain bad, because sample 4400 now belongs to day
    // 31.
    QCOMPARE(looseRoot["bad_lines"].toInt(), 2);
    QCOMPARE(looseRoot["days"].toArray().size(), 31);
    // 4400 lies in 4321 to 4464, which is day 31, so the days run to 31 and 31 × 144 = 4464
    // samples are expected.
    QCOMPARE(looseRoot["month_total"]["expected"].toInt(), 31 * 144);
}

void TestZokReport::statisticsWhateverTheOrder()
{
    // The reversed file sits beside the record in 11M, so it gets the same month.
    const QString reversed = QFileInfo(recordPath()).path() + "/reversed.GRF";
    QFile file(reversed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reversedFile());
    file.close();
    const QJsonObject original = QJsonDocument::fromJson(run({"stats", recordPath(), "--json"}).out).object();
    const QJsonObject backwards = QJsonDocument::fromJson(run({"stats", reversed, "--json"}).out).object();
    QCOMPARE(backwards["days"], original["days"]);
    QCOMPARE(backwards["month_total"], original["month_total"]);
    QCOMPARE(backwards["bad_lines"].toInt(), 0);
}

// The plain-text report: a line with the bad-line count, then a fixed-width table.
void TestZokReport::statisticsTable()
{
    const Result r = run({"stats", recordPath()});
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.contains("Bad lines:  3 skipped"));
    // The table is found by its header row. head > 0 checks that the summary lines come before it.
    const qsizetype head = lines.indexOf(QRegularExpression("^ *day +samples.*"));
    QVERIFY(head > 0);
    QCOMPARE(lines.size(), head + 32); // the header row, 30 days, the month
    // Every row, the month row included, has the header's width, so the columns line up.
    for (qsizetype i = head; i < lines.size(); ++i)
        QCOMPARE(lines[i].size(), lines[head].size());
    // Day 1 in table form: the 0.75 over-limit percent shows as 0.8, the 0.11 overmodulation mean
    // as 0.1, and the 84.96 RDS percent as 85.0, all to one decimal.
    QCOMPARE(lines[head + 1].split(u' ', Qt::SkipEmptyParts),
             QStringList({"1", "133/144", "-70", "-60.0", "-50", "30", "76", "1", "0.8", "0.1", "15", "10.0", "10",
                          "81.2", "85.0"}));
    // A day with no samples shows a dash in every measure column.
    QCOMPARE(lines[head + 2].split(u' ', Qt::SkipEmptyParts),
             QStringList({"2", "0/144", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    QVERIFY(lines.last().startsWith("month  136/4320"));
}

void TestZokReport::nothingReachesTheTerminalRaw_data()
{
    // Placeholders in the arguments are replaced by real paths or the server URL before the run.
    // status is the exit status expected.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("ESC[2J and BEL in the station, DEL and C1 in the programme") << QStringList{"stats", "@controls"} << 0;
    QTest::newRow("a title sequence in the file name") << QStringList{"stats", "@named"} << 0;
    QTest::newRow("the CSV's header texts") << QStringList{"csv", "@controls"} << 0;
    QTest::newRow("the JSON's header texts, escaped") << QStringList{"stats", "@controls", "--json"} << 0;
    // The control bytes are in the record name sent to the server, so they can reach the terminal
    // only through the error text. The run must fail with status 1.
    QTest::newRow("ESC[2J in a server record name")
        << QStringList{"stats", "ALFA/2026/11/AL01\x1b[2J\x07", "--server", "@server"} << 1;
    // The unknown option's own text is echoed in the usage error. Status 2 shows the error was
    // still reported.
    QTest::newRow("ESC[2J in an unknown option") << QStringList{"stats", "@controls", "--\x1b[2J"} << 2;
}

void TestZokReport::nothingReachesTheTerminalRaw()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    const QString folder = QFileInfo(recordPath()).path();
    const QString controls = folder + "/controls.GRF";
    // The file name itself holds a terminal title sequence, so it reaches the output only by being
    // named in it.
    const QString named = folder + "/AL01\x1b]0;owned\x07.GRF";
    for (const QString &path : {controls, named}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Adds ESC[2J and BEL after "Alfa", and DEL, 0x81 and 0x8d after "Uno". Read as Latin-1,
        // those last two bytes become the C1 characters U+0081 and U+008D.
        file.write(fixtureFile().replace("Alfa", "Alfa\x1b[2J\x07").replace("Uno", "Uno\x7f\x81\x8d"));
    }
    // The server is started for every row, but only the server-record row uses it.
    LoopbackServer server;
    server.start();
    arguments.replaceInStrings("@controls", controls);
    arguments.replaceInStrings("@named", named);
    arguments.replaceInStrings("@server", server.url());

    const Result r = run(arguments);
    QCOMPARE(r.status, status);
    // The CSV's rows end in CRLF; nothing else below a blank passes.
    const QString text = QString::fromUtf8(r.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + r.err;
    // Every character must be a newline or printable: nothing below a space, and nothing from DEL
    // through U+009F.
    for (const QChar c : text)
        QVERIFY2(c == u'\n' || (c >= u' ' && (c < u'\x7f' || c > u'\x9f')), qPrintable(QString::number(c.unicode(), 16)));
    // What stood there is still marked, or escaped in JSON, where it reads
    // back as it was.
    if (arguments.contains("--json")) {
        // The JSON still holds the original programme, with DEL and the two C1 characters, once
        // decoded. They are escaped, not dropped.
        QCOMPARE(QJsonDocument::fromJson(r.out).object()["programme"].toString(),
                 QString(Programme).replace("Uno", "Uno\x7f\u0081\u008d"));
        QVERIFY(text.contains("\\u007f") && text.contains("\\u0081") && text.contains("\\u001b"));
    } else {
        // In the table, the CSV and the error text, a replaced control character shows as U+FFFD.
        QVERIFY(text.contains(QChar::ReplacementCharacter));
    }
}

void TestZokReport::csvReadsBackIntoTheRecord()
{
    const QString out = m_program->appPath() + "/month.csv";
    // With --out the rows go to the file, and standard error reports how many lines were skipped.
    const Result r = run({"csv", recordPath(), "--out", out});
    QCOMPARE(r.status, 0);
    QVERIFY(r.err.contains("3 bad lines skipped"));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // parseCsv handles quoted fields, so the quotes and commas in the header texts must come back
    // whole.
    const std::vector<QStringList> rows = parseCsv(bytes);

    const std::vector<Sample> samples = fixtureSamples();
    // The header, then every data line, none invented: the samples, then
    // sample 1 again and December 1st at 00:00.
    QCOMPARE(rows.size(), samples.size() + 3);
    // Columns 3 to 6 are date, time, sample and field. The repeated sample 1 keeps its own field
    // of -99 in its row.
    QCOMPARE(rows[samples.size() + 1].mid(3, 4), QStringList({"2026-11-01", "00:00", "1", "-99"}));
    // Sample 4321 is dated as the first sample of the next month.
    QCOMPARE(rows[samples.size() + 2].mid(3, 3), QStringList({"2026-12-01", "00:00", "4321"}));
    QCOMPARE(rows[0], QStringList({"station", "programme", "year", "date", "time", "sample", "field_dbm",
                                   "deviation_khz", "stereo_dbc", "rds_dbc", "field_ok_flag", "overmodulation_pct",
                                   "variation_pct", "field_ok_level_dbm"}));
    for (size_t i = 0; i < samples.size(); ++i) {
        const QStringList &row = rows[i + 1];
        QCOMPARE(row.size(), 14);
        QCOMPARE(row[0], Station);
        QCOMPARE(row[1], Programme);
        QCOMPARE(row[2], "2026");
        // Rebuilds a Sample from one row by negating the four dBm columns back to record values
        // and taking the flag's single character.
        const Sample back{row[5].toInt(),  -row[6].toInt(),         row[7].toInt(),  -row[8].toInt(),
                          -row[9].toInt(), row[10].toLatin1().at(0), row[11].toInt(), row[12].toInt(),
                          -row[13].toInt()};
        QCOMPARE(dataLine(back), dataLine(samples[i]));
    }
    // Sample 1 is 00:00 of the 1st, 144 is 23:50, 289 the 3rd at 00:00.
    QCOMPARE(rows[1].mid(3, 3), QStringList({"2026-11-01", "00:00", "1"}));
    // Day 1 holds 134 rows (1 to 9 and 20 to 144), so sample 144 is row 134 and sample 289 is row
    // 135.
    QCOMPARE(rows[134].mid(3, 3), QStringList({"2026-11-01", "23:50", "144"}));
    QCOMPARE(rows[135].mid(3, 3), QStringList({"2026-11-03", "00:00", "289"}));
    QCOMPARE(rows[1][6], "-60");
    QCOMPARE(rows[1][13], "-55");
    // No measurement is no value, not 0 dBm: sample 50 has no field strength,
    // sample 41 no field-OK level.
    QCOMPARE(rows[40][5], "50");
    QCOMPARE(rows[40][6], "");
    QCOMPARE(rows[31][5], "41");
    QCOMPARE(rows[31][13], "");

    // Without --out the rows go to standard output, the same bytes.
    QCOMPARE(run({"csv", recordPath()}).out, bytes);
}

void TestZokReport::csvCutsLongHeaderTexts_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("programme");
    QTest::addColumn<bool>("cut");
    // 100000 extra characters added to one header text.
    const QString padding(100000, u'x');
    QTest::newRow("station padded") << Station + padding << Programme << true;
    QTest::newRow("programme padded") << Station << Programme + padding << true;
    // Exactly 256 characters is at the limit and must not be cut or reported.
    QTest::newRow("256 characters") << QString(256, u's') << QString(256, u'p') << false;
    // 255 characters, then a quote, 'x' and a quote. The cut falls just after the first quote, and
    // every row must still parse into 14 columns.
    QTest::newRow("cut after a quote") << QString(255, u's') + "\"x\"" << Programme << true;
}

void TestZokReport::csvCutsLongHeaderTexts()
{
    QFETCH(QString, station);
    QFETCH(QString, programme);
    QFETCH(bool, cut);
    const QString record = QFileInfo(recordPath()).path() + "/padded.GRF";
    QFile file(record);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The texts are replaced as Latin-1 bytes, in the header lines where Station and Programme
    // appear.
    file.write(fixtureFile().replace(Station.toLatin1(), station.toLatin1()).replace(Programme.toLatin1(),
                                                                                     programme.toLatin1()));
    file.close();

    const QString out = m_program->appPath() + "/padded.csv";
    const Result r = run({"csv", record, "--out", out});
    QCOMPARE(r.status, 0);
    // The notice on standard error appears exactly when a text was longer than 256.
    QCOMPARE(r.err.contains("is cut to 256 in the CSV"), cut);
    QFile csv(out);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const std::vector<QStringList> rows = parseCsv(csv.readAll());
    QCOMPARE(rows.size(), fixtureSamples().size() + 3);
    for (size_t i = 1; i < rows.size(); ++i) {
        // left(256) is the whole text when it is 256 characters or fewer, so this covers both cut
        // and uncut rows.
        QCOMPARE(rows[i][0], station.left(256));
        QCOMPARE(rows[i][1], programme.left(256));
        QCOMPARE(rows[i].size(), 14);
    }
}

void TestZokReport::outputToADeviceKeepsTheDevice()
{
    // A null device of our own, so that a fault replaces it and not the system's.
    const QString device = m_program->appPath() + "/null";
    // mknod needs privileges most test runs lack, so the test is skipped rather than failed.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        QSKIP("making a device needs root");
    for (const QStringList &arguments : {QStringList{"csv", recordPath(), "--out", device},
                                         QStringList{"render", recordPath(), "--chart", "overview", "--out",
                                                     device + ".png"}}) {
        // The node is renamed to a .png name so that render accepts the output path; a rename
        // keeps it a character device.
        if (arguments[0] == u"render")
            QVERIFY(QFile::rename(device, device + ".png"));
        QCOMPARE(run(arguments).status, 0);
        struct stat info {};
        // The path must still be a character device after the command. The output went into the
        // device instead of replacing the node with a regular file.
        QCOMPARE(::stat(QFile::encodeName(arguments.last()).constData(), &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
    }
}

void TestZokReport::failedWritesKeepTheEarlierFile_data()
{
    QTest::addColumn<QStringList>("arguments"); // the output is added
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("fullDevice"); // else a file over the size limit
    const QStringList overview{"render", "@record", "--chart", "overview", "--out"};
    // The size-limit rows need a separate process, so they run the built binary with a 4096-byte
    // limit.
    QTest::newRow("PDF over the size limit") << overview << "chart.pdf" << false;
    QTest::newRow("CSV over the size limit") << QStringList{"csv", "@record", "--out"} << "month.csv" << false;
    // The /dev/full rows run in process: every write through the link fails for lack of space.
    QTest::newRow("PDF on a full device") << overview << "full.pdf" << true;
    QTest::newRow("PNG on a full device") << overview << "full.png" << true;
    QTest::newRow("CSV on a full device") << QStringList{"csv", "@record", "--out"} << "full.csv" << true;
}

void TestZokReport::failedWritesKeepTheEarlierFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(bool, fullDevice);
    // /dev/full is platform-specific, and the rows that need it are skipped where it is missing.
    if (fullDevice && !QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full here");
    const QString folder = m_program->appPath() + "/out";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u'/' + output;
    // "an earlier export\n" is 18 bytes, so 100 copies make 1800 bytes, which fits under the
    // 4096-byte limit.
    const QByteArray earlier = QByteArray("an earlier export\n").repeated(100);
    if (fullDevice) {
        // A symbolic link at the output path sends every write to /dev/full.
        QVERIFY(QFile::link("/dev/full", path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    arguments.replaceInStrings("@record", recordPath());
    arguments << path;
    // Both new files are larger than 4 KiB; the earlier one is smaller.
    const Result r = fullDevice ? run(arguments) : runBuilt(arguments, 4096);
    // A failed write is status 1, not a usage error.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(path + ": cannot be written"), qPrintable(r.err));
    // The failure is reported once, not once per failed write.
    QCOMPARE(r.err.count("cannot be written"), 1);
    // Only the output name is left in the folder; QDir::System also lists the link to the device.
    // No temporary file or partial copy remains beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System), QStringList{output});
    if (!fullDevice) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After a failed write the earlier contents are still there, byte for byte.
        QCOMPARE(file.readAll(), earlier);
    }
}

void TestZokReport::renderDrawsTheReportWindowsCanvas_data()
{
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("clickY"); // where the user clicks on the overview; 0: none
    QTest::newRow("overview") << "overview" << 0.0;
    // Clicking over day 3's column opens that day's field-strength chart, which the CLI must draw
    // as "field:3".
    QTest::newRow("field strength of day 3") << "field:3" << 1500.0;
    QTest::newRow("modulation of day 1") << "modulation:1" << 4500.0;
}

void TestZokReport::renderDrawsTheReportWindowsCanvas()
{
    QFETCH(QString, chart);
    QFETCH(double, clickY);

    QFile file(recordPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The window takes the record's lines without its first line, as text split on CRLF.
    QStringList List3 = QString::fromLatin1(file.readAll()).split("\r\n").mid(1);
    // The split leaves an empty string after the final CRLF, and that slot takes the marker.
    List3.last() = QStringLiteral("}"); // as the record buffer ends

    // The window reads these globals, so they are set before it is constructed: month 11 and the
    // record name without folder or extension.
    project::glb_Mese = 11;
    project::glb_Record = QStringLiteral("AL01-Monte Beta");
    windows::frm_Grf window(List3);
    window.Show();
    if (clickY > 0) {
        // Over the day's column of the overview, then a click.
        const double x = chart.endsWith(":3") ? 1640 + 288 * 2.5 : 1640 + 288 * 0.5;
        // Move, release and click, in that order, select the chart that clickY points to for the
        // chosen day.
        window.Pic_MouseMove(x, clickY);
        window.Pic_MouseUp(clickY);
        window.Pic_Click();
    }

    const QString png = m_program->appPath() + "/chart.png";
    const QString bmp = m_program->appPath() + "/chart.bmp";
    QCOMPARE(run({"render", recordPath(), "--chart", chart, "--out", png}).status, 0);
    QCOMPARE(run({"render", recordPath(), "--chart", chart, "--out", bmp}).status, 0);
    // The window's own canvas is the reference. The PNG and the BMP must match it pixel for pixel.
    const QImage expected = pixels(window.page.Pic.image());
    QCOMPARE(expected.size(), QSize(754, 968));
    QCOMPARE(pixels(QImage(png, "PNG")), expected);
    QCOMPARE(pixels(QImage(bmp, "BMP")), expected);
}

void TestZokReport::renderScaleAndVectorPdf()
{
    const QString png = m_program->appPath() + "/big.png";
    // --scale 2 doubles both dimensions of the 754 × 968 page.
    QCOMPARE(run({"render", recordPath(), "--chart", "overview", "--out", png, "--scale", "2"}).status, 0);
    const QImage big(png);
    QCOMPARE(big.size(), QSize(2 * 754, 2 * 968));
    // The page frame, two pixels wide at twice the pixels.
    QCOMPARE(big.pixel(1, 1000) | 0xFF000000u, 0xFF000000u);

    const QString pdf = m_program->appPath() + "/chart.pdf";
    QCOMPARE(run({"render", recordPath(), "--chart", "modulation:3", "--out", pdf}).status, 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The format comes from the .pdf extension.
    QVERIFY(bytes.startsWith("%PDF-"));
    // Drawn again as lines and text: the one picture is the blank page under them.
    QCOMPARE(bytes.count("/Subtype /Image"), 1);
}

// The last day is a day like the others: drawn for the month's last day,
// and a loose file that ends on a day's last sample has no day after it.
void TestZokReport::theMonthsLastDay()
{
    const QString png = m_program->appPath() + "/day30.png";
    // field:30 is the last day of November and must render like any other day.
    QCOMPARE(run({"render", recordPath(), "--chart", "field:30", "--out", png}).status, 0);
    QVERIFY(QFileInfo::exists(png));

    const QString loose = m_program->appPath() + "/one-day.GRF";
    QFile file(loose);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A loose record with no month folder: one full day, samples 1 to 144, with 144 its last.
    QString text = QStringLiteral("ZOK record\r\nZOKFM-GRF 55Sito\r\nPR:Programma\r\nANNO: 2026\r\n");
    for (int n = 1; n <= 144; ++n)
        text += dataLine({n, 60, 60, 10, 25, 'N', 0, 10, 0}) + QStringLiteral("\r\n");
    file.write(text.toLatin1());
    file.close();
    const Result r = run({"stats", loose, "--json"});
    QCOMPARE(r.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    // Sample 144 closes day 1, so no empty day 2 follows it.
    QCOMPARE(root["days"].toArray().size(), 1);
    QCOMPARE(root["month_total"]["samples"].toInt(), 144);
}

void TestZokReport::serverRecordReadsAsTheLocalFile()
{
    LoopbackServer server;
    const QByteArray record = fixtureFile();
    // The program is expected to request "ALFA/2026/11/AL01-Monte Beta" at this path, with the
    // month folder written as 11M and .GRF added. The csv call below gives the full form and must
    // reach the same route.
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/AL01-Monte Beta.GRF", [&](const httplib::Request &, httplib::Response &res) {
        res.set_content(record.toStdString(), "text/plain");
    });
    server.start();
    const Result remote = run({"stats", "ALFA/2026/11/AL01-Monte Beta", "--server", server.url(), "--json"});
    QCOMPARE(remote.status, 0);
    // The server record gives exactly the same JSON as the local file, month included.
    QCOMPARE(remote.out, run({"stats", recordPath(), "--json"}).out);
    QCOMPARE(run({"csv", "ALFA/2026/11M/AL01-Monte Beta.GRF", "--server", server.url()}).out,
             run({"csv", recordPath()}).out);
}

void TestZokReport::exitStatuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    // A path in a folder that is not expected to exist, so the file can't be found.
    const QString missing = QDir::tempPath() + "/no-such-folder-zok/none.GRF";
    QTest::newRow("missing file") << QStringList{"stats", missing} << 1 << "not found";
    QTest::newRow("404") << QStringList{"stats", "ALFA/2026/11/NONE", "--server", "@server"} << 1
                         << "not found on the server";
    QTest::newRow("server error") << QStringList{"csv", "ALFA/2026/11/BROKEN", "--server", "@server"} << 1
                                  << "the server answered HTTP 500";
    // @closed is a local port that was opened and closed again, so connecting to it is refused.
    QTest::newRow("unreachable server") << QStringList{"stats", "ALFA/2026/11/AL01", "--server", "@closed"} << 1
                                        << "cannot be had: Connection refused";
    QTest::newRow("an HTML page") << QStringList{"stats", "ALFA/2026/11/PAGE", "--server", "@server"} << 1
                                  << "not a record";
    // @dir is the program folder, a directory, not a record.
    QTest::newRow("a folder") << QStringList{"stats", "@dir"} << 1 << "not a record";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    QTest::newRow("nothing") << QStringList{} << 2 << "a command is needed";
    QTest::newRow("unknown command") << QStringList{"plot", "x.GRF"} << 2 << "unknown command";
    QTest::newRow("no record") << QStringList{"stats"} << 2 << "a record is needed";
    QTest::newRow("two records") << QStringList{"stats", "a.GRF", "b.GRF"} << 2 << "one record only";
    QTest::newRow("unknown option") << QStringList{"stats", "a.GRF", "--jsn"} << 2 << "unknown option";
    QTest::newRow("--json with csv") << QStringList{"csv", "a.GRF", "--json"} << 2 << "does not go with";
    QTest::newRow("render without chart") << QStringList{"render", "a.GRF", "--out", "a.png"} << 2 << "needs --chart";
    QTest::newRow("render without out") << QStringList{"render", "a.GRF", "--chart", "overview"} << 2 << "needs --out";
    QTest::newRow("render to jpeg") << QStringList{"render", "a.GRF", "--chart", "overview", "--out", "a.jpg"} << 2
                                    << "needs --out";
    QTest::newRow("day 32") << QStringList{"render", "a.GRF", "--chart", "field:32", "--out", "a.png"} << 2
                            << "--chart must be";
    QTest::newRow("scale 5") << QStringList{"render", "a.GRF", "--chart", "overview", "--out", "a.png", "--scale", "5"}
                             << 2 << "--scale must be";
    QTest::newRow("month 13") << QStringList{"csv", "a.GRF", "--month", "13"} << 2 << "--month must be";
    QTest::newRow("value missing") << QStringList{"csv", "a.GRF", "--out"} << 2 << "--out needs a value";
    QTest::newRow("bad server") << QStringList{"stats", "a.GRF", "--server", "ftp://data.example"} << 2
                                << "zok-report: the server must be an http:// or https:// URL";
    // The loose copy has no month folder, so csv asks for --month.
    QTest::newRow("month unknown") << QStringList{"csv", "@loose"} << 2 << "give --month MM";
    QTest::newRow("day 31 of November")
        << QStringList{"render", "@record", "--chart", "modulation:31", "--out", "@dir/a.png"} << 2
        << "NOVEMBRE 2026 has 30 days, not 31";
    QTest::newRow("scale of a PDF") << QStringList{"render", "a.GRF", "--chart", "overview", "--out", "a.pdf", "--scale", "2"}
                                    << 2 << "--scale goes with .png and .bmp";
    // offscale.GRF is the fixture with one line changed. The window refuses it, so render must
    // fail instead of writing a partial image.
    QTest::newRow("a field strength off the chart")
        << QStringList{"render", "@offscale", "--chart", "overview", "--out", "@dir/a.png"} << 1
        << "cannot be drawn (a field strength of 836 or more)";
    QTest::newRow("csv into a missing folder") << QStringList{"csv", "@record", "--out", "@dir/none/month.csv"} << 1
                                               << "cannot be written";
    QTest::newRow("no data line at all") << QStringList{"stats", "ALFA/2026/11/PAGE2", "--server", "@server"} << 1
                                         << "not a record (no line of it is a data line)";
    QTest::newRow("year 0000") << QStringList{"stats", "ALFA/2026/11/YEAR0", "--server", "@server"} << 1
                               << "not a record (no year in its third header line)";
    QTest::newRow("forbidden") << QStringList{"stats", "ALFA/2026/11/SECRET", "--server", "@server"} << 1
                               << "the server answered HTTP 403";
    // The route /topic/2026/11M/AL01.GRF exists on the server. A "not found" here shows the ".."
    // step does not lead the request to it.
    QTest::newRow("a folder step in a server record")
        << QStringList{"stats", "../2026/11/AL01", "--server", "@server"} << 1 << "../2026/11/AL01: not found";
    QTest::newRow("over 32 MiB") << QStringList{"stats", "@huge"} << 1 << "not a record (larger than 32 MiB)";
    QTest::newRow("over 100000 lines") << QStringList{"stats", "@long"} << 1
                                       << "not a record (more than 100000 lines)";
    QTest::newRow("--month with a server record")
        << QStringList{"stats", "ALFA/2026/11/AL01", "--month", "2", "--server", "@server"} << 2
        << "--month is for a local file";
    // The output path is the record itself, caught as a usage error before anything is read or
    // written.
    QTest::newRow("--out over the record") << QStringList{"csv", "@record", "--out", "@record"} << 2
                                           << "--out would write over the record it reads";
    // The output's folder can't be created or written, so render fails with status 1.
    QTest::newRow("output not writable")
        << QStringList{"render", "@record", "--chart", "overview", "--out", "/proc/zok/a.pdf"} << 1
        << "cannot be written";
}

void TestZokReport::exitStatuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, reason);

    LoopbackServer server;
    // Each route answers one server-record row: an error status, an HTML page, a record with year
    // 0000, or a 403 with a real record as its body.
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/BROKEN.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.status = 500;
        res.set_content("no", "text/plain");
    });
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/PAGE.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<html>\n<head><title>Portale</title></head>\n<body>\n<p>Benvenuti</p>\n</body>\n</html>\n",
                        "text/html");
    });
    // A year where a record has it, and still no data line.
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/PAGE2.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("<!DOCTYPE html>\n<html>\n<head>\n<body>2026</body>\n<p>Benvenuti</p>\n</html>\n", "text/html");
    });
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/YEAR0.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(QString(fixtureFile()).replace("ANNO: 2026", "ANNO: 0000").toStdString(), "text/plain");
    });
    server.server.Get("/topic/zokk_up/ALFA/2026/11M/SECRET.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.status = 403;
        res.set_content(fixtureFile().toStdString(), "text/plain");
    });
    // Served at the path a record name with ".." would resolve to, for the folder-step row.
    server.server.Get("/topic/2026/11M/AL01.GRF", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(fixtureFile().toStdString(), "text/plain");
    });
    server.start();
    // The port is closed right after listen, so its number is free and refuses connections for the
    // unreachable-server row.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString closedUrl = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    const QString loose = m_program->appPath() + "/loose.GRF";
    // The copy at the top of the program folder has no month folder, for the rows about --month.
    QVERIFY(QFile::copy(recordPath(), loose));
    // The window refuses this record; it may not come out half drawn.
    const auto variant = [&](const char *name, const QByteArray &line) {
        const QString path = QFileInfo(recordPath()).path() + u'/' + QLatin1String(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(fixtureFile().replace("0289080", line));
        return path;
    };
    const QString offscale = variant("offscale.GRF", "0289900");
    const QString huge = m_program->appPath() + "/huge.GRF";
    const QString longFile = m_program->appPath() + "/long.GRF";
    if (arguments.contains("@huge")) {
        QFile file(huge);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixtureFile());
        // Writing the fixture and resizing to one byte past 32 MiB pads the file with zero bytes.
        // The size check must refuse it before any line is read.
        QVERIFY(file.resize(32 * 1024 * 1024 + 1));
    }
    if (arguments.contains("@long")) {
        QFile file(longFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 100000 extra empty lines push the count past the limit while the file stays small.
        file.write(fixtureFile() + QByteArray(100000, '\n'));
    }

    // Every placeholder is replaced inside every argument, so "@dir/a.png" becomes a path in the
    // program folder.
    for (QString &a : arguments) {
        a.replace("@server", server.url());
        a.replace("@closed", closedUrl);
        a.replace("@dir", m_program->appPath());
        a.replace("@loose", loose);
        a.replace("@record", recordPath());
        a.replace("@offscale", offscale);
        a.replace("@huge", huge);
        a.replace("@long", longFile);
    }
    const Result r = run(arguments);
    QCOMPARE(r.status, status);
    // --help writes the usage to standard output and nothing else. Every failure writes only to
    // standard error, starting with the program name.
    if (status == 0) {
        QVERIFY(r.out.startsWith("Usage: zok-report"));
        QVERIFY(r.err.isEmpty());
    } else {
        QVERIFY2(r.err.contains(reason), qPrintable(r.err));
        QVERIFY(r.err.startsWith("zok-report: "));
        QVERIFY(r.out.isEmpty());
    }
}

void TestZokReport::usageNamesOnlyOptionsTheCommandTakes_data()
{
    QTest::addColumn<QString>("name");
    // One row per command in the command table, named by the command.
    for (const cli::CommandEntry &command : cli::Commands())
        QTest::newRow(command.name) << QString::fromLatin1(command.name);
}

// The usage text offers a command no option that the command then refuses.
void TestZokReport::usageNamesOnlyOptionsTheCommandTakes()
{
    QFETCH(QString, name);
    const cli::CommandEntry *command = cli::CommandNamed(name);
    QVERIFY(command);
    // A value each option takes; none for a flag.
    const QHash<QString, QString> values{
        {"--json", {}},      {"--csv", {}},  {"-v", {}},        {"--out", "x.pdf"}, {"--chart", "overview"},
        {"--scale", "2"},    {"--jobs", "2"}, {"--sort", "days"}, {"--last", "2"},   {"--min-samples", "3"},
        {"-w", "1"},         {"-c", "5"},    {"-t", "5"}};
    // Matches - or --, then a lowercase letter, then letters and dashes, at the start or after
    // whitespace, '[' or '|', so options inside brackets and alternatives are found too.
    const QRegularExpression option(QStringLiteral("(?:^|[\\s[|])(-{1,2}[a-z][a-z-]*)"));
    int named = 0;
    for (const QRegularExpressionMatch &m : option.globalMatch(QLatin1String(command->usage))) {
        const QString given = m.captured(1);
        QVERIFY2(values.contains(given), qPrintable(given));
        // The first argument is the program name, and "2026/03" stands as the record. The options
        // are only parsed, never run.
        QStringList arguments{"zok-report", name, "2026/03", given};
        if (!values[given].isEmpty())
            arguments << values[given];
        const cli::Parsed parsed = cli::ParseArguments(arguments);
        // Only the refusal of an option for this command fails the row; other parse errors are
        // accepted here.
        QVERIFY2(!parsed.error.contains("does not go with this command"), qPrintable(given));
        ++named;
    }
    // Every command's usage must name at least one option.
    QVERIFY(named > 0);
}

void TestZokReport::builtProgram()
{
    const auto program = [](const QStringList &arguments) {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without QT_QPA_PLATFORM from the test's environment, render must still manage on its
        // own.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("ZOK_SERVER"));
        p.setProcessEnvironment(environment);
        p.start(QStringLiteral(ZOK_REPORT), arguments);
        p.waitForFinished(30000);
        // Standard output and error are joined, so the check below catches anything written to
        // either.
        return std::pair{p.exitCode(), p.readAllStandardOutput() + p.readAllStandardError()};
    };
    const auto [statsCode, stats] = program({"stats", recordPath()});
    QCOMPARE(statsCode, 0);
    // The plain table goes to standard output from the real binary too.
    QVERIFY(stats.contains("month  136/4320"));
    // render makes its own GUI application, with no display to be had.
    const QString png = m_program->appPath() + "/built.png";
    const auto [renderCode, renderOutput] = program({"render", recordPath(), "--chart", "overview", "--out", png});
    QCOMPARE(renderCode, 0);
    // A successful render writes nothing to standard output or standard error.
    QVERIFY2(renderOutput.isEmpty(), renderOutput.constData());
    QCOMPARE(QImage(png).size(), QSize(754, 968));
    // A usage error in the built binary is status 2, and a missing record is status 1.
    QCOMPARE(program({"stats"}).first, 2);
    QCOMPARE(program({"stats", m_program->appPath() + "/none.GRF"}).first, 1);
    // Standard output that takes nothing is a failure, whatever is written.
    for (const QStringList &arguments : {QStringList{"--help"}, QStringList{"stats", recordPath()},
                                         QStringList{"csv", recordPath()}}) {
        QProcess full;
        // Every write to standard output fails with no space, so each command must end with status
        // 1.
        full.setStandardOutputFile(QStringLiteral("/dev/full"));
        full.start(QStringLiteral(ZOK_REPORT), arguments);
        QVERIFY(full.waitForFinished(30000));
        QCOMPARE(full.exitCode(), 1);
    }
}

QTEST_MAIN(TestZokReport)
#include "tst_zokreport.moc"
