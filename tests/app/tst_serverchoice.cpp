// The data server chosen at run time, and the program refusing a bad one.

#include "diruz/serverchoice.h"

#include <QProcess>
#include <QTest>

using diruz::ChooseServer;

class TestServerChoice : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void programRefusesABadServer();
};

void TestServerChoice::choice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("refused");
    QTest::newRow("nothing: the build-time server") << QStringList{"campovista"} << "" << "" << false;
    QTest::newRow("environment") << QStringList{"campovista"} << "http://zok.example:8080" << "http://zok.example:8080"
                                 << false;
    QTest::newRow("argument over environment")
        << QStringList{"campovista", "--server", "https://data.example/base/"} << "http://other.example"
        << "https://data.example/base" << false;
    QTest::newRow("argument with =") << QStringList{"campovista", "--server=http://10.0.0.5"} << "" << "http://10.0.0.5"
                                     << false;
    QTest::newRow("other scheme") << QStringList{"campovista", "--server", "ftp://data.example"} << "" << "" << true;
    QTest::newRow("no host") << QStringList{"campovista", "--server", "http://"} << "" << "" << true;
    QTest::newRow("not a URL") << QStringList{"campovista", "--server", "data.example"} << "" << "" << true;
    QTest::newRow("bad environment") << QStringList{"campovista"} << "localhost:8470" << "" << true;
    QTest::newRow("missing value") << QStringList{"campovista", "--server"} << "" << "" << true;
    QTest::newRow("empty value") << QStringList{"campovista", "--server="} << "http://zok.example" << "" << true;
    QTest::newRow("a query swallowing the paths") << QStringList{"campovista", "--server", "http://h.example/?q=1"}
                                                  << "" << "" << true;
    QTest::newRow("a fragment") << QStringList{"campovista", "--server", "http://h.example/#top"} << "" << "" << true;
}

void TestServerChoice::choice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, url);
    QFETCH(bool, refused);
    const diruz::ServerChoice choice = ChooseServer(arguments, environment);
    QCOMPARE(choice.url, url);
    QCOMPARE(!choice.error.isEmpty(), refused);
    QVERIFY(!choice.error.contains(u'\n'));
}

void TestServerChoice::programRefusesABadServer()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(CAMPOVISTA), {QStringLiteral("--server"), QStringLiteral("ftp://data.example")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 2);
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QVERIFY(lines.last().startsWith("campovista: the server must be an http:// or https:// URL"));
}

QTEST_GUILESS_MAIN(TestServerChoice)
#include "tst_serverchoice.moc"
