// Left open all day: 200 openings and closings and 200 record loads against
// the demo server, with a faulty server's resets, slow replies, 404s, junk and
// broken compressed streams in between. Nothing crashes or hangs, and the
// heap after the last round is within 10 % of after the tenth.

#include "app/forms.h"
#include "demoserver.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"

#include <QTest>
#include <malloc.h>

using namespace windows;
using namespace std::chrono_literals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool HeapMeasured = false; // the sanitizer keeps freed memory aside
#else
constexpr bool HeapMeasured = true;
#endif

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

const QDateTime Now(QDate(2026, 3, 20), QTime(12, 0));

// Every request gets the fault of the round.
struct FaultyServer {
    enum Fault { Reset, Slow, NotFound, Junk, BrokenGzip, Faults };
    std::atomic<int> fault{Reset};
    LoopbackServer server;

    void start()
    {
        server.server.Get(".*", [this](const httplib::Request &, httplib::Response &res) {
            switch (fault.load()) {
            case Reset: // cut off in the middle of the reply
                res.set_content_provider(100000, "application/octet-stream",
                                         [](size_t offset, size_t, httplib::DataSink &sink) {
                                             return offset == 0 && sink.write("<!->>>><!-2.3", 13);
                                         });
                break;
            case Slow:
                server.sleepUnlessStopping(1200ms);
                res.set_content("<!->>>><!-2.34->", "application/octet-stream");
                break;
            case NotFound:
                res.status = 404;
                res.set_content("<html>Not Found</html>", "text/html");
                break;
            case Junk: {
                std::string junk(5000, '\0');
                for (size_t i = 0; i < junk.size(); ++i)
                    junk[i] = char((i * 7919) % 251);
                res.set_content(junk, "application/octet-stream");
                break;
            }
            default:
                res.set_header("Content-Encoding", "gzip");
                // A gzip header, then no deflate stream at all.
                res.set_content(std::string("\x1f\x8b\x08", 3) + std::string(1, '\0')
                                    + "junk that is no deflate stream",
                                "application/octet-stream");
                break;
            }
        });
        server.start();
    }
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void openCloseAndLoadAllDay();
};

void TestSoak::openCloseAndLoadAllDay()
{
    ProgramFixture program(forms::destroyAll, Now.date());
    demo::TreeOptions options;
    options.now = Now;
    demo::DemoServer demoServer(demo::BuildTree(options));
    const QString demoUrl = QStringLiteral("http://127.0.0.1:%1").arg(demoServer.start(0));
    FaultyServer faulty;
    faulty.start();
    struct ClosedFirst {
        ~ClosedFirst() { forms::destroyAll(); }
    } closedFirst;

    Form1 &f = forms::mainWindow();
    f.show();
    f.Inet1.setTimeout(800ms);
    // The slideshow shows a picture in each of its two places from the start,
    // so the pictures it holds are there before the first measure.
    // Both windows are on show and painted, with their backing stores, before
    // the first measure too.
    diruz::setBaseUrl(demoUrl);
    f.Command1_Click();
    for (int slide = 0; slide < 6; ++slide)
        f.tmrImg_Timer();
    f.grd_Click(1);
    frm_Grf &g = forms::reportWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    f.repaint();
    g.repaint();
    f.Command2_MouseUp();
    size_t afterTenth = 0;
    QElapsedTimer roundTime;
    for (int round = 1; round <= 200; ++round) {
        roundTime.start();
        // A good opening, a record, and the connection closed again.
        diruz::setBaseUrl(demoUrl);
        f.Command1_Click();
        QCOMPARE(f.bConnesso, int16_t(-1));
        QVERIFY(f.grd->Rows() > 5);
        f.grd_Click(1 + round % 5);
        QCOMPARE(forms::reportWindow().iGrafico, report::ChartKind::Overview);

        // The same record row from a server at fault, then an opening there.
        faulty.fault = round % FaultyServer::Faults;
        diruz::setBaseUrl(faulty.server.url());
        f.iRigaSel = 0;
        f.grd_Click(1 + round % 5);
        f.Command2_MouseUp();
        QCOMPARE(f.bConnesso, int16_t(0));
        f.Command1_Click();
        f.Command2_MouseUp();

        // A round that takes this long hangs somewhere: every wait has its time-out.
        QVERIFY2(roundTime.elapsed() < 30000, qPrintable(QStringLiteral("round %1").arg(round)));
        // The status log grows by design: it is measured apart, so emptied here.
        f.lstDebug->clear();
        program.boxes.clear();
        if (round == 10)
            afterTenth = heapInUse();
    }
    if (HeapMeasured) {
        const size_t afterLast = heapInUse();
        qInfo("heap in use after round 10: %zu bytes, after round 200: %zu bytes", afterTenth, afterLast);
        QVERIFY2(afterLast <= afterTenth + afterTenth / 10, qPrintable(QString::number(afterLast)));
    }
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
