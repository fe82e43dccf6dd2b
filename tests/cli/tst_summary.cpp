// zok-report summary and check: a month of several stations against figures
// worked out by hand, from a real server on loopback and from a mirror of it
// in a folder, with the bound on simultaneous transfers and the statuses a
// monitoring system reads.

#include "record/check.h"
#include "report/recordsummary.h"
#include "support/loopbackserver.h"
#include "support/monthserver.h"
#include "support/recordlines.h"
#include "support/reportrun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Fields withDeviation(int khz)
{
    Fields f;
    f.deviazione = khz;
    return f;
}

// Overshoot on two days: six samples at 80 kHz on day 3, three at 76 and one
// at exactly 75 on day 10; ten samples at -70 dBm; no RDS on day 1.
QByteArray overshootRecord()
{
    return MarchRecord(QStringLiteral("Alto"), [](int n) -> std::optional<Fields> {
        Fields f;
        if (n >= firstOfDay(3) && n < firstOfDay(3) + 6)
            f.deviazione = 80;
        if (n >= firstOfDay(10) && n < firstOfDay(10) + 3)
            f.deviazione = 76;
        if (n == firstOfDay(10) + 3)
            f.deviazione = 75;
        if (n >= 2000 && n < 2010)
            f.campo = 70;
        if (n < firstOfDay(2))
            f.rds = 10;
        return f;
    });
}

QByteArray cleanRecord()
{
    return MarchRecord(QStringLiteral("Duomo"), [](int) { return std::optional<Fields>(Fields{}); });
}

// Day 5 missing; one sample at 90 kHz on day 7.
QByteArray missingDayRecord()
{
    return MarchRecord(QStringLiteral("Vesuvio"), [](int n) -> std::optional<Fields> {
        if (n >= firstOfDay(5) && n < firstOfDay(6))
            return std::nullopt;
        return n == firstOfDay(7) + 10 ? withDeviation(90) : Fields{};
    });
}

const QString A = QStringLiteral("ROMA/2025/03M/RM01-Alto.GRF");
const QString B = QStringLiteral("MILANO/2025/03M/MI01-Duomo.GRF");
const QString C = QStringLiteral("NAPOLI/2025/03M/NA01-Vesuvio.GRF");
const QString D = QStringLiteral("TORINO/2025/03M/TO01-Superga.GRF"); // listed, not on the server

// Paths that name no record.
const QString ThreeNames = QStringLiteral("ROMA/2025/RM09.GRF");
const QString FiveNames = QStringLiteral("ROMA/2025/03M/x/RM01-Alto.GRF");
const QString FolderStep = QStringLiteral("ROMA/../03M/RM01-Alto.GRF");

void serveFixtureMonth(MonthServer &s)
{
    s.put(A, overshootRecord());
    s.put(B, cleanRecord());
    s.put(C, missingDayRecord());
    // A is listed twice; the bad paths are listed beside the good ones.
    s.list(QStringLiteral("BK_file_lst_03M2025.ZOK"), {A, D, ThreeNames});
    s.list(QStringLiteral("BK_file_00S_03M2025.ZOK"), {B, A, FiveNames});
    s.list(QStringLiteral("BK_file_05S_03M2025.ZOK"), {C, FolderStep});
}

const QStringList CsvHead = {"station",        "record",        "present",        "expected",
                             "missing_pct",    "overshoot",     "overshoot_pct",  "worst_day",
                             "worst_day_pct",  "overshoot_days", "max_deviation_khz", "field_mean_dbm",
                             "field_ok_dbm",   "below_ok_pct",  "stereo_pct",     "rds_pct",
                             "error",          "as_of"};

// The CSV's rows without the header, each as column name to cell.
std::vector<std::map<QString, QString>> csvRows(const QByteArray &csv)
{
    const std::vector<QStringList> rows = parseCsv(csv);
    std::vector<std::map<QString, QString>> named;
    if (rows.empty() || rows[0] != CsvHead)
        return named;
    for (size_t r = 1; r < rows.size(); ++r) {
        std::map<QString, QString> row;
        for (qsizetype c = 0; c < CsvHead.size(); ++c)
            row[CsvHead[c]] = rows[r].value(c);
        named.push_back(row);
    }
    return named;
}

// zok-report as a user who cannot read every folder: in process, or, when
// the tests run as root, who reads them all, the built program as nobody. It
// is copied where nobody may run it: the build folder may lie in root's home.
Result runUnprivileged(const QStringList &arguments)
{
    if (geteuid() != 0)
        return run(arguments);
    QTemporaryDir place(QStringLiteral("/tmp/zok-report-XXXXXX"));
    const QString program = place.path() + QStringLiteral("/zok-report");
    if (!QFile::copy(QStringLiteral(ZOK_REPORT), program)
        || !QFile::setPermissions(place.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther | QFileDevice::ExeOther)
        || !QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                               | QFileDevice::ExeOther))
        return {};
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ZOK_SERVER"));
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral("setpriv"), QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", program}
                                           + arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

// A file with its folders made.
bool putFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(content) == content.size();
}

// Two records that every sort key orders one way or the other. ZZ01-Est:
// six samples at 80 kHz on day 3 (the larger worst-day share, the higher
// deviation), no stereo on day 1. AA01-Ovest: five samples at 76 kHz on each
// of days 10 and 11 (more overshoot, on more days), day 20 missing, a field
// of -70 dBm, below the level, and no RDS on day 1.
QByteArray eastRecord()
{
    return MarchRecord(QStringLiteral("Est"), [](int n) -> std::optional<Fields> {
        Fields f;
        if (n >= firstOfDay(3) && n < firstOfDay(3) + 6)
            f.deviazione = 80;
        if (n < firstOfDay(2))
            f.stereo = 5;
        return f;
    });
}

QByteArray westRecord()
{
    return MarchRecord(QStringLiteral("Ovest"), [](int n) -> std::optional<Fields> {
        if (n >= firstOfDay(20) && n < firstOfDay(21))
            return std::nullopt;
        Fields f;
        f.campo = 70;
        for (int day : {10, 11})
            if (n >= firstOfDay(day) && n < firstOfDay(day) + 5)
                f.deviazione = 76;
        if (n < firstOfDay(2))
            f.rds = 10;
        return f;
    });
}

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void monthWorkedOutByHand();
    void everyDistinctPathOneRow();
    void serverAndMirrorAgree();
    void transfersStayWithinJobs_data();
    void transfersStayWithinJobs();
    void listProblems();
    void expectedUpToNow_data();
    void expectedUpToNow();
    void checkThresholds_data();
    void checkThresholds();
    void checkUnknown();
    void folderWithoutTheMonth_data();
    void folderWithoutTheMonth();
    void unreadableFolder();
    void namesThatAreNoUtf8();
    void oneRecordUnderTwoSpellings();
    void sortKeys_data();
    void sortKeys();
    void stationNamesKeptWhole();
    void fieldOkLevel_data();
    void fieldOkLevel();
    void worstDay_data();
    void worstDay();
    void missingFolderIsBadUsage_data();
    void missingFolderIsBadUsage();
    void pathsThatNameNoRecord_data();
    void pathsThatNameNoRecord();
    void monthListCap_data();
    void monthListCap();
    void folderNamesTheMonth_data();
    void folderNamesTheMonth();
    void recordLineLimit_data();
    void recordLineLimit();
    void blankLinesAreNoBadLines_data();
    void blankLinesAreNoBadLines();
};

void TestSummary::monthWorkedOutByHand()
{
    MonthServer s;
    serveFixtureMonth(s);
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1); // D cannot be read
    const auto rows = csvRows(r.out);
    QCOMPARE(int(rows.size()), 7);

    // Worst overshooting time first, then the records that cannot be read.
    const auto cells = [&](size_t i, const QStringList &columns) {
        QStringList values;
        for (const QString &c : columns)
            values << rows[i].at(c);
        return values;
    };
    const QStringList figures = CsvHead.mid(2, 14);
    // 9 of 4464 above 75 kHz (75 itself is no overshoot); day 3 the worst
    // with 6 of 144; mean field -(4454 x 60 + 10 x 70) / 4464; 10 samples
    // below -62 dBm; RDS missing on day 1.
    QCOMPARE(cells(0, {"station", "record"}), QStringList({"ROMA", "RM01-Alto"}));
    QCOMPARE(cells(0, figures), QStringList({"4464", "4464", "0.00", "9", "0.20", "3", "4.17", "2", "80", "-60.0", "-62",
                                             "0.22", "100.00", "96.77"}));
    // Day 5 missing: 144 of 4464; 1 of 4320 present above the limit, on day 7 (1 of 144).
    QCOMPARE(cells(1, {"station", "record"}), QStringList({"NAPOLI", "NA01-Vesuvio"}));
    QCOMPARE(cells(1, figures), QStringList({"4320", "4464", "3.23", "1", "0.02", "7", "0.69", "1", "90", "-60.0", "-62",
                                             "0.00", "100.00", "100.00"}));
    QCOMPARE(cells(2, {"station", "record"}), QStringList({"MILANO", "MI01-Duomo"}));
    QCOMPARE(cells(2, figures), QStringList({"4464", "4464", "0.00", "0", "0.00", "", "", "0", "50", "-60.0", "-62",
                                             "0.00", "100.00", "100.00"}));
    for (size_t i = 0; i < 3; ++i)
        QCOMPARE(rows[i].at("error"), QString());
    QCOMPARE(cells(3, {"station", "record"}), QStringList({"ROMA", FolderStep}));
    QCOMPARE(cells(4, {"station", "record"}), QStringList({"ROMA", FiveNames}));
    QCOMPARE(cells(5, {"station", "record"}), QStringList({"ROMA", ThreeNames}));
    QCOMPARE(cells(6, {"station", "record"}), QStringList({"TORINO", "TO01-Superga"}));
    QVERIFY2(rows[6].at("error").contains(QStringLiteral("not found on the server")), qPrintable(rows[6].at("error")));
    for (size_t i = 3; i < 7; ++i)
        QCOMPARE(cells(i, figures), QStringList(figures.size(), QString()));
    // A reason with a comma comes back whole.
    QCOMPARE(rows[4].at("error"), QStringLiteral("not a record path: station/year/MMM/record.GRF is four names, not 5"));

    // The same rows as a table and as JSON.
    const Result table = run({"summary", "2025/03", "--server", s.http.url()});
    QCOMPARE(table.status, 1);
    const QStringList lines = QString::fromUtf8(table.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 8);
    QVERIFY2(lines[1].startsWith(QStringLiteral("ROMA     RM01-Alto   ")), qPrintable(lines[1]));
    QVERIFY2(lines[1].simplified().endsWith(QStringLiteral("4464/4464 0.00 9 0.20 3 4.17 2 80 -60.0 -62 0.22 100.00 96.77")),
             qPrintable(lines[1]));
    QVERIFY2(lines[3].simplified().endsWith(QStringLiteral("0 0.00 - - 0 50 -60.0 -62 0.00 100.00 100.00")),
             qPrintable(lines[3]));
    QVERIFY2(lines[7].contains(QStringLiteral("cannot be read: ")), qPrintable(lines[7]));
    // Every column of a full row starts where its header does, or ends where it ends.
    QCOMPARE(lines[0].size(), lines[1].size());
    // A reason starts where the figures do, below the long names of paths
    // that name no record as beside the short ones.
    const qsizetype figuresAt = lines[1].indexOf(QStringLiteral("4464/4464"));
    for (qsizetype i = 4; i < lines.size(); ++i)
        QCOMPARE(lines[i].indexOf(QStringLiteral("cannot be read: ")), figuresAt);

    const Result json = run({"summary", "2025/03", "--server", s.http.url(), "--json"});
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(root.value("month").toString(), QStringLiteral("2025/03"));
    QCOMPARE(root.value("unreadable").toInt(), 4);
    const QJsonArray records = root.value("records").toArray();
    QCOMPARE(records.size(), 7);
    QCOMPARE(records[0].toObject().value("worst_day").toObject().value("percent").toDouble(), 4.17);
    // Every figure to the cent: 9 / 4464 is 0.2016 %, the mean -60.0224 dBm.
    QCOMPARE(records[0].toObject(), (QJsonObject{{"station", "ROMA"},
                                                 {"record", "RM01-Alto"},
                                                 {"present", 4464},
                                                 {"expected", 4464},
                                                 {"missing_pct", 0},
                                                 {"overshoot", QJsonObject{{"count", 9}, {"percent", 0.2}}},
                                                 {"worst_day", QJsonObject{{"day", 3}, {"percent", 4.17}}},
                                                 {"overshoot_days", 2},
                                                 {"max_deviation_khz", 80},
                                                 {"field_mean_dbm", -60.02},
                                                 {"field_ok_dbm", -62},
                                                 {"below_ok_pct", 0.22},
                                                 {"stereo_pct", 100},
                                                 {"rds_pct", 96.77},
                                                 {"error", QJsonValue()}}));
    QVERIFY(records[2].toObject().value("worst_day").isNull());
    QCOMPARE(records[1].toObject().value("missing_pct").toDouble(), 3.23);
    QVERIFY(records[6].toObject().value("error").toString().contains(QStringLiteral("not found")));
    // Every row has every key, null where the CSV is empty.
    for (const QString &key : records[0].toObject().keys())
        QVERIFY2(records[6].toObject().contains(key), qPrintable(key));
    QVERIFY(records[6].toObject().value("present").isNull());
    QVERIFY(records[0].toObject().contains("error") && records[0].toObject().value("error").isNull());

    // Another order: the least RDS first, ties by station and record.
    const auto sorted = csvRows(run({"summary", "2025/03", "--server", s.http.url(), "--csv", "--sort", "rds"}).out);
    QCOMPARE(sorted[0].at("record"), QStringLiteral("RM01-Alto"));
    QCOMPARE(sorted[1].at("record"), QStringLiteral("MI01-Duomo"));
}

void TestSummary::everyDistinctPathOneRow()
{
    MonthServer s;
    serveFixtureMonth(s);
    s.start();
    const auto rows = csvRows(run({"summary", "2025/03", "--server", s.http.url(), "--csv"}).out);
    std::multiset<QString> records;
    for (const auto &row : rows)
        records.insert(row.at("record"));
    QCOMPARE(records.count(QStringLiteral("RM01-Alto")), size_t(1));
    QCOMPARE(int(records.size()), 7);
    for (const QString &bad : {ThreeNames, FiveNames, FolderStep}) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.at("record") == bad; });
        QVERIFY(row != rows.end());
        QVERIFY2(row->at("error").startsWith(QStringLiteral("not a record path")), qPrintable(row->at("error")));
    }
    // Each good path fetched once, no bad one ever, nothing beyond the data folder.
    QCOMPARE(int(std::count(s.requested.begin(), s.requested.end(), (DataFolder + A).toStdString())), 1);
    for (const std::string &path : s.requested) {
        QVERIFY2(path.rfind(DataFolder.toStdString(), 0) == 0, path.c_str());
        QVERIFY2(path.find("..") == std::string::npos && path.find("RM09") == std::string::npos
                     && path.find("/x/") == std::string::npos,
                 path.c_str());
    }
    QCOMPARE(int(s.requested.size()), 31 + 4); // the lists, then A to D
}

void TestSummary::serverAndMirrorAgree()
{
    MonthServer s;
    serveFixtureMonth(s);
    s.start();
    QTemporaryDir mirror;
    for (const auto &[path, content] : s.files) {
        const QString file = mirror.path() + u'/' + QString::fromStdString(path).mid(DataFolder.size());
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.data(), qint64(content.size()));
    }
    // A month beside it, so that the mirror's month must be named.
    QVERIFY(QDir().mkpath(mirror.path() + QStringLiteral("/ROMA/2025/02M")));
    QFile::copy(mirror.path() + u'/' + A, mirror.path() + QStringLiteral("/ROMA/2025/02M/RM01-Alto.GRF"));

    const auto readable = [](const QByteArray &csv) {
        std::vector<std::map<QString, QString>> rows = csvRows(csv);
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const auto &r) { return !r.at("error").isEmpty(); }),
                   rows.end());
        return rows;
    };
    const Result fromServer = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    const Result fromMirror = run({"summary", mirror.path() + QStringLiteral("/2025/03"), "--csv"});
    QCOMPARE(fromMirror.status, 0);
    QCOMPARE(int(readable(fromServer.out).size()), 3);
    QVERIFY(readable(fromServer.out) == readable(fromMirror.out));
    QCOMPARE(fromMirror.out, run({"summary", mirror.path() + QStringLiteral("/2025/3"), "--csv"}).out);

    const Result both = run({"summary", mirror.path(), "--csv"});
    QCOMPARE(both.status, 2);
    QVERIFY2(both.err.contains(QStringLiteral("2025/02M, 2025/03M")), qPrintable(both.err));
}

void TestSummary::transfersStayWithinJobs_data()
{
    QTest::addColumn<int>("jobs");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void TestSummary::transfersStayWithinJobs()
{
    QFETCH(int, jobs);
    MonthServer s;
    s.delay = std::chrono::milliseconds(30);
    QStringList paths;
    for (int i = 1; i <= 12; ++i) {
        const QString path = QStringLiteral("ROMA/2025/03M/RM%1.GRF").arg(i, 2, 10, QChar(u'0'));
        s.put(path, MarchRecord(QStringLiteral("Sito"), [](int) { return std::optional<Fields>(Fields{}); }, 144));
        paths << path;
    }
    s.list(QStringLiteral("BK_file_lst_03M2025.ZOK"), paths);
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--jobs", QString::number(jobs)});
    QCOMPARE(r.status, 0);
    QCOMPARE(QString::fromUtf8(r.out).count(u'\n'), 13);
    QCOMPARE(s.mostRunning, jobs); // never more, and as many as allowed
    QVERIFY2(s.mostConnections <= jobs, qPrintable(QString::number(s.mostConnections)));
}

void TestSummary::listProblems()
{
    MonthServer s;
    s.put(A, overshootRecord());
    s.list(QStringLiteral("BK_file_03S_03M2025.ZOK"), {A}, QStringLiteral("2.35"));
    s.list(QStringLiteral("BK_file_04S_03M2025.ZOK"), {A}, QStringLiteral("2.35"));
    s.start();
    // No month list, and another version: one line each, and the records still read.
    Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1);
    QCOMPARE(int(csvRows(r.out).size()), 1);
    QCOMPARE(r.err.count(u'\n'), 2);
    QVERIFY2(r.err.contains(QStringLiteral("the month list cannot be had: the server answered HTTP 404")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("another version than 2.34")), qPrintable(r.err));

    // No server at all.
    s.http.stop();
    r = run({"summary", "2025/03", "--server", s.http.url()});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err.count(u'\n'), 1);
    QVERIFY2(r.err.contains(QStringLiteral("the month list and the 30 station files cannot be had: Connection refused")),
             qPrintable(r.err));
    // The monitoring system sees only the status line: it names the cause.
    r = run({"check", "2025/03", "--server", s.http.url()});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT UNKNOWN - 2025/03: the month list and the 30 station files cannot be had: "
                              "Connection refused"),
             r.out.constData());

    for (const QStringList &bad : {QStringList{"summary"}, {"summary", "2025/13"}, {"summary", "2025/03", "--jobs", "17"},
                                   {"summary", "2025/03", "--jobs", "0"}, {"summary", "2025/03", "--sort", "name"},
                                   {"summary", "2025/03", "--csv", "--json"}, {"summary", "2025/03", "--warn", "2"}})
        QCOMPARE(run(bad).status, 2);
}

void TestSummary::expectedUpToNow_data()
{
    QTest::addColumn<QDateTime>("now"); // the stations' clock
    QTest::addColumn<int>("expected");
    QTest::newRow("before the month") << QDateTime(QDate(2025, 2, 28), QTime(23, 59)) << 0;
    // The slot begun counts once its sample is in.
    QTest::newRow("its first ten minutes") << QDateTime(QDate(2025, 3, 1), QTime(0, 9)) << 1;
    QTest::newRow("day 2 at 10:25") << QDateTime(QDate(2025, 3, 2), QTime(10, 25)) << 144 + 62 + 1;
    QTest::newRow("its last ten minutes") << QDateTime(QDate(2025, 3, 31), QTime(23, 55)) << MarchSamples;
    QTest::newRow("after it") << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << MarchSamples;
}

// The current month is expected up to now, so a day not over yet is not
// missing, and samples after now are neither present nor expected.
void TestSummary::expectedUpToNow()
{
    QFETCH(QDateTime, now);
    QFETCH(int, expected);
    const record::ScannedRecord scan = record::ScanRecord(QString::fromLatin1(cleanRecord()));
    QCOMPARE(scan.error, QString());
    QCOMPARE(scan.month, 3);
    const report::RecordSummary s = report::SummariseRecord(scan, QDateTime(now.date(), now.time(), Qt::UTC));
    QCOMPARE(s.expected, expected);
    QCOMPARE(s.present, expected);
    QCOMPARE(s.missing(), 0);
}

void TestSummary::checkThresholds_data()
{
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("over");
    QTest::addColumn<QStringList>("limits");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");
    // `present` samples from the first, `over` of them above 75 kHz.
    const QString missing = QStringLiteral(" missing=97.76%;;;0;100 unreadable=0;;;0;1");
    QTest::newRow("at the warning edge") << 100 << 1 << QStringList() << 0
                                         << "ZOK OVERSHOOT OK - overshooting time 1.00 % at ROMA RM01-Alto | overshoot=1.00%;1;5;0;100" + missing;
    QTest::newRow("above it") << 100 << 2 << QStringList() << 1
                              << "ZOK OVERSHOOT WARNING - overshooting time 2.00 % at ROMA RM01-Alto | overshoot=2.00%;1;5;0;100" + missing;
    QTest::newRow("at the critical edge") << 100 << 5 << QStringList() << 1
                                          << "ZOK OVERSHOOT WARNING - overshooting time 5.00 % at ROMA RM01-Alto | overshoot=5.00%;1;5;0;100" + missing;
    QTest::newRow("above it") << 100 << 6 << QStringList() << 2
                              << "ZOK OVERSHOOT CRITICAL - overshooting time 6.00 % at ROMA RM01-Alto | overshoot=6.00%;1;5;0;100" + missing;
    QTest::newRow("none at zero") << 100 << 0 << QStringList{"--warn", "0", "--crit", "0.5"} << 0
                                  << "ZOK OVERSHOOT OK - overshooting time 0.00 % at ROMA RM01-Alto | overshoot=0.00%;0;0.5;0;100" + missing;
    QTest::newRow("own limits") << 100 << 1 << QStringList{"--warn", "0", "--crit", "0.5"} << 2
                                << "ZOK OVERSHOOT CRITICAL - overshooting time 1.00 % at ROMA RM01-Alto | overshoot=1.00%;0;0.5;0;100" + missing;
    QTest::newRow("equal limits of 100") << 100 << 1 << QStringList{"--warn", "100", "--crit", "100"} << 0
                                         << "ZOK OVERSHOOT OK - overshooting time 1.00 % at ROMA RM01-Alto | overshoot=1.00%;100;100;0;100" + missing;
    QTest::newRow("equal limits of 2") << 100 << 3 << QStringList{"-w", "2", "-c", "2"} << 2
                                       << "ZOK OVERSHOOT CRITICAL - overshooting time 3.00 % at ROMA RM01-Alto | overshoot=3.00%;2;2;0;100" + missing;
    // 44 of 4390 is 1.0023 %: judged as the 1.00 % shown, as a monitoring system reads it.
    QTest::newRow("rounded to the edge") << 4390 << 44 << QStringList() << 0
                                         << "ZOK OVERSHOOT OK - overshooting time 1.00 % at ROMA RM01-Alto | overshoot=1.00%;1;5;0;100 missing=1.66%;;;0;100 unreadable=0;;;0;1";
    QTest::newRow("no samples") << 0 << 0 << QStringList() << 3
                                << "ZOK OVERSHOOT UNKNOWN - ROMA RM01-Alto has no samples | missing=100.00%;;;0;100 unreadable=0;;;0;1";
    QTest::newRow("too few to judge") << 100 << 6 << QStringList{"--min-samples", "101"} << 0
                                      << "ZOK OVERSHOOT OK - ROMA RM01-Alto has too few samples to judge (100, fewer than 101) | missing=97.76%;;;0;100 unreadable=0;;;0;1";
}

void TestSummary::checkThresholds()
{
    QFETCH(int, present);
    QFETCH(int, over);
    QFETCH(QStringList, limits);
    QFETCH(int, status);
    QFETCH(QString, line);
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/ROMA/2025/03M/RM01-Alto.GRF");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(MarchRecord(QStringLiteral("Alto"), [&](int n) { return std::optional<Fields>(withDeviation(n <= over ? 76 : 60)); },
                          present));
    file.close();
    // A hundred samples are enough here; a later --min-samples wins.
    const QStringList options = QStringList{"--min-samples", "100"} + limits;
    const Result r = run(QStringList{"check", path} + options);
    QCOMPARE(r.status, status);
    QCOMPARE(QString::fromUtf8(r.out), line + u'\n');
    // The month in the folder is judged the same.
    QCOMPARE(run(QStringList{"check", folder.path()} + options).status, status);
}

void TestSummary::checkUnknown()
{
    MonthServer s;
    serveFixtureMonth(s);
    s.start();
    // The worst record read decides; one that cannot be read makes an OK unknown.
    Result r = run({"check", "2025/03", "--server", s.http.url(), "--warn", "0.1"});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT WARNING - overshooting time 0.20 % at ROMA RM01-Alto, the worst of 7 records, "
                              "4 cannot be judged"),
             r.out.constData());
    r = run({"check", "2025/03", "--server", s.http.url()});
    QCOMPARE(r.status, 3);
    QVERIFY2(r.out.startsWith("ZOK OVERSHOOT UNKNOWN - "), r.out.constData());
    // What cannot be read misses its whole month: 144 of three records read
    // and 4 x 4464 of the rest, out of 7 x 4464.
    QVERIFY2(r.out.contains(" | overshoot=0.20%;1;5;0;100 missing=57.60%;;;0;100 unreadable=4;;;0;7\n"), r.out.constData());

    const QStringList cases[] = {{"check", "TORINO/2025/03/TO01-Superga", "--server", s.http.url()},
                                 {"check", "2025/04", "--server", s.http.url()},
                                 {"check", "/no/such/record.GRF"},
                                 {"check", "2025/03", "--warn", "1.x"},
                                 {"check", "2025/03", "--warn", "x"},
                                 {"check"}};
    for (const QStringList &arguments : cases) {
        r = run(arguments);
        QCOMPARE(r.status, 3);
        QVERIFY2(r.out.startsWith("ZOK OVERSHOOT UNKNOWN - ") && r.out.count('\n') == 1, r.out.constData());
    }
}

void TestSummary::folderWithoutTheMonth_data()
{
    QTest::addColumn<QString>("folder"); // under the mirror, holding RM01-Alto; empty: none
    QTest::addColumn<QString>("month");  // the month named after the mirror
    QTest::newRow("empty folder") << QString() << QString();
    QTest::newRow("a month it does not hold") << QStringLiteral("/ROMA/2025/03M") << QStringLiteral("/2025/04");
    QTest::newRow("a month folder named") << QStringLiteral("/ROMA/2025/03M") << QStringLiteral("/ROMA/2025/03M");
}

// A wrong folder or month is not a clean month with no records.
void TestSummary::folderWithoutTheMonth()
{
    QFETCH(QString, folder);
    QFETCH(QString, month);
    QTemporaryDir mirror;
    if (!folder.isEmpty()) {
        QVERIFY(QDir().mkpath(mirror.path() + folder));
        QFile record(mirror.path() + folder + QStringLiteral("/RM01-Alto.GRF"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write(overshootRecord());
    }
    const QString named = mirror.path() + month;
    const Result r = run({"summary", named});
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("holds no record laid out as station/year/MMM/record.GRF")), qPrintable(r.err));
    const Result c = run({"check", named});
    QCOMPARE(c.status, 3);
    QVERIFY2(c.out.contains("holds no record"), c.out.constData());
}

void TestSummary::unreadableFolder()
{
    // Under /tmp, where the user nobody reaches it too.
    QTemporaryDir mirror(QStringLiteral("/tmp/tst_summary-XXXXXX"));
    QVERIFY(mirror.isValid());
    const auto reachable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                           | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(mirror.path(), reachable));
    for (const QString &station : {QStringLiteral("ROMA"), QStringLiteral("TORINO")}) {
        QVERIFY(QDir().mkpath(mirror.path() + u'/' + station + QStringLiteral("/2025/03M")));
        QFile record(mirror.path() + u'/' + station + QStringLiteral("/2025/03M/R1.GRF"));
        QVERIFY(record.open(QIODevice::WriteOnly));
        record.write(overshootRecord());
    }
    const QString hidden = mirror.path() + QStringLiteral("/TORINO/2025");
    QVERIFY(QFile::setPermissions(hidden, QFileDevice::Permissions()));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(hidden, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    const Result r = runUnprivileged({"summary", mirror.path(), "--csv"});
    QCOMPARE(r.status, 1);
    QCOMPARE(int(csvRows(r.out).size()), 1);
    QVERIFY2(r.err.contains(hidden + QStringLiteral(" cannot be read")), qPrintable(r.err));
    QCOMPARE(runUnprivileged({"check", mirror.path()}).status, 3);
}

// A station folder and a record named in Latin-1 (copied from another
// system): they cannot be listed, and the month is not taken for whole.
void TestSummary::namesThatAreNoUtf8()
{
    QTemporaryDir mirror;
    const QByteArray root = QFile::encodeName(mirror.path());
    // Made with the system's own calls: Qt would not name them.
    for (const QByteArray &station : {QByteArray("/FORL\xcc"), QByteArray("/ROMA")})
        for (const QByteArray &folder : {station, station + "/2025", station + "/2025/03M"})
            QCOMPARE(::mkdir((root + folder).constData(), 0755), 0);
    const QByteArray files[] = {root + "/FORL\xcc/2025/03M/FO01.GRF", root + "/ROMA/2025/03M/RM01-Citt\xe0.GRF",
                                root + "/ROMA/2025/03M/RM02.GRF"};
    for (const QByteArray &file : files) {
        FILE *out = std::fopen(file.constData(), "wb");
        QVERIFY(out);
        const QByteArray record = cleanRecord();
        QCOMPARE(std::fwrite(record.constData(), 1, size_t(record.size()), out), size_t(record.size()));
        std::fclose(out);
    }
    const Result r = run({"summary", mirror.path(), "--csv"});
    QCOMPARE(r.status, 1);
    QCOMPARE(int(csvRows(r.out).size()), 1);
    QVERIFY2(r.err.contains(QStringLiteral("holds names that are no UTF-8 (1), left out")), qPrintable(r.err));
    QCOMPARE(run({"check", mirror.path()}).status, 3);
}

void TestSummary::oneRecordUnderTwoSpellings()
{
    MonthServer s;
    s.put(A, overshootRecord());
    s.list(QStringLiteral("BK_file_lst_03M2025.ZOK"), {A, A.chopped(3) + QStringLiteral("grf")});
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(int(csvRows(r.out).size()), 1);
    QCOMPARE(int(std::count(s.requested.begin(), s.requested.end(), (DataFolder + A).toStdString())), 1);
}

void TestSummary::sortKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("first");
    const QString east = QStringLiteral("ZZ01-Est");
    const QString west = QStringLiteral("AA01-Ovest");
    QTest::newRow("overshoot") << "overshoot" << west;
    QTest::newRow("worst-day") << "worst-day" << east;
    QTest::newRow("days") << "days" << west;
    QTest::newRow("deviation") << "deviation" << east;
    QTest::newRow("missing") << "missing" << west;
    QTest::newRow("field") << "field" << west;
    QTest::newRow("below-ok") << "below-ok" << west;
    QTest::newRow("stereo") << "stereo" << east;
    QTest::newRow("rds") << "rds" << west;
    QTest::newRow("station") << "station" << east;
    QTest::newRow("record") << "record" << west;
}

// Each key by its own column and in its own direction; station and record
// from A to Z, here in opposite orders.
void TestSummary::sortKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, first);
    QTemporaryDir mirror;
    QVERIFY(putFile(mirror.path() + QStringLiteral("/ANCONA/2025/03M/ZZ01-Est.GRF"), eastRecord()));
    QVERIFY(putFile(mirror.path() + QStringLiteral("/BARI/2025/03M/AA01-Ovest.GRF"), westRecord()));
    const Result r = run({"summary", mirror.path(), "--csv", "--sort", key});
    QCOMPARE(r.status, 0);
    const auto rows = csvRows(r.out);
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].at("record"), first);
}

// A station's name is data: a comma stays in its cell, and a control
// character is escaped in the JSON.
void TestSummary::stationNamesKeptWhole()
{
    QTemporaryDir mirror;
    const QString comma = QStringLiteral("ANCONA, PORTO");
    const QString control = QStringLiteral("BARI\u009f");
    QVERIFY(putFile(mirror.path() + u'/' + comma + QStringLiteral("/2025/03M/AN01-Porto.GRF"), cleanRecord()));
    QVERIFY(putFile(mirror.path() + u'/' + control + QStringLiteral("/2025/03M/BA01-Centro.GRF"), cleanRecord()));
    const Result csv = run({"summary", mirror.path(), "--csv", "--sort", "station"});
    QCOMPARE(csv.status, 0);
    const auto rows = csvRows(csv.out);
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].at("station"), comma);
    QCOMPARE(rows[0].at("record"), QStringLiteral("AN01-Porto"));
    QCOMPARE(rows[0].at("error"), QString());

    // The last C1 control character is escaped too, and reads back as it was.
    const Result json = run({"summary", mirror.path(), "--json", "--sort", "station"});
    QCOMPARE(json.status, 0);
    QVERIFY2(json.out.contains("\"BARI\\u009f\""), json.out.constData());
    for (qsizetype i = 0; i + 1 < json.out.size(); ++i)
        QVERIFY(!(uchar(json.out[i]) == 0xC2 && uchar(json.out[i + 1]) >= 0x80 && uchar(json.out[i + 1]) <= 0x9F));
    const QJsonArray records = QJsonDocument::fromJson(json.out).object().value("records").toArray();
    QCOMPARE(records[0].toObject().value("station").toString(), comma);
    QCOMPARE(records[1].toObject().value("station").toString(), control);
}

void TestSummary::fieldOkLevel_data()
{
    QTest::addColumn<QByteArray>("level"); // the header's two characters of it
    QTest::addColumn<int>("campo");        // every sample's field strength, -dBm
    QTest::addColumn<QString>("fieldOk");  // the CSV's cells; empty: none, null in the JSON
    QTest::addColumn<QString>("belowOk");
    QTest::newRow("none in the header") << QByteArray("  ") << 70 << QString() << QString();
    QTest::newRow("exactly at the level") << QByteArray("62") << 62 << "-62" << "0.00";
    QTest::newRow("a dBm below it") << QByteArray("62") << 63 << "-62" << "100.00";
}

// A record with no field-OK level has no share below it, which is not 0 %.
void TestSummary::fieldOkLevel()
{
    QFETCH(QByteArray, level);
    QFETCH(int, campo);
    QFETCH(QString, fieldOk);
    QFETCH(QString, belowOk);
    QTemporaryDir mirror;
    QByteArray record = MarchRecord(QStringLiteral("Alto"), [&](int) {
        Fields f;
        f.campo = campo;
        return std::optional<Fields>(f);
    });
    QVERIFY(putFile(mirror.path() + u'/' + A, record.replace("GRF 62", "GRF " + level)));
    const auto rows = csvRows(run({"summary", mirror.path(), "--csv"}).out);
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].at("field_ok_dbm"), fieldOk);
    QCOMPARE(rows[0].at("below_ok_pct"), belowOk);
    QCOMPARE(rows[0].at("field_mean_dbm"), QStringLiteral("-%1.0").arg(campo));

    const QJsonObject json = QJsonDocument::fromJson(run({"summary", mirror.path(), "--json"}).out)
                                 .object()
                                 .value("records")
                                 .toArray()[0]
                                 .toObject();
    QCOMPARE(json.value("field_ok_dbm").isNull(), fieldOk.isEmpty());
    QCOMPARE(json.value("below_ok_pct").isNull(), belowOk.isEmpty());
    QCOMPARE(json.value("field_ok_dbm").toInt(), fieldOk.toInt());
    QCOMPARE(json.value("below_ok_pct").toDouble(), belowOk.toDouble());
}

void TestSummary::worstDay_data()
{
    QTest::addColumn<int>("day4");   // samples above 75 kHz on day 4, of 144
    QTest::addColumn<int>("day9");   // and on day 9, of `present`
    QTest::addColumn<int>("present");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("percent");
    QTest::newRow("a tie names the earliest day") << 3 << 3 << 144 << "4" << "2.08";
    QTest::newRow("the share decides, not the count") << 4 << 3 << 72 << "9" << "4.17";
}

// The worst day has the largest share of its samples above the limit.
void TestSummary::worstDay()
{
    QFETCH(int, day4);
    QFETCH(int, day9);
    QFETCH(int, present);
    QFETCH(QString, day);
    QFETCH(QString, percent);
    QTemporaryDir mirror;
    QVERIFY(putFile(mirror.path() + u'/' + A, MarchRecord(QStringLiteral("Alto"), [&](int n) -> std::optional<Fields> {
                        if (n >= firstOfDay(9) + present && n < firstOfDay(10))
                            return std::nullopt;
                        const bool over = (n >= firstOfDay(4) && n < firstOfDay(4) + day4)
                                          || (n >= firstOfDay(9) && n < firstOfDay(9) + day9);
                        return withDeviation(over ? 76 : 50);
                    })));
    const auto rows = csvRows(run({"summary", mirror.path(), "--csv"}).out);
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].at("worst_day"), day);
    QCOMPARE(rows[0].at("worst_day_pct"), percent);
    QCOMPARE(rows[0].at("overshoot_days"), QStringLiteral("2"));
}

void TestSummary::missingFolderIsBadUsage_data()
{
    QTest::addColumn<QString>("month"); // named after the folder
    QTest::newRow("the folder alone") << QString();
    QTest::newRow("a month in it") << QStringLiteral("/2025/03");
}

// A folder that is not there is a mistyped argument, not a month that cannot be read.
void TestSummary::missingFolderIsBadUsage()
{
    QFETCH(QString, month);
    QTemporaryDir parent;
    const Result r = run({"summary", parent.path() + QStringLiteral("/none") + month});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("is no month")), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void TestSummary::pathsThatNameNoRecord_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");
    QTest::newRow("an empty record name") << QStringLiteral("ROMA/2025/03M/.GRF")
                                          << QStringLiteral("not a record path: \".GRF\" is no .GRF file");
    QTest::newRow("no MMM folder") << QStringLiteral("ROMA/2025/03/RM02.GRF")
                                   << QStringLiteral("not a record path: \"03\" is no month folder");
    QTest::newRow("no year") << QStringLiteral("ROMA/25/03M/RM02.GRF")
                             << QStringLiteral("not a record path: \"25\" is no year");
}

void TestSummary::pathsThatNameNoRecord()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    MonthServer s;
    s.put(A, overshootRecord());
    s.put(path, cleanRecord());
    s.list(QStringLiteral("BK_file_lst_03M2025.ZOK"), {A, path});
    s.start();
    const auto rows = csvRows(run({"summary", "2025/03", "--server", s.http.url(), "--csv"}).out);
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[0].at("record"), QStringLiteral("RM01-Alto"));
    QCOMPARE(rows[0].at("error"), QString());
    QCOMPARE(rows[1].at("record"), path);
    QCOMPARE(rows[1].at("error"), reason);
    QCOMPARE(int(s.requested.size()), 31 + 1); // the lists and A
}

void TestSummary::monthListCap_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("inMonthList"); // the rest in station file 00
    QTest::addColumn<QString>("said");     // on standard error; empty: nothing
    QTest::newRow("exactly the cap") << 100000 << 50000 << QString();
    // Each file under the cap of one reply: the month's own cap holds.
    QTest::newRow("one over it, across two files") << 100001 << 50000
                                                   << "2025/03: 1 paths left out, more than the 100000 a month holds";
    QTest::newRow("one over it, in one file") << 100001 << 100001
                                              << "2025/03: the month list: 1 paths left out, too many or too long";
}

// The month keeps as many paths as the window's list, and says what it left
// out. The paths name no record, so that none is fetched.
void TestSummary::monthListCap()
{
    QFETCH(int, listed);
    QFETCH(int, inMonthList);
    QFETCH(QString, said);
    MonthServer s;
    s.type = "application/octet-stream"; // compressing megabytes would take seconds
    QStringList lists[2];
    for (int i = 0; i < listed; ++i)
        lists[i < inMonthList ? 0 : 1] << QStringLiteral("ROMA/2025/03M/R%1").arg(i, 6, 10, QChar(u'0'));
    s.list(QStringLiteral("BK_file_lst_03M2025.ZOK"), lists[0]);
    s.list(QStringLiteral("BK_file_00S_03M2025.ZOK"), lists[1]);
    s.start();
    const Result r = run({"summary", "2025/03", "--server", s.http.url(), "--csv"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out.count("\r\n") - 1, qsizetype(100000));
    QCOMPARE(int(s.requested.size()), 31);
    QCOMPARE(r.err, said.isEmpty() ? QString() : QStringLiteral("zok-report: ") + said + u'\n');
}

void TestSummary::folderNamesTheMonth_data()
{
    QTest::addColumn<bool>("server"); // else a local folder
    QTest::newRow("a folder") << false;
    QTest::newRow("the server") << true;
}

// The folder a record is filed under names its month, whatever its header
// says, in the summary as in stats.
void TestSummary::folderNamesTheMonth()
{
    QFETCH(bool, server);
    const QString path = QStringLiteral("ROMA/2025/04M/RM01-Alto.GRF");
    QTemporaryDir mirror;
    QVERIFY(putFile(mirror.path() + u'/' + path, cleanRecord())); // MESE: 03, with 31 days of samples
    MonthServer s;
    s.put(path, cleanRecord());
    s.list(QStringLiteral("BK_file_lst_04M2025.ZOK"), {path});
    s.start();
    const QStringList where = server ? QStringList{"--server", s.http.url()} : QStringList();
    const Result summary = run(QStringList{"summary", server ? QStringLiteral("2025/04") : mirror.path(), "--csv"} + where);
    QCOMPARE(summary.status, 0);
    const auto rows = csvRows(summary.out);
    QCOMPARE(int(rows.size()), 1);
    QCOMPARE(rows[0].at("present"), QStringLiteral("4320"));
    QCOMPARE(rows[0].at("expected"), QStringLiteral("4320"));
    const Result stats =
        run(QStringList{"stats", server ? QStringLiteral("ROMA/2025/04/RM01-Alto") : mirror.path() + u'/' + path, "--json"}
            + where);
    QCOMPARE(stats.status, 0);
    const QJsonObject root = QJsonDocument::fromJson(stats.out).object();
    QCOMPARE(root.value("month").toInt(), 4);
    QCOMPARE(root.value("month_total").toObject().value("samples").toInt(), 4320);
    QCOMPARE(root.value("month_total").toObject().value("expected").toInt(), 4320);
}

void TestSummary::recordLineLimit_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("lines"); // the whole file's, its title line too
    QTest::addColumn<int>("status");
    for (const char *command : {"stats", "summary"}) {
        QTest::addRow("%s, 100000 lines", command) << QString::fromLatin1(command) << 100000 << 0;
        QTest::addRow("%s, 100001 lines", command) << QString::fromLatin1(command) << 100001 << 1;
    }
}

// Past 100,000 lines a text is no record, for the summary as for stats;
// 100,000 are read.
void TestSummary::recordLineLimit()
{
    QFETCH(QString, command);
    QFETCH(int, lines);
    QFETCH(int, status);
    QTemporaryDir mirror;
    const QString path = mirror.path() + u'/' + A;
    QVERIFY(putFile(path, cleanRecord() + QByteArray("\r\n").repeated(lines - 4 - MarchSamples)));
    const bool stats = command == u"stats";
    const Result r = run(stats ? QStringList{"stats", path} : QStringList{"summary", mirror.path(), "--csv"});
    QCOMPARE(r.status, status);
    const QString reason = stats ? r.err : csvRows(r.out).at(0).at("error");
    QCOMPARE(reason.contains(QStringLiteral("not a record (more than 100000 lines)")), status != 0);
}

void TestSummary::blankLinesAreNoBadLines_data()
{
    QTest::addColumn<QString>("body"); // after the header
    QTest::addColumn<int>("badLines");
    QTest::addColumn<int>("present");
    const QString one = MonthLine(1) + QStringLiteral("\r\n");
    const QString two = MonthLine(2) + QStringLiteral("\r\n");
    QTest::newRow("among the samples") << QStringLiteral("\r\n") + one + QStringLiteral("  \r\n\r\n") + two
                                              + QStringLiteral("\t\r\n")
                                       << 0 << 2;
    QTest::newRow("alone: a month with no samples yet") << QStringLiteral("\r\n \r\n\r\n") << 0 << 0;
    QTest::newRow("beside a line that is no data line") << one + QStringLiteral("\r\nno sample\r\n") << 1 << 1;
}

// A blank line holds nothing to lose: it is no bad line, and blank lines
// alone make no text that is not a record.
void TestSummary::blankLinesAreNoBadLines()
{
    QFETCH(QString, body);
    QFETCH(int, badLines);
    QFETCH(int, present);
    const QString text = QStringLiteral("ZOK record\r\nZOKFM-GRF 62Alto\r\nPR:Alto 98.50 MHz\r\nANNO: 2025 MESE: 03\r\n");
    const record::ScannedRecord scan = record::ScanRecord(text + body);
    QCOMPARE(scan.error, QString());
    QCOMPARE(scan.badLines, badLines);
    QCOMPARE(report::SummariseRecord(scan, QDateTime(QDate(2026, 1, 1), QTime(0, 0))).present, present);
}

QTEST_GUILESS_MAIN(TestSummary)
#include "tst_summary.moc"
