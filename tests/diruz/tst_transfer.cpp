/*
 * Drives Transfer, the HTTP client, against local servers built to misbehave. These are a
 * server-library one with a route per case, a second one on another port for redirects, raw-socket
 * floods and CuttingServer replies that are cut short. Every StateChanged is recorded in m_states
 * and also passed to Inet1_StateChanged, which sets m_bConnesso and writes m_log. A test can
 * therefore check the state sequence, the link flag and the log together. init gives each test a
 * fresh ProgramFixture for message boxes and resets the time-out, states and flag. A failed
 * request must return an empty string and leave a reason in lastFailure().
 */
#include "diruz/connectionstate.h"
#include "diruz/transfer.h"
#include "support/cuttingserver.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace diruz;
using namespace std::chrono_literals;

namespace {

// A server that answers its first client with `opening` and then `repeated`
// for as long as it runs: what no HTTP server library will send.
class FloodServer {
public:
    // LoopbackListener writes the port it bound into m_port; serving starts on its own thread at
    // once.
    FloodServer(QByteArray opening, QByteArray repeated)
        : m_opening(std::move(opening)), m_repeated(std::move(repeated)), m_listener(LoopbackListener(m_port, 1))
    {
        m_thread = std::thread([this] { serve(); });
    }

    ~FloodServer()
    {
        m_stopping = true;
        // Wakes the thread whether it waits for a client or in a send.
        ::shutdown(m_listener, SHUT_RDWR);
        // Read once into a local, since serve() may set it back to -1 meanwhile.
        if (const int client = m_client; client >= 0)
            ::shutdown(client, SHUT_RDWR);
        // Once joined, the serving thread no longer uses the listener, so it is closed last.
        m_thread.join();
        ::close(m_listener);
    }

    // The path is never looked at: serve() reads one block of the request and answers the same way
    // whatever it asked.
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/record").arg(m_port); }

private:
    void serve()
    {
        // Only the first client is served; the destructor's shutdown makes this accept fail when
        // no client came.
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        m_client = client;
        char request[4096];
        ::recv(client, request, sizeof request, 0);
        // MSG_NOSIGNAL keeps a vanished client from raising SIGPIPE; an empty opening sends zero
        // bytes, which still counts as open.
        bool open = ::send(client, m_opening.constData(), size_t(m_opening.size()), MSG_NOSIGNAL) >= 0;
        while (open && !m_stopping)
            open = ::send(client, m_repeated.constData(), size_t(m_repeated.size()), MSG_NOSIGNAL) > 0;
        m_client = -1;
        ::close(client);
    }

    QByteArray m_opening;
    QByteArray m_repeated;
    int m_port = 0; // before the listener, which sets it
    int m_listener = -1;
    // Shared with the destructor, so it can wake a send blocked on the serving thread.
    std::atomic<int> m_client{-1};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace

class TestTransfer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void successRaisesStatesAndDecodesWindows1252();
    void httpErrorStatusReturnsTheAnswer_data();
    void httpErrorStatusReturnsTheAnswer();
    void failures_data();
    void failures();
    void serverDownLogsAndDropsTheLink();
    void lostHostShowsTheConnectionBox();
    void brokenEncodingEndsAtOnce();
    void anotherServerDropsTheKeptConnection();
    void aRequestElsewhereEndsTheOneWaiting();
    void binaryJunkIsReturnedAsText();
    void fetchGivesBytesWithoutStates();
    void endingTheProgramStopsTheWait();
    void endlessHeadersEndWithinTheTimeOut_data();
    void endlessHeadersEndWithinTheTimeOut();
    void cutShortIsAFailure_data();
    void cutShortIsAFailure();
    void compressedReplyWithItsLengthIsWhole();
    void redirectsStayOnTheServer();

private:
    QString get(const QString &url);

    LoopbackServer m_server;
    LoopbackServer m_elsewhere; // another port of this host
    // Counts requests that reached m_elsewhere; the redirect test needs it to stay 0.
    std::atomic<int> m_elsewhereAsked{0};
    Transfer m_inet;
    QList<int> m_states;
    // Set by Inet1_StateChanged: -1 after a whole reply and 0 after a failure, as the tests below
    // expect.
    int16_t m_bConnesso = 0;
    RecordingLog m_log;
    std::unique_ptr<ProgramFixture> m_program;
};

// gzip of `plain`, whole.
static QByteArray gzipped(const QByteArray &plain)
{
    z_stream stream{};
    // 15 + 16 window bits make zlib write a gzip header and trailer instead of a zlib stream.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound plus slack leaves room for the whole output, so a single Z_FINISH call
    // completes the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(plain.size()))) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// "whole\n" 1000 times, as gzip: Content-Length then counts the bytes on the wire.
static const QByteArray Plain = QByteArray("whole\n").repeated(1000);
// 16 MiB of one letter: a thousand times smaller compressed, within what a reply may be.
static const QByteArray Spread(16 << 20, 'a');

// 100000 fixed bytes; i = 0 makes the first one a NUL, which binaryJunkIsReturnedAsText checks
// survives.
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
    // Its bytes above 0x7F are compared with their Windows-1252 characters in the success test.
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
        // Answers after 2 s unless the server stops first, longer than the short time-outs the
        // tests set.
        m_server.sleepUnlessStopping(2000ms);
        res.set_content("late", "text/plain");
    });
    s.Get("/trickle", [this](const Request &, Response &res) {
        // One byte every 20 ms while the server runs: data keeps coming, so only a time-out on the
        // whole transfer ends it.
        res.set_chunked_content_provider("text/plain", [this](size_t, DataSink &sink) {
            m_server.sleepUnlessStopping(20ms);
            return !m_server.stopping && sink.write("x", 1);
        });
    });
    s.Get("/reset", [](const Request &, Response &res) {
        // Declares 1000 bytes, sends 500 on the first call and fails the next, so the body ends
        // short of its length.
        res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, DataSink &sink) {
            if (offset > 0)
                return false; // gives up half-way: the connection is cut
            sink.write(std::string(500, 'a').data(), 500);
            return true;
        });
    });
    // 40 MiB: more than a reply may be, unlike the 16 MiB of Spread.
    const size_t big = 40u << 20;
    // Noise, served as binary: nothing on the way compresses it, so the
    // reply reaches the client at full size.
    std::string noise(64 << 10, '\0');
    // A fixed seed gives the same noise on every run.
    std::mt19937 rng(3);
    for (char &c : noise)
        c = char(rng());
    s.Get("/big", [big, noise](const Request &, Response &res) {
        res.set_content_provider(big, "application/octet-stream", [noise](size_t, size_t length, DataSink &sink) {
            // Each call writes at most one noise block, so the 40 MiB go out as repeated 64 KiB
            // blocks.
            return sink.write(noise.data(), std::min(length, noise.size()));
        });
    });
    s.Get("/endless", [this, noise](const Request &, Response &res) {
        res.set_chunked_content_provider("application/octet-stream", [this, noise](size_t, DataSink &sink) {
            // No length and no end: only a size limit or the time-out stops the client.
            return !m_server.stopping && sink.write(noise.data(), noise.size());
        });
    });
    // A gzip stream of zeros that never ends, flushed every MiB: the client
    // gives up decoding it long before any time-out.
    s.Get("/gzipbomb", [this](const Request &, Response &res) {
        res.set_header("Content-Encoding", "gzip");
        // Shared by the provider and the release callback, so the stream lives as long as the
        // reply and is freed once.
        auto stream = std::make_shared<z_stream>();
        deflateInit2(stream.get(), 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        res.set_chunked_content_provider(
            "application/octet-stream",
            [this, stream](size_t, DataSink &sink) {
                static const std::string zeros(1 << 20, '\0');
                std::string out(1 << 16, '\0');
                stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
                stream->avail_in = uInt(zeros.size());
                // Drains the compressor for the 1 MiB just given; a full output buffer means more
                // may be waiting, so it loops until a call leaves room.
                do {
                    stream->next_out = reinterpret_cast<Bytef *>(out.data());
                    stream->avail_out = uInt(out.size());
                    deflate(stream.get(), Z_SYNC_FLUSH);
                    if (!sink.write(out.data(), out.size() - stream->avail_out))
                        return false;
                } while (stream->avail_out == 0);
                return !m_server.stopping;
            },
            [stream](bool) { deflateEnd(stream.get()); });
    });
    s.Get("/compressed", [](const Request &, Response &res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipped(Plain).toStdString(), "application/octet-stream");
    });
    s.Get("/spread", [](const Request &, Response &res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipped(Spread).toStdString(), "application/octet-stream");
    });
    s.Get("/here", [](const Request &, Response &res) { res.set_redirect("/text"); });
    // Three hops on the server, one of them from the root of its address.
    s.Get("/far", [this](const Request &, Response &res) { res.set_redirect(m_server.url("/farther").toStdString(), 301); });
    // "here" has no slash, so it resolves against /farther to /here, which sends on to /text: far,
    // farther, here, text.
    s.Get("/farther", [](const Request &, Response &res) { res.set_redirect("here", 307); });
    s.Get("/secure", [this](const Request &, Response &res) {
        // Same host and port; only the scheme changes to https.
        res.set_redirect(QStringLiteral("https://127.0.0.1:%1/text").arg(m_server.port).toStdString());
    });
    s.Get("/away", [this](const Request &, Response &res) {
        res.set_redirect(m_elsewhere.url("/text").toStdString());
    });
    m_elsewhere.server.Get("/text", [this](const Request &, Response &res) {
        ++m_elsewhereAsked;
        res.set_content("elsewhere", "text/plain");
    });
    m_elsewhere.start();
    m_server.start();
    // Connected once, to the one Transfer all tests share.
    connect(&m_inet, &Transfer::StateChanged, this, [this](int state) {
        m_states << state;
        Inet1_StateChanged(state, m_bConnesso, m_log);
    });
}

void TestTransfer::cleanupTestCase()
{
    m_server.stop();
    m_elsewhere.stop();
}

void TestTransfer::init()
{
    m_program = std::make_unique<ProgramFixture>();
    // Lets each box record how many log lines came before it.
    m_program->logLines = [this] { return int(m_log.lines.size()); };
    m_states.clear();
    m_log.lines.clear();
    m_bConnesso = 0;
    // A test that shortens the time-out would otherwise leave it short for the next one.
    m_inet.setTimeout(Transfer::DefaultTimeout);
}

void TestTransfer::cleanup()
{
    m_program.reset();
}

QString TestTransfer::get(const QString &url)
{
    return m_inet.OpenURL(url);
}

void TestTransfer::successRaisesStatesAndDecodesWindows1252()
{
    QCOMPARE(get(m_server.url("/text")), QString::fromUtf8("caffè € 5"));
    // A successful request raises states 1 to 8 in order and ends on 12.
    QCOMPARE(m_states, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 12}));
    QCOMPARE(m_bConnesso, int16_t(-1));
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
    // An HTTP error status is still a whole reply: its body comes back, the sequence ends on 12
    // and the link stays up.
    QCOMPARE(get(m_server.url(path.toUtf8().constData())), body);
    QVERIFY(!m_states.isEmpty());
    QCOMPARE(m_states.last(), 12);
    QCOMPARE(m_bConnesso, int16_t(-1));
}

void TestTransfer::failures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("state");
    // Each row gives the request's time-out and the state the sequence must end on: a closed port
    // or a cut, oversized or endless body ends on Error, a time-out, unknown host or malformed
    // address on Disconnected.
    QTest::newRow("closed port") << "http://127.0.0.1:1/x" << 60000 << int(Error);
    QTest::newRow("slower than the time-out") << "/slow" << 300 << int(Disconnected);
    QTest::newRow("trickles forever") << "/trickle" << 400 << int(Disconnected);
    QTest::newRow("reset in the body") << "/reset" << 60000 << int(Error);
    QTest::newRow("40 MiB declared") << "/big" << 60000 << int(Error);
    QTest::newRow("endless stream") << "/endless" << 30000 << int(Error);
    QTest::newRow("host not found") << "http://no-such-host.invalid/x" << 3000 << int(Disconnected);
    QTest::newRow("not a URL") << "::" << 60000 << int(Disconnected);
}

void TestTransfer::failures()
{
    QFETCH(QString, url);
    QFETCH(int, timeoutMs);
    QFETCH(int, state);
    m_inet.setTimeout(std::chrono::milliseconds(timeoutMs));
    // A path starting with a slash is a route of m_server; anything else is used as it stands.
    const QString target = url.startsWith(u'/') ? m_server.url(url.toUtf8().constData()) : url;
    // A transfer that outlives its time-out is stopped here, so that the
    // test fails at once instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { desktop::EndProgram(); });
    // Fires a little after the row's time-out, capped at 20 s, so the 60000 ms rows get 20 s.
    watchdog.start(std::min(timeoutMs + 3000, 20000));
    QElapsedTimer clock;
    clock.start();
    const QString got = get(target);
    QVERIFY2(!desktop::ProgramEnding(), "the transfer outlived its time-out");
    QVERIFY2(got.isEmpty(), qPrintable(QString::number(got.size())));
    // Up to 5 s beyond the time-out allows for setup and teardown.
    QVERIFY(clock.elapsed() < timeoutMs + 5000);
    QVERIFY(!m_states.isEmpty());
    // Even a failure first raises state 1, never reaches 12 and leaves the link flag at 0.
    QCOMPARE(m_states.first(), 1);
    QCOMPARE(m_states.last(), state);
    QVERIFY(!m_states.contains(12));
    QCOMPARE(m_bConnesso, int16_t(0));
}

void TestTransfer::serverDownLogsAndDropsTheLink()
{
    get("http://127.0.0.1:1/");
    QVERIFY(m_log.lines.size() >= 2);
    QCOMPARE(m_log.lines.first(), QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"));
    QCOMPARE(m_log.lines.last(), QStringLiteral("Server cloud ZOK disconnesso"));
    // A refused connection is only logged; a time-out also shows a box, as the next test checks.
    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(m_bConnesso, int16_t(0));
}

void TestTransfer::lostHostShowsTheConnectionBox()
{
    // Shorter than the 2 s /slow takes, so the request times out.
    m_inet.setTimeout(300ms);
    get(m_server.url("/slow"));
    const QString text = QStringLiteral("Server cloud ZOK disconnesso o impossibile effettuare una connessione");
    QVERIFY(!m_log.lines.isEmpty());
    QCOMPARE(m_log.lines.last(), text);
    const QList<ShownBox> &boxes = m_program->boxes;
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].title, QStringLiteral("Errore di connessione"));
    QCOMPARE(boxes[0].icon, desktop::MsgIcon::Critical);
    // The line is in the log before the box appears.
    QCOMPARE(boxes[0].logLinesBefore, int(m_log.lines.size()));
}

void TestTransfer::brokenEncodingEndsAtOnce()
{
    m_inet.setTimeout(15s);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(get(m_server.url("/gzipbomb")), QString());
    // Well under the 15 s time-out: the decoder's own limit ends the transfer.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    // A reason with its words, never a bare "Decompression failed:".
    QVERIFY2(!m_inet.lastFailure().endsWith(u':'), qPrintable(m_inet.lastFailure()));
    QVERIFY(!m_states.isEmpty());
    QCOMPARE(m_states.last(), int(Error));
    QCOMPARE(m_bConnesso, int16_t(0));
}

void TestTransfer::anotherServerDropsTheKeptConnection()
{
    QCOMPARE(get(m_server.url("/text")), QString::fromUtf8("caffè € 5"));
    // After the reply one client connection stays open, kept for the next request.
    QCOMPARE(m_server.connectionsFromClients(), 1);
    // As the transfer control does: a request elsewhere drops the kept connection.
    get("http://127.0.0.1:1/");
    // Well before the server would close an idle connection on its own (5 s).
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionsFromClients(), 0, 2000);
}

void TestTransfer::aRequestElsewhereEndsTheOneWaiting()
{
    // As when "Chiudi la connessione" is pressed while the month is being fetched.
    m_inet.setTimeout(5s);
    // Fires while the get() below is waiting, so OpenURL must run the event loop as it waits; that
    // nested request is what ends the first.
    QTimer::singleShot(200, this, [this] { get("http://127.0.0.1:1/"); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(get(m_server.url("/slow")), QString());
    // Far below both the 5 s time-out and the 2 s /slow takes.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_states.isEmpty());
    QCOMPARE(m_states.last(), int(Error));
    QCOMPARE(m_bConnesso, int16_t(0));
    // The next request goes through as usual.
    QCOMPARE(get(m_server.url("/text")), QString::fromUtf8("caffè € 5"));
}

void TestTransfer::binaryJunkIsReturnedAsText()
{
    const QString text = get(m_server.url("/junk"));
    // One character for each byte, NUL included: nothing is cut at a zero or dropped as
    // undecodable.
    QCOMPARE(text.size(), qsizetype(Junk.size()));
    QCOMPARE(text.at(0), QChar(u'\0'));
    QCOMPARE(m_bConnesso, int16_t(-1));
}

void TestTransfer::fetchGivesBytesWithoutStates()
{
    // Fetch returns the bytes as received, or nullopt on failure, and raises no state at all.
    const std::optional<QByteArray> bytes = m_inet.Fetch(m_server.url("/junk"));
    QVERIFY(bytes.has_value());
    QCOMPARE(bytes->toStdString(), Junk);
    QVERIFY(!m_inet.Fetch("http://127.0.0.1:1/").has_value());
    QVERIFY(m_states.isEmpty());
}

void TestTransfer::endingTheProgramStopsTheWait()
{
    // Ends the program 100 ms into a reply that would otherwise trickle on until the time-out.
    QTimer::singleShot(100, [] { desktop::EndProgram(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(get(m_server.url("/trickle")), QString());
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(!m_states.contains(12));
    // Once ending, no request goes out at all.
    m_states.clear();
    // While the program is ending, OpenURL returns empty before raising any state.
    QCOMPARE(get(m_server.url("/text")), QString());
    QVERIFY(m_states.isEmpty());
}

void TestTransfer::endlessHeadersEndWithinTheTimeOut_data()
{
    QTest::addColumn<QByteArray>("opening");
    QTest::addColumn<QByteArray>("repeated");
    // Three ways to keep the headers from ever ending: endless header lines, one header that never
    // ends, and interim 100 replies with no final one.
    QTest::newRow("header lines") << QByteArray("HTTP/1.1 200 OK\r\n")
                                  << QByteArray("X-Line: " + QByteArray(100, 'a') + "\r\n").repeated(200);
    QTest::newRow("one endless header") << QByteArray("HTTP/1.1 200 OK\r\nX-Big: ") << QByteArray(64 << 10, 'a');
    QTest::newRow("100 Continue") << QByteArray() << QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(1000);
}

void TestTransfer::endlessHeadersEndWithinTheTimeOut()
{
    QFETCH(QByteArray, opening);
    QFETCH(QByteArray, repeated);
    // Serves the first client only and runs until destroyed at the end of this test.
    FloodServer flood(opening, repeated);
    QElapsedTimer clock;
    clock.start();
    {
        // As zok-report uses it: a transfer of its own, gone after the request.
        Transfer inet;
        inet.setTimeout(1s);
        QCOMPARE(inet.OpenURL(flood.url()), QString());
        // The reason names the time-out in whole seconds.
        QCOMPARE(inet.lastFailure(), QStringLiteral("no whole reply within 1 s"));
        // As the window goes on: the next request, elsewhere, is served at once.
        QCOMPARE(inet.OpenURL(m_server.url("/text")), QString::fromUtf8("caffè € 5"));
    }
    // Qt's network thread, held by the server, would keep the teardown 5 s.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void TestTransfer::cutShortIsAFailure_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("failure"); // empty: any reason, as Qt sometimes names the fault itself
    const auto head = [](const QByteArray &fields) { return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + fields + "\r\n"; };
    // Announces 167356 bytes but sends 80000 before the cut.
    const QByteArray half = head("Content-Length: 167356\r\n") + QByteArray(80000, 'a');
    QTest::newRow("closed part-way") << half << false << "";
    QTest::newRow("reset part-way") << half << true << "";
    // 200000 letters compressed; the rows below announce this length exactly.
    const QByteArray packed = gzipped(Spread.left(200000));
    QTest::newRow("compressed, closed part-way")
        << head("Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size()) + "\r\n")
               + packed.left(packed.size() / 2)
        << false << "";
    // Drops the last 8 bytes, the gzip trailer, and announces the shorter length: every announced
    // byte arrives, but the stream never ends.
    const QByteArray stub = packed.left(packed.size() - 8);
    QTest::newRow("compressed stream without its end")
        << head("Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(stub.size()) + "\r\n") + stub
        << false << "the compressed reply ends before its stream does";
    // Two different lengths with 20 bytes sent, so either reading could look whole.
    QTest::newRow("two lengths") << head("Content-Length: 10\r\nContent-Length: 20\r\n") + QByteArray(20, 'a') << false
                                 << "the reply announces no single length";
    QTest::newRow("a length beside chunks")
        << head("Content-Length: 10\r\nTransfer-Encoding: chunked\r\n") + "a\r\n0123456789\r\n0\r\n\r\n" << false
        << "the reply announces a length and chunks both";
    // A partial-content reply is refused even though it is complete in itself.
    QTest::newRow("part of the file")
        << QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-9/100\r\nContent-Length: 10\r\n\r\n0123456789")
        << false << "the server sent a part of the file (HTTP 206)";
    // br was not asked for, so the reply is refused and the encoding named.
    QTest::newRow("an encoding not asked for") << head("Content-Encoding: br\r\nContent-Length: 4\r\n") + "abcd" << false
                                               << "an encoding not asked for: br";
}

void TestTransfer::cutShortIsAFailure()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, reset);
    QFETCH(QString, failure);
    CuttingServer server(reply, reset);
    // Qt reports such a reply as whole now and then only: many tries.
    for (int run = 0; run < 40; ++run) {
        m_states.clear();
        // Every try must fail, end on Error, never reach 12 and leave a reason; where the row
        // gives one, it must match exactly.
        QCOMPARE(get(server.url()), QString());
        QVERIFY(!m_states.isEmpty());
        QCOMPARE(m_states.last(), int(Error));
        QVERIFY(!m_states.contains(12));
        QVERIFY(!m_inet.lastFailure().isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(m_inet.lastFailure(), failure);
    }
}

void TestTransfer::compressedReplyWithItsLengthIsWhole()
{
    // The gzip body is decoded, and since Plain is ASCII it equals its Latin-1 reading.
    QCOMPARE(get(m_server.url("/compressed")), QString::fromLatin1(Plain));
    QCOMPARE(m_states.last(), 12);
    // Far above the expansion Qt allows of its own accord, well within a reply's size.
    const std::optional<QByteArray> spread = m_inet.Fetch(m_server.url("/spread"));
    QVERIFY2(spread.has_value(), qPrintable(m_inet.lastFailure()));
    QCOMPARE(*spread, Spread);
}

void TestTransfer::redirectsStayOnTheServer()
{
    // A redirect on the same server is followed: one hop here, three for /far.
    QCOMPARE(get(m_server.url("/here")), QString::fromUtf8("caffè € 5"));
    QCOMPARE(m_states.last(), 12);
    QCOMPARE(get(m_server.url("/far")), QString::fromUtf8("caffè € 5"));
    QCOMPARE(m_states.last(), 12);
    // Up to https on the same host is followed (and fails here, where no TLS is spoken).
    QCOMPARE(get(m_server.url("/secure")), QString());
    // This failure comes from the https connection itself, not from a refused redirect.
    QVERIFY2(!m_inet.lastFailure().startsWith(u"redirected"), qPrintable(m_inet.lastFailure()));
    m_states.clear();
    // Another port of the same host counts as another server: the redirect is refused before any
    // request goes there, so m_elsewhereAsked stays 0.
    QCOMPARE(get(m_server.url("/away")), QString());
    QCOMPARE(m_states.last(), int(Error));
    QCOMPARE(m_inet.lastFailure(), QStringLiteral("redirected to another server: ") + m_elsewhere.url("/text"));
    QCOMPARE(m_elsewhereAsked.load(), 0);
}

QTEST_GUILESS_MAIN(TestTransfer)
#include "tst_transfer.moc"
