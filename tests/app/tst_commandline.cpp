// The program's command line: what it reads, and the built program answering
// --help, --version and an unknown option without any display.

#include "app/commandline.h"

#include <QProcess>
#include <QTest>

using app::CommandLine;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void withoutDisplay_data();
    void withoutDisplay();
};

void TestCommandLine::reading_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("serverUrl");
    const QString p = QStringLiteral("/usr/bin/campovista");
    QTest::newRow("nothing") << QStringList{p} << int(CommandLine::Run) << "";
    QTest::newRow("a plain argument is no option") << QStringList{p, "RECORD.GRF"} << int(CommandLine::Run) << "";
    QTest::newRow("Qt's options") << QStringList{p, "-platform", "offscreen", "-style", "fusion"}
                                  << int(CommandLine::Run) << "";
    QTest::newRow("server") << QStringList{p, "--server", "http://h.example/"} << int(CommandLine::Run)
                            << "http://h.example";
    QTest::newRow("help after the server") << QStringList{p, "--server=http://h.example", "--help"}
                                           << int(CommandLine::Help) << "";
    QTest::newRow("short help") << QStringList{p, "-h"} << int(CommandLine::Help) << "";
    QTest::newRow("version") << QStringList{p, "--version"} << int(CommandLine::Version) << "";
    QTest::newRow("unknown option") << QStringList{p, "--bogus"} << int(CommandLine::Refused) << "";
    QTest::newRow("unknown before help") << QStringList{p, "--bogus", "--help"} << int(CommandLine::Refused) << "";
    // The word after --server is its URL, however it looks.
    QTest::newRow("server named --help") << QStringList{p, "--server", "--help"} << int(CommandLine::Refused) << "";
    QTest::newRow("bad server") << QStringList{p, "--server", "ftp://h.example"} << int(CommandLine::Refused) << "";
}

void TestCommandLine::reading()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, serverUrl);
    const CommandLine command = app::ReadCommandLine(arguments, QString());
    QCOMPARE(int(command.action), action);
    QCOMPARE(command.serverUrl, serverUrl);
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
    QTest::newRow("help") << "--help" << 0 << QStringList{"Usage: campovista", "--server URL", "$ZOK_SERVER",
                                                          "build-time server", "zok-report"}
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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CAMPOVISTA), {option});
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
        QVERIFY2(err.startsWith(stderrStart) && err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
        QVERIFY(out.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
