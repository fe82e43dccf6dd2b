// zok-report check as a monitoring scheduler runs it: the plugin conventions
// (threshold ranges, its own time limit, performance data), a month in
// progress judged by the stations' clock on any machine, no alarm from too
// few samples, and nothing the scheduler must know left out. Also what the
// month's lists and a hostile server may do to the figures.

#include "cli/arguments.h"
#include "cli/monitorcheck.h"
#include "desktop/environment.h"
#include "record/sampletime.h"
#include "support/cuttingserver.h"
#include "support/loopbackserver.h"
#include "support/monthserver.h"
#include "support/recordlines.h"
#include "support/reportrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A record of the month starting on `first` with a sample in every slot that
// `has` says, above 75 kHz where `over` says.
QByteArray recordOf(const QDate &first, const std::function<bool(int)> &has, const std::function<bool(int)> &over,
                    const QString &site = QStringLiteral("Alto"))
{
    // The header names the site twice and gives the year and a two-digit month, so `first` alone
    // fixes the month a record claims to be; tests that strip " MESE: 03" from it get a record
    // whose month is unknown.
    QString text = QStringLiteral("ZOK record\r\nZOKFM-GRF 62") + site + QStringLiteral("\r\nPR:") + site
                   + QStringLiteral(" 98.50 MHz\r\nANNO: %1 MESE: %2\r\n").arg(first.year()).arg(first.month(), 2, 10, QChar(u'0'));
    // A day has 144 ten-minute slots, so March has 31 × 144 = 4464 slots numbered from 1; `has`
    // and `over` see that slot number, and a slot `has` rejects leaves no line, which is how gaps
    // are made.
    for (int n = 1; n <= first.daysInMonth() * 144; ++n) {
        if (!has(n))
            continue;
        Fields f;
        // 80 lies above the 75 kHz limit and 50 below it, so `over` alone decides which samples
        // count as overshooting.
        f.deviazione = over(n) ? 80 : 50;
        text += MonthLine(n, f) + QStringLiteral("\r\n");
    }
    // The text is built as QString and sent as Latin-1 bytes, the form both the mirror files and
    // the test servers serve.
    return text.toLatin1();
}

// Predicate for `has` or `over` that takes every slot: a whole month, or every sample
// overshooting.
bool everySlot(int)
{
    return true;
}

// Predicate that takes no slot: a record with no samples, or one that never overshoots.
bool never(int)
{
    return false;
}

// A and AFeb are the same station in March and in February, so a window reaching back from early
// March reads AFeb.
const QString A = QStringLiteral("ROMA/2025/03M/RM01-Alto.GRF");
const QString AFeb = QStringLiteral("ROMA/2025/02M/RM01-Alto.GRF");
const QString B = QStringLiteral("MILANO/2025/03M/MI01-Duomo.GRF");
const QString Gone = QStringLiteral("TORINO/2025/03M/TO01-Superga.GRF"); // listed, never served
// The month's list that names the March records a server run is judged on.
const QString MonthList = QStringLiteral("BK_file_lst_03M2025.ZOK");
const QDate March(2025, 3, 1);

// The process as a scheduler starts it, with its environment and elapsed time.
struct Process {
    // -1 means the process did not end normally, so it can never pass for a plugin state 0 to 3.
    int status = -1;
    QByteArray out;
    // Wall time from start to finish, used to show the plugin quits soon after its own limit.
    qint64 ms = 0;
};

// Starts the built executable as a separate process, unlike the in-process `run`, so the time
// limit, exit code and TZ are the real ones a scheduler would see.
Process runBuilt(const QStringList &arguments, const QString &zone = {})
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so no server set in the developer's environment can reach the child; each test names
    // its server with --server.
    environment.remove(QStringLiteral("ZOK_SERVER"));
    // An empty zone keeps the inherited TZ; otherwise the child reads its local time in the given
    // zone.
    if (!zone.isEmpty())
        environment.insert(QStringLiteral("TZ"), zone);
    p.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(ZOK_REPORT), arguments);
    // Waits up to 60 s, the time after which a scheduler gives up on a plugin.
    p.waitForFinished(60000);
    // A crash maps to -1 rather than to whatever exit code QProcess reports for it.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), clock.elapsed()};
}

// The stations' clock set to `wallClock` in Italy for the test's length.
auto stationClockAt(const QDateTime &wallClock)
{
    // The wall-clock date and time are read in the stations' zone, so the same QDateTime means the
    // same instant whatever TZ the test machine keeps.
    const QDateTime instant(wallClock.date(), wallClock.time(), QTimeZone(record::StationZoneName));
    // Every later clock read made through desktop goes to this fixed instant until the guard is
    // destroyed.
    desktop::setTimeClock([instant] { return instant; });
    // The caller must keep the returned guard alive (`const auto clock = ...`); a discarded guard
    // would restore the real clock at once.
    return qScopeGuard([] { desktop::setTimeClock({}); });
}

void write(const QString &path, const QByteArray &content)
{
    // Creates the mirror's station/year/month folders first, since QFile does not create parent
    // folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The checks behind the check and summary commands: range parsing, time limits, the stations'
// clock and the server's and mirror's odd answers, each run in-process through `run` or as a built
// process through `runBuilt`.
class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void rangeSyntax_data();
    void rangeSyntax();
    void refusedRanges();
    void stalledServerIsUnknownWithinTheLimit_data();
    void stalledServerIsUnknownWithinTheLimit();
    void sameRowsUnderThreeTimeZones();
    void monthStartRaisesNoAlarm_data();
    void monthStartRaisesNoAlarm();
    void justBegunSlotIsNotMissing();
    void unreadableRecordAndVersionReachTheScheduler();
    void statusLineStaysOneLineOfText();
    void recordsAndMonthsNamed();
    void incompleteListKeepsAWarning();
    void recordCutShortIsNeverTaken();
    void redirectElsewhereIsNoList();
    void stationFileWithoutAListIsNoWholeMonth();
    void pathOfAnotherMonthIsNotJudged();
    void folderEntriesThatAreNoRecord_data();
    void folderEntriesThatAreNoRecord();
    void fileReachedTwiceIsOneRow();
    void timeLimitAndShortOptions();
    void currentMonthIsTheStations();
    void silentReceiverIsUnknown();
    void recordsWithTooFewSamplesAreNamed();
    void monthBeforeThatCannotBeRead();
};

// Each row is a range, a measured value and whether the plugin convention alerts on it; the ends
// of a range are inclusive, and "N" alone means 0 to N.
void TestCheck::rangeSyntax_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("alert");
    QTest::newRow("N: at N") << "10" << 10.0 << false;
    QTest::newRow("N: above") << "10" << 10.01 << true;
    QTest::newRow("N: below 0") << "10" << -0.5 << true;
    QTest::newRow("N: at 0") << "10" << 0.0 << false;
    QTest::newRow("N:, below") << "10:" << 9.99 << true;
    QTest::newRow("N:, at N") << "10:" << 10.0 << false;
    QTest::newRow("N:, far above") << "10:" << 1e6 << false;
    QTest::newRow("~:N, far below") << "~:10" << -1e6 << false;
    QTest::newRow("~:N, above") << "~:10" << 10.5 << true;
    QTest::newRow("N:M, below") << "10:20" << 9.0 << true;
    QTest::newRow("N:M, inside") << "10:20" << 15.0 << false;
    QTest::newRow("N:M, at M") << "10:20" << 20.0 << false;
    QTest::newRow("N:M, above") << "10:20" << 20.01 << true;
    // With "@" the sense flips: inside 10 to 20, ends included, alerts and outside does not.
    QTest::newRow("@N:M, inside") << "@10:20" << 15.0 << true;
    QTest::newRow("@N:M, at N") << "@10:20" << 10.0 << true;
    QTest::newRow("@N:M, outside") << "@10:20" << 9.0 << false;
    QTest::newRow("decimal") << "1.5" << 1.51 << true;
    QTest::newRow("equal ends") << "2:2" << 2.0 << false;
}

// Every row must parse first; only then is alerts() compared, so a parse failure shows as its own
// failure.
void TestCheck::rangeSyntax()
{
    QFETCH(QString, range);
    QFETCH(double, value);
    QFETCH(bool, alert);
    const std::optional<cli::PluginRange> read = cli::ReadPluginRange(range);
    QVERIFY(read.has_value());
    QCOMPARE(read->alerts(value), alert);
}

void TestCheck::refusedRanges()
{
    // Refused are empty text, letters, exponents, reversed ends, bare signs, three parts, doubled
    // signs or dots, and leading spaces.
    for (const char *bad : {"", "x", "1.x", "1e3", "20:10", "@", ":", "1:2:3", "--1", "1..2", "~", " 1"})
        QVERIFY2(!cli::ReadPluginRange(QString::fromLatin1(bad)), bad);
    // As a scheduler sees a refused one: UNKNOWN, naming it.
    const Result r = run({"check", "2025/03", "-w", "1.x"});
    // Plugin status 3 is UNKNOWN: a bad option is never taken as OK or as a threshold state.
    QCOMPARE(r.status, 3);
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("ZOK OVERSHOOT UNKNOWN - -w must be a number or a range (N, N:, ~:N, N:M or @N:M), not \"1.x\"\n"));
}

void TestCheck::stalledServerIsUnknownWithinTheLimit_data()
{
    // With listsToo false only paths containing ".GRF" stall, so the list arrives and three
    // records are known but unread; with it true nothing arrives and no record is known.
    QTest::addColumn<bool>("listsToo");
    QTest::addColumn<QString>("line");
    QTest::newRow("every record stalls") << false
                                         << "ZOK OVERSHOOT UNKNOWN - no whole answer within 2 s: 0 of 3 records read "
                                            "| missing=100.00%;;;0;100 unreadable=3;;;0;3\n";
    // With no list there are no record counts to give, so this line carries no performance data.
    QTest::newRow("the lists stall") << true
                                     << "ZOK OVERSHOOT UNKNOWN - no whole answer within 2 s: 0 of 0 records read, the "
                                        "month's list not whole\n";
}

// A slow data server is UNKNOWN with the plugin's own reason, never the
// scheduler's time-out; the process is gone a moment after the limit.
void TestCheck::stalledServerIsUnknownWithinTheLimit()
{
    QFETCH(bool, listsToo);
    QFETCH(QString, line);
    MonthServer s;
    s.list(MonthList, {A, B, Gone});
    // The lambda is called per request path; returning true makes that reply stall.
    s.stalls = [listsToo](const std::string &path) { return listsToo || path.find(".GRF") != std::string::npos; };
    s.start();
    // "-t 2" sets the plugin's own limit to 2 s, well below the scheduler's 60 s.
    const Process p = runBuilt({"check", "2025/03", "--server", s.http.url(), "-t", "2"});
    QCOMPARE(p.status, 3);
    QCOMPARE(QString::fromUtf8(p.out), line);
    // Under 3000 ms means the process quit within a second after its 2 s limit.
    QVERIFY2(p.ms < 3000, qPrintable(QString::number(p.ms)));
    // Nothing of it stays connected.
    QTRY_COMPARE_WITH_TIMEOUT(s.http.connectionsFromClients(), 0, 2000);
}

// The month in progress is judged by the stations' clock: the same rows
// whatever zone the machine that reads it keeps, and never more present than due.
void TestCheck::sameRowsUnderThreeTimeZones()
{
    QTemporaryDir mirror;
    // Today is taken in station time, so the folder written is the month the stations are in even
    // when the machine's own date is already the next or previous month.
    const QDate today = record::StationTime(QDateTime::currentDateTime()).date();
    const QDate month(today.year(), today.month(), 1);
    const QString folder = mirror.path() + QStringLiteral("/ROMA/%1/%2M/").arg(month.year()).arg(month.month(), 2, 10, QChar(u'0'));
    // A whole month of samples, the future included, and one with every tenth missing.
    write(folder + QStringLiteral("RM01-Alto.GRF"), recordOf(month, everySlot, [](int n) { return n % 50 == 0; }));
    write(folder + QStringLiteral("RM02-Basso.GRF"), recordOf(month, [](int n) { return n % 10 != 0; }, never));
    QByteArray rows[3];
    const char *zones[3] = {"UTC", "Europe/Rome", "America/New_York"};
    // Three runs may straddle a ten-minute slot: then once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (int z = 0; z < 3; ++z) {
            // The child runs with no clock override, so only TZ differs between the three runs.
            const Process p = runBuilt({"summary", mirror.path(), "--csv"}, QLatin1String(zones[z]));
            QCOMPARE(p.status, 0);
            rows[z] = p.out;
        }
        if (rows[0] == rows[1] && rows[1] == rows[2])
            break;
    }
    QCOMPARE(rows[1], rows[0]);
    QCOMPARE(rows[2], rows[0]);
    const std::vector<QStringList> csv = parseCsv(rows[0]);
    // A header plus one row for each of the two records.
    QCOMPARE(int(csv.size()), 3);
    const QStringList head = csv[0];
    for (size_t r = 1; r < csv.size(); ++r) {
        const int present = csv[r][head.indexOf("present")].toInt();
        const int expected = csv[r][head.indexOf("expected")].toInt();
        // Present never exceeds expected, since samples written for slots still to come are not
        // counted.
        QVERIFY2(present <= expected && expected > 0, qPrintable(csv[r].join(u',')));
        QVERIFY(!csv[r][head.indexOf("as_of")].isEmpty());
    }
    // The whole record is present up to now: nothing missing.
    const QStringList alto = csv[1][1] == u"RM01-Alto" ? csv[1] : csv[2];
    QCOMPARE(alto[head.indexOf("missing_pct")], QStringLiteral("0.00"));
}

void TestCheck::monthStartRaisesNoAlarm_data()
{
    QTest::addColumn<QTime>("at");        // on March 1st, the stations' time
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");
    // March: samples up to 06:00, five of the first 37 above 75 kHz (13.5 %);
    // February whole and clean.
    QTest::newRow("00:05, no sample yet due") << QTime(0, 5) << QStringList() << 0
        << "ZOK OVERSHOOT OK - ROMA RM01-Alto has too few samples to judge (1, fewer than 144) | missing=0.00%;;;0;100 unreadable=0;;;0;1";
    QTest::newRow("06:05, 37 samples") << QTime(6, 5) << QStringList() << 0
        << "ZOK OVERSHOOT OK - ROMA RM01-Alto has too few samples to judge (37, fewer than 144) | missing=0.00%;;;0;100 unreadable=0;;;0;1";
    // The last 24 hours: 108 of February's end and 37 of March, 5 above.
    QTest::newRow("06:05, the last 24 hours") << QTime(6, 5) << QStringList{"--last", "24"} << 1
        << "ZOK OVERSHOOT WARNING - overshooting time 3.45 % at ROMA RM01-Alto | overshoot=3.45%;1;5;0;100 missing=0.00%;;;0;100 unreadable=0;;;0;1";
}

void TestCheck::monthStartRaisesNoAlarm()
{
    QFETCH(QTime, at);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, line);
    // Slots begun so far, the current one included: 00:05 gives 0 / 10 + 1 = 1 and 06:05 gives 365
    // / 10 + 1 = 37, the counts in the rows.
    const int due = (at.hour() * 60 + at.minute()) / 10 + 1; // up to the slot begun
    MonthServer s;
    // The first five March samples overshoot, so 5 of 37 is 13.5 %, which would alarm if the check
    // judged a record this short.
    s.put(A, recordOf(March, [due](int n) { return n <= due; }, [](int n) { return n <= 5; }));
    // February is whole and clean, so over the 24-hour window only March's five count: 5 of 108 +
    // 37 = 145 samples is 3.45 %, above the warning at 1 and below the critical at 5.
    s.put(AFeb, recordOf(QDate(2025, 2, 1), everySlot, never));
    s.start();
    const auto clock = stationClockAt(QDateTime(March, at));
    // The data row's options are added after the fixed ones, so "--last 24" applies to the same
    // record.
    const Result r = run(QStringList{"check", "ROMA/2025/03/RM01-Alto", "--server", s.http.url()} + options);
    QCOMPARE(QString::fromUtf8(r.out), line + u'\n');
    QCOMPARE(r.status, status);
    // February is read only when the stretch reaches into it.
    QCOMPARE(s.wasRequested(AFeb), options.contains(QStringLiteral("--last")));
}

// A slot whose ten minutes are not over is not missing yet; once they are, it is.
void TestCheck::justBegunSlotIsNotMissing()
{
    // The month list is served too, so the summary over "2025/03" finds A through the list.
    MonthServer s;
    // Every sample up to 11:50 on the 20th.
    const int upTo = 19 * 144 + 11 * 6 + 6;
    s.put(A, recordOf(March, [upTo](int n) { return n <= upTo; }, never));
    s.list(MonthList, {A});
    s.start();
    for (const auto &[time, expected] : std::vector<std::pair<QTime, QString>>{
             {QTime(12, 9), "2808,2808,0.00"}, {QTime(12, 10), "2808,2809,0.04"}}) {
        const auto clock = stationClockAt(QDateTime(QDate(2025, 3, 20), time));
        const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
        const std::vector<QStringList> csv = parseCsv(r.out);
        QCOMPARE(int(csv.size()), 2);
        // Columns 2 to 4 are present, expected and missing_pct.
        QCOMPARE(QStringList(csv[1].mid(2, 3)).join(u','), expected);
        // The last column is as_of, the stations' time of the reading to the minute.
        QCOMPARE(csv[1].last(), QStringLiteral("2025-03-20 ") + time.toString(QStringLiteral("HH:mm")));
    }
    // The same 12:09 moment is checked in the plain table and in JSON, which must both say the
    // month is in progress.
    const auto clock = stationClockAt(QDateTime(QDate(2025, 3, 20), QTime(12, 9)));
    const Result table = run({"summary", "2025/03", "--server", s.http.url()});
    QVERIFY2(table.out.startsWith("Month in progress: as of 2025-03-20 12:09, the stations' time (Europe/Rome)\n"),
             table.out.constData());
    const Result json = run({"summary", "2025/03", "--server", s.http.url(), "--json"});
    QVERIFY2(json.out.contains("\"as_of\": \"2025-03-20 12:09\"") && json.out.contains("\"in_progress\": true"),
             json.out.constData());
}

void TestCheck::unreadableRecordAndVersionReachTheScheduler()
{
    MonthServer s;
    s.put(A, recordOf(March, everySlot, never));
    // The list names Gone, which the server never serves, and declares version 2.33 for itself.
    s.list(MonthList, {A, Gone}, QStringLiteral("2.33"));
    s.start();
    const Result r = run({"check", "2025/03", "--server", s.http.url()});
    // One record that cannot be judged makes the whole check UNKNOWN, while the worst judged
    // figure is still reported.
    QCOMPARE(r.status, 3);
    // Gone's whole month is missing beside A's none.
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("ZOK OVERSHOOT UNKNOWN - overshooting time 0.00 % at ROMA RM01-Alto, the worst of 2 records, "
                            "1 cannot be judged: TORINO/2025/03/TO01-Superga: not found on the server (%1/topic/zokk_up/"
                            "TORINO/2025/03M/TO01-Superga.GRF), the server's lists are meant for another version than 2.34 "
                            "| overshoot=0.00%;1;5;0;100 missing=50.00%;;;0;100 unreadable=1;;;0;2\n")
                 .arg(s.http.url()));
    // The version alone changes no state.
    s.list(MonthList, {A}, QStringLiteral("2.33"));
    const Result alone = run({"check", "2025/03", "--server", s.http.url()});
    // OK even with the version note: the mismatch is only reported in the text.
    QCOMPARE(alone.status, 0);
    QVERIFY2(alone.out.contains(", the server's lists are meant for another version than 2.34 | "), alone.out.constData());
}

// One status line of text: names cannot start the performance data or split
// it, and -v adds a line per record after it.
void TestCheck::statusLineStaysOneLineOfText()
{
    QTemporaryDir mirror;
    // A folder named with "|" and ";" would end the status text or split a performance field; in
    // the output they become "/" and ",".
    write(mirror.path() + QStringLiteral("/RO|MA;1/2025/03M/RM01-Alto.GRF"),
          recordOf(March, everySlot, [](int n) { return n % 40 == 0; }));
    write(mirror.path() + QStringLiteral("/BARI/2025/03M/BA01.GRF"), recordOf(March, everySlot, never));
    Result r = run({"check", mirror.path()});
    QCOMPARE(r.status, 1);
    QCOMPARE(QString::fromUtf8(r.out),
             QStringLiteral("ZOK OVERSHOOT WARNING - overshooting time 2.49 % at RO/MA,1 RM01-Alto, the worst of 2 records "
                            "| overshoot=2.49%;1;5;0;100 missing=0.00%;;;0;100 unreadable=0;;;0;2\n"));
    r = run({"check", mirror.path(), "-v"});
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    // With -v: the status line, then one line per record, BARI before RO/MA.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], QStringLiteral("BARI BA01: overshooting time 0.00 %, missing 0.00 % (4464 of 4464 samples)"));
    QCOMPARE(lines[2], QStringLiteral("RO/MA,1 RM01-Alto: overshooting time 2.49 %, missing 0.00 % (4464 of 4464 samples)"));
    // -V is the version option and exits 0.
    r = run({"check", "-V"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out, QByteArray("zok-report " ZOK_VERSION "\n"));
}

// Which record a check judges, and the reasons when it cannot.
void TestCheck::recordsAndMonthsNamed()
{
    QTemporaryDir folder;
    const QByteArray whole = recordOf(March, everySlot, [](int n) { return n % 25 == 0; });
    QByteArray noMonth = whole;
    // Removing the month from the header leaves the record's month unknown, so the check cannot
    // judge it.
    noMonth.replace(" MESE: 03", "");
    write(folder.path() + QStringLiteral("/loose.GRF"), noMonth);
    Result r = run({"check", folder.path() + QStringLiteral("/loose.GRF")});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.out.contains("loose.GRF: the month of the record is not known"), r.out.constData());
    // --month supplies it: every 25th of 4464 slots overshoots, 178 / 4464 = 3.99 %, a warning.
    r = run({"check", folder.path() + QStringLiteral("/loose.GRF"), "--month", "3"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT WARNING - overshooting time 3.99 % at loose"), r.out.constData());
    // A server path already names its month, so --month is refused there as UNKNOWN.
    r = run({"check", "ROMA/2025/03/RM01-Alto", "--month", "3"});
    QCOMPARE(r.status, 3);
    QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("ZOK OVERSHOOT UNKNOWN - --month is for a local record file\n"));
}

void TestCheck::incompleteListKeepsAWarning()
{
    MonthServer s;
    s.put(A, recordOf(March, everySlot, [](int n) { return n % 50 == 0; }));
    s.list(MonthList, {A});
    // Any request whose path contains "BK_file_00S" gets HTTP 500; every other path goes on to the
    // normal routes.
    s.http.server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        if (req.path.find("BK_file_00S") == std::string::npos)
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 500;
        return httplib::Server::HandlerResponse::Handled;
    });
    s.start();
    const Result r = run({"check", "2025/03", "--server", s.http.url()});
    // The failed station file adds a note but does not remove the warning: every 50th of 4464
    // slots, 89 / 4464 = 1.99 %.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT WARNING - overshooting time 1.99 % at ROMA RM01-Alto, "
                              "2025/03: station file 00 cannot be had: the server answered HTTP 500"),
             r.out.constData());
}

// A record whose body ends before the length its server announced is no
// record, every time, in every command.
void TestCheck::recordCutShortIsNeverTaken()
{
    const QByteArray body = recordOf(March, everySlot, never);
    // The header announces the whole body's length but only its first half is sent, so the reply
    // ends early.
    CuttingServer server("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                             + QByteArray::number(body.size()) + "\r\n\r\n" + body.left(body.size() / 2),
                         false);
    const QString url = server.url("");
    // Twenty rounds, so a truncated body must be refused every time, not only when the timing
    // happens to show it.
    for (int run_ = 0; run_ < 20; ++run_) {
        const Result stats = run({"stats", "ROMA/2025/03/RM01-Alto", "--server", url});
        QCOMPARE(stats.status, 1);
        // stats reports the failure on standard error and exits 1; check turns it into UNKNOWN.
        QVERIFY2(stats.err.contains(QStringLiteral("cannot be had: ")), qPrintable(stats.err));
        const Result check = run({"check", "ROMA/2025/03/RM01-Alto", "--server", url});
        QCOMPARE(check.status, 3);
    }
}

void TestCheck::redirectElsewhereIsNoList()
{
    MonthServer elsewhere;
    elsewhere.list(MonthList, {A});
    elsewhere.put(A, recordOf(March, everySlot, never));
    elsewhere.start();
    MonthServer s;
    // The month list on s answers with a redirect to the same path on the other server.
    s.redirects[(DataFolder + MonthList).toStdString()] = (elsewhere.http.url() + DataFolder + MonthList).toStdString();
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1);
    // Only the CSV header is printed: no record is known without the month list.
    QCOMPARE(int(parseCsv(r.out).size()), 1);
    QVERIFY2(r.err.contains(QStringLiteral("the month list cannot be had: redirected to another server: ")
                            + elsewhere.http.url() + DataFolder + MonthList),
             qPrintable(r.err));
    // The redirect is never followed: the other server gets no request at all.
    QVERIFY(elsewhere.requested.empty());
}

void TestCheck::stationFileWithoutAListIsNoWholeMonth()
{
    MonthServer s;
    s.put(A, recordOf(March, everySlot, never));
    s.list(MonthList, {A});
    // Station file 07 answers with an HTML page instead of a list, so the month cannot be known
    // whole.
    s.put(QStringLiteral("BK_file_07S_03M2025.ZOK"), "<html>Service busy</html>");
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("station file 07 cannot be had: no list in the reply")), qPrintable(r.err));
    // What summary reports as an error makes check UNKNOWN.
    QCOMPARE(run({"check", "2025/03", "--server", s.http.url()}).status, 3);
}

void TestCheck::pathOfAnotherMonthIsNotJudged()
{
    MonthServer s;
    const QString december = QStringLiteral("S000/2026/12M/X.GRF");
    const QString lastYear = QStringLiteral("S000/2024/03M/Y.GRF");
    s.put(A, recordOf(March, everySlot, never));
    s.put(december, recordOf(QDate(2026, 12, 1), everySlot, never));
    // The list names paths of 2026/12 and 2024/03 under the March list; lastYear is never served
    // and december is served.
    s.list(MonthList, {A, december, lastYear});
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1);
    const std::vector<QStringList> csv = parseCsv(r.out);
    // A header plus three rows: paths of another month still get a row, with a reason.
    QCOMPARE(int(csv.size()), 4);
    // The reason is in the second-to-last column, before as_of.
    QCOMPARE(csv[2].last(2).first(), QStringLiteral("a record of 2024/03, not of the month asked for"));
    QCOMPARE(csv[3].last(2).first(), QStringLiteral("a record of 2026/12, not of the month asked for"));
    // A path naming another month is judged from its path alone, without being fetched.
    QVERIFY(!s.wasRequested(december));
}

void TestCheck::folderEntriesThatAreNoRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A dangling link and a link loop give the same reason; a pipe and a folder are both not
    // regular files.
    QTest::newRow("a link to nothing") << "dangling" << "a link to no file (gone, or a loop)";
    QTest::newRow("a link loop") << "loop" << "a link to no file (gone, or a loop)";
    QTest::newRow("a pipe") << "fifo" << "not a regular file";
    QTest::newRow("a folder") << "folder" << "not a regular file";
}

// Every *.GRF entry of a mirror is a row: none may make a month look whole.
void TestCheck::folderEntriesThatAreNoRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir mirror;
    const QString month = mirror.path() + QStringLiteral("/ROMA/2025/03M/");
    write(month + QStringLiteral("RM01-Alto.GRF"), recordOf(March, everySlot, never));
    // Each kind of odd entry has the .GRF name, so a listing by name alone would take it as a
    // record.
    const QString odd = month + QStringLiteral("RM02-Odd.GRF");
    if (kind == u"dangling")
        QVERIFY(QFile::link(month + QStringLiteral("nothing"), odd));
    else if (kind == u"loop")
        QVERIFY(QFile::link(odd, odd));
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(odd));
    // One bad row makes the summary exit 1 even though Alto is whole.
    const Result r = run({"summary", mirror.path(), "--csv"});
    QCOMPARE(r.status, 1);
    const std::vector<QStringList> csv = parseCsv(r.out);
    QCOMPARE(int(csv.size()), 3);
    QCOMPARE(csv[2][1], QStringLiteral("RM02-Odd"));
    // The reason begins with the entry's full path.
    QCOMPARE(csv[2].last(2).first(), odd + QStringLiteral(": ") + reason);
}

void TestCheck::fileReachedTwiceIsOneRow()
{
    QTemporaryDir mirror;
    const QString real = mirror.path() + QStringLiteral("/ROMA/2025/03M/RM01-Alto.GRF");
    write(real, recordOf(March, everySlot, never));
    // Two links to the ROMA folder, one named before it and one after, reach the same record by
    // two more paths.
    QVERIFY(QFile::link(mirror.path() + QStringLiteral("/ROMA"), mirror.path() + QStringLiteral("/AROMA")));
    QVERIFY(QFile::link(mirror.path() + QStringLiteral("/ROMA"), mirror.path() + QStringLiteral("/ZROMA")));
    QVERIFY(QDir().mkpath(mirror.path() + QStringLiteral("/BARI/2025/03M")));
    // A symbolic link and, below, a hard link to the same file under another station's folder.
    QVERIFY(QFile::link(real, mirror.path() + QStringLiteral("/BARI/2025/03M/AAA-Alias.GRF")));
    QCOMPARE(::link(QFile::encodeName(real).constData(),
                    QFile::encodeName(mirror.path() + QStringLiteral("/BARI/2025/03M/HARD.GRF")).constData()),
             0);
    const Result r = run({"summary", mirror.path(), "--csv"});
    // Exit 0 and one row: every path to the same file counts once.
    QCOMPARE(r.status, 0);
    const std::vector<QStringList> csv = parseCsv(r.out);
    QCOMPARE(int(csv.size()), 2);
    // The row keeps the real path's names, not those of AROMA or AAA-Alias, which sort before
    // them.
    QCOMPARE(csv[1][0], QStringLiteral("ROMA"));
    QCOMPARE(csv[1][1], QStringLiteral("RM01-Alto"));
}

void TestCheck::timeLimitAndShortOptions()
{
    const auto parsed = [](const QStringList &arguments) {
        // Only the parsed command is looked at; an empty optional means the arguments were
        // refused.
        return cli::ParseArguments(QStringList{"zok-report"} + arguments).command;
    };
    // Under the 60 s after which a scheduler gives up on a plugin; a summary waits.
    QCOMPARE(parsed({"check", "2025/03"})->timeout, 50);
    QCOMPARE(parsed({"summary", "2025/03"})->timeout, 0);
    QCOMPARE(parsed({"summary", "2025/03", "--timeout", "7"})->timeout, 7);
    // Short options take their value attached, as in "-t5" and "-w0.5", or after "=", as in
    // "-c=2".
    const std::optional<cli::Command> attached = parsed({"check", "2025/03", "-t5", "-w0.5", "-c=2"});
    QCOMPARE(attached->timeout, 5);
    // "-w0.5" is the range 0 to 0.5, end included: 0.51 alerts and 0.5 does not.
    QVERIFY(attached->limits.warn.alerts(0.51) && !attached->limits.warn.alerts(0.5));
    QVERIFY(attached->limits.crit.alerts(2.01));
    // stats takes no time limit, so "-t" is refused there.
    QVERIFY(!parsed({"stats", "x.GRF", "-t", "5"}));
}

// "current" is the month the stations are in, whatever this machine's zone
// says; a month whose records all fail still says it is in progress.
void TestCheck::currentMonthIsTheStations()
{
    MonthServer s;
    // Only the April list is served, naming a record the server never has.
    s.list(QStringLiteral("BK_file_lst_04M2025.ZOK"), {QStringLiteral("TORINO/2025/04M/TO01-Superga.GRF")});
    s.start();
    // 23:30 in London on March 31st is 01:30 on April 1st in Rome.
    const QDateTime instant(QDate(2025, 3, 31), QTime(23, 30), Qt::UTC);
    desktop::setTimeClock([instant] { return instant; });
    const auto restore = qScopeGuard([] { desktop::setTimeClock({}); });
    const Result json = run({"summary", "current", "--server", s.http.url(), "--json"});
    QVERIFY2(json.out.contains("\"month\": \"2025/04\"") && json.out.contains("\"in_progress\": true")
                 && json.out.contains("\"as_of\": \"2025-04-01 01:30\""),
             json.out.constData());
    const Result check = run({"check", "current", "--server", s.http.url()});
    QCOMPARE(check.status, 3);
    // Nine samples were due: all missing from the record that is not there.
    QVERIFY2(check.out.endsWith(" | missing=100.00%;;;0;100 unreadable=1;;;0;1\n"), check.out.constData());
}

// A receiver that sent nothing for an hour it was due is no case of too few samples.
void TestCheck::silentReceiverIsUnknown()
{
    MonthServer s;
    // A record with its header but no sample lines.
    s.put(A, recordOf(March, never, never));
    s.start();
    // At 00:55 five slots are over, too few to judge, so OK; at 01:05 six are, a whole hour with
    // nothing, so UNKNOWN.
    for (const auto &[at, line] : std::vector<std::pair<QTime, QString>>{
             {QTime(0, 55), "ZOK OVERSHOOT OK - ROMA RM01-Alto has too few samples to judge (0, fewer than 144) | "
                            "missing=100.00%;;;0;100 unreadable=0;;;0;1"},
             {QTime(1, 5), "ZOK OVERSHOOT UNKNOWN - ROMA RM01-Alto has no samples | missing=100.00%;;;0;100 "
                           "unreadable=0;;;0;1"}}) {
        const auto clock = stationClockAt(QDateTime(March, at));
        QCOMPARE(QString::fromUtf8(run({"check", "ROMA/2025/03/RM01-Alto", "--server", s.http.url()}).out), line + u'\n');
    }
}

void TestCheck::recordsWithTooFewSamplesAreNamed()
{
    QTemporaryDir mirror;
    write(mirror.path() + QStringLiteral("/ROMA/2025/03M/RM01-Alto.GRF"),
          recordOf(March, everySlot, [](int n) { return n % 40 == 0; }));
    // BA01 has 100 samples, all overshooting; under 144 it is not judged, so it cannot raise a
    // critical and is only counted in the note.
    write(mirror.path() + QStringLiteral("/BARI/2025/03M/BA01.GRF"), recordOf(March, [](int n) { return n <= 100; }, everySlot));
    // The state comes from Alto alone: 2.49 % as in the status line test, a warning.
    const Result r = run({"check", mirror.path()});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT WARNING - overshooting time 2.49 % at ROMA RM01-Alto, the worst of 2 "
                              "records, 1 with fewer than 144 samples not judged | "),
             r.out.constData());
}

// The month before is read for the window; one that is there but cannot be
// read is no month without samples.
void TestCheck::monthBeforeThatCannotBeRead()
{
    QTemporaryDir mirror;
    const QString march = mirror.path() + QStringLiteral("/ROMA/2025/03M/RM01-Alto.GRF");
    // March has its first 37 samples, the count up to 06:05.
    write(march, recordOf(March, [](int n) { return n <= 37; }, never));
    QVERIFY(QDir().mkpath(mirror.path() + QStringLiteral("/ROMA/2025/02M")));
    // February's record is a dangling link: an entry is there but nothing can be read.
    QVERIFY(QFile::link(mirror.path() + QStringLiteral("/nothing"), mirror.path() + QStringLiteral("/ROMA/2025/02M/RM01-Alto.GRF")));
    const auto clock = stationClockAt(QDateTime(March, QTime(6, 5)));
    const Result r = run({"check", march, "--last", "24"});
    QCOMPARE(r.status, 3);
    // A February that is there but cannot be read makes the check UNKNOWN, not a window of missing
    // samples.
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT UNKNOWN - the month before: "), r.out.constData());
    // Without the link there is no record of February: its part is missing.
    QVERIFY(QFile::remove(mirror.path() + QStringLiteral("/ROMA/2025/02M/RM01-Alto.GRF")));
    const Result missing = run({"check", march, "--last", "24"});
    // With no February entry its part counts as missing: 145 expected and 37 present leaves 108
    // missing, 108 / 145 = 74.48 %.
    QVERIFY2(missing.out.contains(" has too few samples to judge (37, fewer than 144) | missing=74.48%"),
             missing.out.constData());
}

// Runs the slots without a GUI application object, which the tests do not need.
QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"
