#include "diruz/connectionstate.h"
#include "diruz/transfer.h"
#include "shell/environment.h"
#include "support/loopbackserver.h"
#include "support/recorders.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace diruz;
using namespace std::chrono_literals;

class TestTransfer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void successRaisesStatesAndDecodesWindows1252();
    void httpErrorStatusReturnsTheAnswer_data();
    void httpErrorStatusReturnsTheAnswer();
    void failures_data();
    void failures();
    void serverDownLogsAndDropsTheLink();
    void lostHostShowsTheConnectionBox();
    void binaryJunkIsReturnedAsText();
    void fetchGivesBytesWithoutStates();
    void endingTheProgramStopsTheWait();

private:
    QString get(const QString &url);

    LoopbackServer m_server;
    Transfer m_inet;
    QList<int> m_states;
    shell::Form1Vars m_form;
    RecordingLog m_log;
};

static const std::string Junk = [] {
    std::string s;
    for (int i = 0; i < 100000; ++i)
        s += char((i * 7919) & 0xFF);
    return s;
}();

void TestTransfer::initTestCase()
{
    using namespace httplib;
    Server &s = m_server.server;
    s.Get("/text", [](const Request &, Response &res) { res.set_content("caff\xe8 \x80 5", "text/plain"); });
    s.Get("/missing", [](const Request &, Response &res) {
        res.status = 404;
        res.set_content("<html><body>Not Found</body></html>", "text/html");
    });
    s.Get("/broken", [](const Request &, Response &res) {
        res.status = 500;
        res.set_content("<html>Internal Server Error</html>", "text/html");
    });
    s.Get("/junk", [](const Request &, Response &res) { res.set_content(Junk, "application/octet-stream"); });
    s.Get("/slow", [this](const Request &, Response &res) {
        m_server.sleepUnlessStopping(2000ms);
        res.set_content("late", "text/plain");
    });
    s.Get("/trickle", [this](const Request &, Response &res) {
        res.set_chunked_content_provider("text/plain", [this](size_t, DataSink &sink) {
            m_server.sleepUnlessStopping(20ms);
            return !m_server.stopping && sink.write("x", 1);
        });
    });
    s.Get("/reset", [](const Request &, Response &res) {
        res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, DataSink &sink) {
            if (offset > 0)
                return false; // gives up half-way: the connection is cut
            sink.write(std::string(500, 'a').data(), 500);
            return true;
        });
    });
    const size_t big = 40u << 20;
    const std::string chunk(64 << 10, 'z');
    s.Get("/big", [big, chunk](const Request &, Response &res) {
        res.set_content_provider(big, "text/plain", [chunk](size_t, size_t length, DataSink &sink) {
            return sink.write(chunk.data(), std::min(length, chunk.size()));
        });
    });
    s.Get("/bigchunked", [big, chunk](const Request &, Response &res) {
        res.set_chunked_content_provider("text/plain", [big, chunk](size_t offset, DataSink &sink) {
            if (offset >= big) {
                sink.done();
                return true;
            }
            return sink.write(chunk.data(), chunk.size());
        });
    });
    m_server.start();
    connect(&m_inet, &Transfer::StateChanged, this, [this](int state) {
        m_states << state;
        Inet1_StateChanged(state, m_form, m_log);
    });
}

void TestTransfer::cleanupTestCase()
{
    m_server.stop();
}

void TestTransfer::init()
{
    m_states.clear();
    m_log.lines.clear();
    m_form.bConnesso = 0;
    m_inet.setTimeout(Transfer::DefaultTimeout);
    shell::resetProgramEnding();
}

QString TestTransfer::get(const QString &url)
{
    return m_inet.OpenURL(url);
}

void TestTransfer::successRaisesStatesAndDecodesWindows1252()
{
    QCOMPARE(get(m_server.url("/text")), QString::fromUtf8("caffè € 5"));
    QCOMPARE(m_states, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 12}));
    QCOMPARE(m_form.bConnesso, int16_t(-1));
    QCOMPARE(m_log.lines, (QStringList{"Cerca l'indirizzo IP del server Diruz ZOK", "Validita' dell'indirizzo IP verificata",
                                       "Connessione in corso al server Diruz ZOK"}));
}

void TestTransfer::httpErrorStatusReturnsTheAnswer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::newRow("404") << "/missing" << "<html><body>Not Found</body></html>";
    QTest::newRow("500") << "/broken" << "<html>Internal Server Error</html>";
}

void TestTransfer::httpErrorStatusReturnsTheAnswer()
{
    QFETCH(QString, path);
    QFETCH(QString, body);
    QCOMPARE(get(m_server.url(path.toUtf8().constData())), body);
    QCOMPARE(m_states.last(), 12);
    QCOMPARE(m_form.bConnesso, int16_t(-1));
}

void TestTransfer::failures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("state");
    QTest::newRow("closed port") << "http://127.0.0.1:1/x" << 60000 << int(Error);
    QTest::newRow("slower than the time-out") << "/slow" << 300 << int(Disconnected);
    QTest::newRow("trickles forever") << "/trickle" << 400 << int(Disconnected);
    QTest::newRow("reset in the body") << "/reset" << 60000 << int(Error);
    QTest::newRow("40 MiB declared") << "/big" << 60000 << int(Error);
    QTest::newRow("40 MiB chunked") << "/bigchunked" << 60000 << int(Error);
    QTest::newRow("host not found") << "http://no-such-host.invalid/x" << 3000 << int(Disconnected);
    QTest::newRow("not a URL") << "::" << 60000 << int(Disconnected);
}

void TestTransfer::failures()
{
    QFETCH(QString, url);
    QFETCH(int, timeoutMs);
    QFETCH(int, state);
    MessageRecorder boxes;
    m_inet.setTimeout(std::chrono::milliseconds(timeoutMs));
    const QString target = url.startsWith(u'/') ? m_server.url(url.toUtf8().constData()) : url;
    QElapsedTimer clock;
    clock.start();
    const QString got = get(target);
    QVERIFY2(got.isEmpty(), qPrintable(QString::number(got.size())));
    QVERIFY(clock.elapsed() < timeoutMs + 5000);
    QCOMPARE(m_states.first(), 1);
    QCOMPARE(m_states.last(), state);
    QVERIFY(!m_states.contains(12));
    QCOMPARE(m_form.bConnesso, int16_t(0));
}

void TestTransfer::serverDownLogsAndDropsTheLink()
{
    MessageRecorder boxes;
    get("http://127.0.0.1:1/");
    QCOMPARE(m_log.lines.first(), QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"));
    QCOMPARE(m_log.lines.last(), QStringLiteral("Server cloud ZOK disconnesso"));
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(m_form.bConnesso, int16_t(0));
}

void TestTransfer::lostHostShowsTheConnectionBox()
{
    MessageRecorder boxes;
    m_inet.setTimeout(300ms);
    get(m_server.url("/slow"));
    const QString text = QStringLiteral("Server cloud ZOK disconnesso o impossibile effettuare una connessione");
    QCOMPARE(m_log.lines.last(), text);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, text);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("Errore di connessione"));
    QCOMPARE(boxes.boxes[0].icon, shell::MsgIcon::Critical);
}

void TestTransfer::binaryJunkIsReturnedAsText()
{
    const QString text = get(m_server.url("/junk"));
    QCOMPARE(text.size(), qsizetype(Junk.size()));
    QCOMPARE(text.at(0), QChar(u'\0'));
    QCOMPARE(m_form.bConnesso, int16_t(-1));
}

void TestTransfer::fetchGivesBytesWithoutStates()
{
    const std::optional<QByteArray> bytes = m_inet.Fetch(m_server.url("/junk"));
    QVERIFY(bytes.has_value());
    QCOMPARE(bytes->toStdString(), Junk);
    QVERIFY(!m_inet.Fetch("http://127.0.0.1:1/").has_value());
    QVERIFY(m_states.isEmpty());
}

void TestTransfer::endingTheProgramStopsTheWait()
{
    auto previous = shell::setProgramEnder([] {});
    QTimer::singleShot(100, [] { shell::EndProgram(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(get(m_server.url("/trickle")), QString());
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(!m_states.contains(12));
    // Once ending, no request goes out at all.
    m_states.clear();
    QCOMPARE(get(m_server.url("/text")), QString());
    QVERIFY(m_states.isEmpty());
    shell::setProgramEnder(previous);
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
