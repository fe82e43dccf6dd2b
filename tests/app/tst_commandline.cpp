// The program's command line: what it reads, and the built program answering
// --help, --version and an unknown option without any display.

#include "app/commandline.h"
#include "diruz/urls.h"

#include "desktop/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>

using app::CommandLine;

// reading parses argument lists in-process, with no environment value and no settings files.
// withoutDisplay runs the built program with every display variable removed.
// unreadableSettingsSaidOnce checks how a settings path that is a folder is reported.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void withoutDisplay_data();
    void withoutDisplay();
    void unreadableSettingsSaidOnce();
};

void TestCommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("serverUrl");
    QTest::addColumn<QString>("recordFile");
    QTest::addColumn<int>("month");
    // Each row's list begins with the program path, as an argv does; a list of only this path
    // reads as a plain Run.
    const QString p = QStringLiteral("/usr/bin/campovista");
    const int run = CommandLine::Run;
    const int refused = CommandLine::Refused;
    const QString b = diruz::BaseUrl(); // no settings files: the build's server
    QTest::newRow("nothing") << QStringList{p} << run << b << "" << 0;
    QTest::newRow("a record file") << QStringList{p, "RECORD.GRF"} << run << b << "RECORD.GRF" << 0;
    QTest::newRow("its month") << QStringList{p, "--month", "03", "a.GRF"} << run << b << "a.GRF" << 3;
    // Qt's own options take the word after them, so "offscreen" and "fusion" are not read as
    // record files; otherwise this row would be refused like "two records".
    QTest::newRow("Qt's options and their values")
        << QStringList{p, "-platform", "offscreen", "-style", "fusion", "-reverse", "a.GRF"} << run << b << "a.GRF"
        << 0;
    QTest::newRow("server") << QStringList{p, "--server", "http://h.example/"} << run << "http://h.example" << ""
                            << 0;
    // Uses the --server=URL form; once help is asked for, the server, record and month all come
    // back empty.
    QTest::newRow("help after the server") << QStringList{p, "--server=http://h.example", "--help"}
                                           << int(CommandLine::Help) << "" << "" << 0;
    QTest::newRow("short help") << QStringList{p, "-h"} << int(CommandLine::Help) << "" << "" << 0;
    QTest::newRow("version") << QStringList{p, "--version"} << int(CommandLine::Version) << "" << "" << 0;
    QTest::newRow("unknown option") << QStringList{p, "--bogus"} << refused << "" << "" << 0;
    // An unknown option is refused even when --help follows it.
    QTest::newRow("unknown before help") << QStringList{p, "--bogus", "--help"} << refused << "" << "" << 0;
    // The word after --server is its URL, however it looks.
    QTest::newRow("server named --help") << QStringList{p, "--server", "--help"} << refused << "" << "" << 0;
    QTest::newRow("bad server") << QStringList{p, "--server", "ftp://h.example"} << refused << "" << "" << 0;
    QTest::newRow("two records") << QStringList{p, "a.GRF", "b.GRF"} << refused << "" << "" << 0;
    // "03" in the row above reads as 3, while 13 is refused; a month also needs a value after it
    // and a record file to go with it.
    QTest::newRow("month 13") << QStringList{p, "--month", "13", "a.GRF"} << refused << "" << "" << 0;
    QTest::newRow("month without a value") << QStringList{p, "a.GRF", "--month"} << refused << "" << "" << 0;
    QTest::newRow("month without a record") << QStringList{p, "--month", "3"} << refused << "" << "" << 0;
    // Only Qt's options take one dash; a one-dash form of the program's own long option is
    // refused.
    QTest::newRow("one dash for two") << QStringList{p, "-server", "http://h.example"} << refused << "" << "" << 0;
}

void TestCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, serverUrl);
    QFETCH(QString, recordFile);
    QFETCH(int, month);
    // An empty environment value and no settings files, so the server is the build's unless
    // --server is given.
    const CommandLine command = app::ReadCommandLine(arguments, QString(), {});
    QCOMPARE(int(command.action), action);
    QCOMPARE(command.serverUrl, serverUrl);
    QCOMPARE(command.recordFile, recordFile);
    QCOMPARE(command.month, month);
    // A refusal always carries one line of text, prefixed with the program name, for printing on
    // standard error.
    if (action == CommandLine::Refused) {
        QVERIFY(command.text.startsWith(QStringLiteral("campovista: ")));
        QVERIFY(!command.text.contains(u'\n'));
    }
}

void TestCommandLine::withoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("onStdout");
    QTest::addColumn<QString>("stderrStart");
    // Run from its build folder, the program keeps its files beside itself.
    QTest::newRow("help") << "--help" << 0
                          << QStringList{"Usage: campovista", "--server URL", "$ZOK_SERVER", "build-time server",
                                         "zok-report", "RECORD.GRF", "--month MM",
                                         "  " + QFileInfo(QStringLiteral(CAMPOVISTA)).path() + "\n"}
                          << "";
    QTest::newRow("version") << "--version" << 0 << QStringList{"campovista 1.01\n"} << "";
    QTest::newRow("unknown option") << "--bogus" << 2 << QStringList{}
                                    << "campovista: unknown option \"--bogus\"";
}

void TestCommandLine::withoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QStringList, onStdout);
    QFETCH(QString, stderrStart);
    // With no platform and no display variables, the program must answer these options before it
    // needs a display, or it fails to start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CAMPOVISTA), {option});
    // The 20-second limit makes a hang fail the test instead of blocking it.
    QVERIFY(program.waitForFinished(20000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    for (const QString &text : onStdout)
        QVERIFY2(out.contains(text), qPrintable(out));
    if (stderrStart.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        // A refusal prints exactly one line, ending in a newline, on standard error and nothing on
        // standard output; the exit code expected is 2.
        QVERIFY2(err.startsWith(stderrStart) && err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        QVERIFY(out.isEmpty());
    }
}

// The installed program reads the settings for the server and the export
// folder: a file that cannot be read is one line, not one a setting.
void TestCommandLine::unreadableSettingsSaidOnce()
{
    QTemporaryDir dir;
    // mkpath makes the user's settings file path a folder, so it exists but cannot be read as a
    // file.
    QVERIFY(QDir().mkpath(dir.filePath("user/campovista/campovista.conf")));
    const desktop::SettingsFiles files = desktop::SettingsFilesIn(dir.filePath("user"), {dir.filePath("site")});
    desktop::setProgramHome(desktop::ProgramHome::UserDataFolder);
    // The guard puts the program home back to the executable's folder for later tests, even when a
    // check below returns early.
    const auto restore = qScopeGuard([] { desktop::setProgramHome(desktop::ProgramHome::ExecutableFolder); });
    // Both a plain run and --help read the settings files, so both must report the unreadable
    // file.
    for (const QStringList &arguments : {QStringList{"/usr/bin/campovista"}, QStringList{"/usr/bin/campovista", "--help"}}) {
        const CommandLine command = app::ReadCommandLine(arguments, QString(), files);
        // The note names the user's file path and ends in "passed over".
        QCOMPARE(command.notes,
                 QStringList{"campovista: " + files.user + " cannot be read (not a regular file); passed over"});
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
