// The main window against real HTTP servers on loopback: opening and closing
// the connection, the record grid, the slideshow and month navigation.

#include "catalogue/stationdata.h"
#include "demoserver.h"
#include "diruz/connection.h"
#include "diruz/urls.h"
#include "shell/busypointer.h"
#include "shell/environment.h"
#include "shell/flexgrid.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/forms.h"
#include "shell/pause.h"
#include "shell/releasebutton.h"
#include "support/loopbackserver.h"
#include "support/recorders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace shell;
using namespace std::chrono_literals;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openingFillsGridAndStartsSlideshow();
    void monthNavigationWhileConnected();
    void monthChangeWithLinkDown();
    void serverDown();
    void linkLostAtStationFile12();
    void onlyTheMonthListHasPaths();
    void outdatedVersionWarnsForEveryReply();
    void closeButton();
    void requestsDoNotOverlap();
    void closingMidTransferEndsAtOnce();

private:
    Form1 &openWindow(const QString &baseUrl);
    int logCount(const QString &line) const;
    QStringList logLines() const;

    std::unique_ptr<demo::DemoServer> m_demo;
    QString m_demoUrl;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageRecorder> m_boxes;
    int m_ended = 0;
};

static const QDateTime Now(QDate(2026, 1, 15), QTime(12, 0));

// Starts one demo server shared by every test in this class; the per-test state is rebuilt in
// init.
void TestMainWindow::initTestCase()
{
    // Zero pauses, so the slideshow and the station-file loop run without waiting between steps.
    Pauses::picture = 0ms;
    Pauses::stationFile = 0ms;
    demo::TreeOptions options;
    options.now = Now;
    m_demo = std::make_unique<demo::DemoServer>(demo::BuildTree(options));
    // The value start returns is used as the port of the base URL that the tests open.
    m_demoUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_demo->start(0));
}

void TestMainWindow::init()
{
    // Windows left from the previous test are destroyed before the program-ending state is reset
    // and the new temporary app path is set.
    forms::destroyAll();
    resetProgramEnding();
    m_dir = std::make_unique<QTemporaryDir>();
    // The pictures downloaded on opening land under this directory, in "immagini", as
    // openingFillsGridAndStartsSlideshow checks.
    setAppPath(m_dir->path());
    // The window's clock and the demo tree both use Now, so the month the window asks for first is
    // the month the tree holds.
    setClock([] { return Now.date(); });
    m_ended = 0;
    // Ending the program only increments m_ended, so a test can count how often the window asked
    // to end it.
    setProgramEnder([this] { ++m_ended; });
    m_boxes = std::make_unique<MessageRecorder>();
}

void TestMainWindow::cleanup()
{
    forms::destroyAll();
    m_boxes.reset();
}

Form1 &TestMainWindow::openWindow(const QString &baseUrl)
{
    // The base URL is set before the main window is fetched and shown, so every request of that
    // window goes to baseUrl.
    diruz::setBaseUrl(baseUrl);
    Form1 &f = forms::mainWindow();
    f.show();
    return f;
}

QStringList TestMainWindow::logLines() const
{
    QStringList lines;
    const Form1 &f = forms::mainWindow();
    for (int i = 0; i < f.lstDebug->count(); ++i)
        lines << f.lstDebug->item(i)->text();
    return lines;
}

int TestMainWindow::logCount(const QString &line) const
{
    // Only whole log lines equal to line are counted, so a trailing blank in line matters.
    return int(logLines().count(line));
}

void TestMainWindow::openingFillsGridAndStartsSlideshow()
{
    Form1 &f = openWindow(m_demoUrl);
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join('|')));
    // bConnesso is -1 after a successful open and 0 after a failed one or after closing, as the
    // other tests check.
    QCOMPARE(f.bConnesso, int16_t(-1));
    QCOMPARE(MousePointer(), Default);
    // Ten stations in files 00..29, one more in the month list; NAPOLI and ROMA have two records.
    QCOMPARE(f.List1.ListCount(), 12);
    // One header row plus the twelve records that List1 holds.
    QCOMPARE(f.grd->Rows(), 13);
    const QStringList first = {"AOSTA", "2026", "01", "AO01-Cervino", ""};
    for (int c = 0; c < 5; ++c)
        QCOMPARE(f.grd->TextMatrix(1, c), first[c]);
    QCOMPARE(f.grd->TextMatrix(0, 0), QStringLiteral(" Stazione di radiomonitoring"));
    QCOMPARE(f.grd->TextMatrix(9, 3), QStringLiteral("RM01-Monte Mario"));

    const QStringList log = logLines();
    // Index 0 is the single line the log holds before any click, as monthChangeWithLinkDown and
    // closeButton show.
    QCOMPARE(log.at(1), QStringLiteral("Richiesta connessione al cloud ZOK in corso"));
    QCOMPARE(log.at(2), QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"));
    QVERIFY(log.contains(QStringLiteral("Richiesta dati Gennaio al cloud ZOK in corso ")));
    QVERIFY(log.contains(QStringLiteral("Dati della stazione codice 00S_ correttamente ricevuti")));
    QVERIFY(log.contains(QStringLiteral("Dati della stazione codice 26S_ correttamente ricevuti")));
    QVERIFY(!log.contains(QStringLiteral("Dati della stazione codice 02S_ correttamente ricevuti")));
    // The picture list is requested exactly once per opening.
    QVERIFY(log.filter("Lunghezza dei dati IMG correttamente ricevuti :  ").size() == 1);

    QCOMPARE(f.List2.size(), 5);
    QVERIFY(f.tmrImg.isActive());
    // Five pictures are both listed in List2 and written as files.
    QCOMPARE(QDir(m_dir->path() + "/immagini").entryList(QDir::Files).size(), 5);

    // First tick shows the second picture, IMG_2b.png, in Image2.
    const qint64 before = f.Image2->pixmap().cacheKey();
    const qint64 image1 = f.Image1->pixmap().cacheKey();
    // The timer slot is called directly, so the test does not wait for the slideshow interval.
    diruz::tmrImg_Timer(f);
    QVERIFY(f.Image2->pixmap().cacheKey() != before);
    QCOMPARE(f.Image1->pixmap().cacheKey(), image1);
    QCOMPARE(f.Image2->pixmap().size(), QSize(320, 240));

    // A second press does nothing.
    const int lines = f.lstDebug->count();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The log length is unchanged, which is how the test shows that the second press started no
    // new connection.
    QCOMPARE(f.lstDebug->count(), lines);
}

void TestMainWindow::monthNavigationWhileConnected()
{
    Form1 &f = openWindow(m_demoUrl);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Setting the selected row here lets the next step show that a month change resets it to 0.
    f.iRigaSel = 3;

    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));
    QCOMPARE(f.sAnno, QStringLiteral("2025"));
    QCOMPARE(f.iRigaSel, int16_t(0));
    QCOMPARE(f.grd->TextMatrix(1, 1), QStringLiteral("2025"));
    QCOMPARE(f.grd->TextMatrix(1, 2), QStringLiteral("12"));
    QCOMPARE(logCount("Richiesta dati Dicembre al cloud ZOK in corso "), 1);

    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    // A month the server does not hold gives one information box and leaves the label on the month
    // already shown.
    QCOMPARE(m_boxes->texts(), QStringList{"    I dati del mese Novembre  non sono accessibili.     "});
    QCOMPARE(m_boxes->boxes[0].icon, MsgIcon::Information);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));

    QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
    QCOMPARE(f.grd->TextMatrix(1, 1), QStringLiteral("2026"));
    QCOMPARE(f.grd->TextMatrix(1, 2), QStringLiteral("01"));

    const int lines = f.lstDebug->count();
    QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    // Going up from the current month sends no request and shows no box.
    QCOMPARE(f.lstDebug->count(), lines);
    QCOMPARE(m_boxes->boxes.size(), 1);

    // Keyboard activation does nothing.
    f.cmdDwn->setFocus();
    // Only mouse clicks change the month; a Space key press on the focused button leaves the label
    // as it is.
    QTest::keyClick(f.cmdDwn, Qt::Key_Space);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
}

void TestMainWindow::monthChangeWithLinkDown()
{
    Form1 &f = openWindow(m_demoUrl);
    // With the link down the label still moves to the previous month, but the grid stays empty and
    // only the box is shown.
    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));
    QCOMPARE(m_boxes->texts(), QStringList{"   Il cloud ZOK non è connesso . Aprire la connessione al cloud ZOK per "
                                           "visualizzare i dati disponibili      "});
    QCOMPARE(f.grd->TextMatrix(1, 0), QString());
    // The log still holds only its initial line: no request was attempted.
    QCOMPARE(f.lstDebug->count(), 1);
}

void TestMainWindow::serverDown()
{
    // Port 1 on loopback, where the test expects no listener, so the connection attempt fails.
    Form1 &f = openWindow(QStringLiteral("http://127.0.0.1:1"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    const QStringList log = logLines();
    QVERIFY(log.contains(QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK")));
    QCOMPARE(log.last(), QStringLiteral("Server cloud ZOK disconnesso"));
    QCOMPARE(m_boxes->texts(), QStringList{"    Errore irreversibile di connessione al cloud   "});
    QCOMPARE(m_boxes->boxes[0].icon, MsgIcon::Critical);
    QCOMPARE(m_boxes->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(f.bConnesso, int16_t(0));
    QCOMPARE(MousePointer(), Default);
    QVERIFY(!f.tmrImg.isActive());
}

// Declared after a local server: closes the window, and with it the
// connections the server would otherwise keep waiting on, before the server stops.
struct WindowsClosedFirst {
    ~WindowsClosedFirst() { forms::destroyAll(); }
};

// A small server for one month: `station(k)` answers station file k.
struct Answer {
    int status = 200;
    std::string body;
    bool cut = false; // the connection drops in the middle of the body
};

// Routes every GET by its path: the picture list, the month list (any path with "BK_file_lst_"),
// or a station file numbered by the two characters after "BK_file_".
struct MonthServer {
    std::string monthList;
    std::function<Answer(int)> station;
    std::chrono::milliseconds delay{0};
    LoopbackServer server;

    void start()
    {
        server.server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            // Every reply, whatever its path, waits for delay first; requestsDoNotOverlap and
            // closingMidTransferEndsAtOnce rely on this to keep a transfer in progress.
            server.sleepUnlessStopping(delay);
            Answer answer;
            // The picture list answers with a body that carries no entries.
            if (req.path == "/topic/my_img/img_list.ZOK")
                answer.body = "<!->>>>";
            else if (req.path.find("BK_file_lst_") != std::string::npos)
                answer.body = monthList;
            else if (const auto at = req.path.find("BK_file_"); at != std::string::npos)
                answer = station(std::stoi(req.path.substr(at + 8, 2)));
            // A path matching none of the three cases answers status 200 with an empty body.
            res.status = answer.status;
            if (!answer.cut) {
                res.set_content(answer.body, "application/octet-stream");
                return;
            }
            // A cut reply announces 1000 bytes more than the body, writes the body on the first
            // call, and returns false for any later offset, so the transfer ends short of its
            // announced length.
            res.set_content_provider(answer.body.size() + 1000, "application/octet-stream",
                                     [body = answer.body](size_t offset, size_t, httplib::DataSink &sink) {
                                         return offset == 0 && sink.write(body.data(), body.size());
                                     });
        });
        server.start();
    }
};

void TestMainWindow::linkLostAtStationFile12()
{
    MonthServer month;
    month.monthList = "<!->>>><!-2.34-><!-LIST/2026/01M/L1.GRF->";
    month.station = [](int k) {
        // File 12 breaks off after a complete record: nothing of it may be kept.
        if (k == 12)
            return Answer{200, "<!->>>><!-2.34-><!-HALF/2026/01M/R.GRF->", true};
        return Answer{200, "<!->>>><!-2.34-><!-S" + std::to_string(k) + "/2026/01M/R.GRF->"};
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    // A marker in the grid shows whether a failed opening writes anything into it.
    f.grd->setTextMatrix(1, 0, QStringLiteral("PREVIOUS"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("PREVIOUS"));
    // The grid keeps its 22 rows and the marker: nothing of the failed month reaches it.
    QCOMPARE(f.grd->Rows(), 22);
    QCOMPARE(logCount("Dati della stazione codice 11S_ correttamente ricevuti"), 1);
    QCOMPARE(logCount("Dati della stazione codice 12S_ correttamente ricevuti"), 0);
    // Files 00 to 11 are reported, twelve in all; the report stops at the broken file 12.
    QCOMPARE(logLines().filter("Dati della stazione codice").size(), 12);
    QCOMPARE(logCount("Impossibile la lettura dei dati richiesti sul cloud ZOK "), 1);
    QCOMPARE(m_boxes->texts(), QStringList{"    Errore irreversibile di connessione al cloud   "});
    QCOMPARE(f.bConnesso, int16_t(0));
    // The month list record plus S0 to S11 make 13 entries; the HALF record of file 12 is not
    // among them.
    QCOMPARE(f.List1.ListCount(), 13);
    QVERIFY(!f.List1.items().join(' ').contains("HALF"));
}

void TestMainWindow::onlyTheMonthListHasPaths()
{
    MonthServer month;
    // The three records arrive out of order; the grid shows them sorted, with A in row 1 and C in
    // row 3.
    month.monthList = "<!->>>><!-2.34-><!-C/2026/01M/C.GRF-><!-A/2026/01M/A.GRF-><!-B/2026/01M/B.GRF->";
    // Not-found pages, server errors and junk: all skipped without a word.
    month.station = [](int k) {
        // The station numbers cycle through a not-found page, a server error and a short binary
        // body.
        switch (k % 3) {
        case 0: return Answer{404, "<html><body><h1>Not Found</h1></body></html>"};
        case 1: return Answer{500, "<html><body>Internal Server Error</body></html>"};
        // The length is given explicitly because the text starts with a NUL byte, where a plain
        // char pointer constructor would stop.
        default: return Answer{200, std::string("\0\xff<!-\x01->\x80", 9)};
        }
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY(m_boxes->boxes.isEmpty());
    // A header row plus the three records of the month list.
    QCOMPARE(f.grd->Rows(), 4);
    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("A"));
    QCOMPARE(f.grd->TextMatrix(3, 0), QStringLiteral("C"));
    QCOMPARE(logLines().filter("Dati della stazione codice").size(), 0);
    QCOMPARE(glb_Esito, int16_t(-1));
    // The empty picture list leaves the slideshow off.
    QCOMPARE(logCount("Errore di gestione di tutte le immagini"), 1);
    QVERIFY(!f.tmrImg.isActive());
}

void TestMainWindow::outdatedVersionWarnsForEveryReply()
{
    demo::TreeOptions options;
    options.now = Now;
    // The tree is stamped with an outdated version, so every reply carries it.
    options.version = "2.30";
    demo::DemoServer old(demo::BuildTree(options));
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(QStringLiteral("http://127.0.0.1:%1").arg(old.start(0)));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The month list and the nine station files that exist.
    QCOMPARE(m_boxes->boxes.size(), 10);
    QCOMPARE(logCount("La versione di questo programma non è aggiornata. Si richiede aggiornamento"), 10);
    // The data are still shown despite the warnings: same 13 rows as with the current version.
    QCOMPARE(f.grd->Rows(), 13);
}

void TestMainWindow::closeButton()
{
    Form1 &f = openWindow(m_demoUrl);
    // Pressing close before any opening adds nothing to the log.
    QTest::mouseClick(f.Command2, Qt::LeftButton); // link down: nothing at all
    QCOMPARE(f.lstDebug->count(), 1);

    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Setting the selection before closing lets the test show that closing keeps it.
    f.iRigaSel = 2;
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(f.bConnesso, int16_t(0));
    // Closing resets the grid to 22 empty rows under its header, while the slideshow and List1
    // keep running and holding what the opening gave them.
    QCOMPARE(f.grd->Rows(), 22);
    QCOMPARE(f.grd->TextMatrix(0, 3), QStringLiteral(" Record - Sito"));
    for (int r = 1; r < 22; ++r)
        QCOMPARE(f.grd->TextMatrix(r, 0), QString());
    QCOMPARE(logLines().last(), QStringLiteral("Connessione al Server Diruz ZOK chiusa "));
    QVERIFY(f.tmrImg.isActive());
    QCOMPARE(f.List1.ListCount(), 12);
    QCOMPARE(f.iRigaSel, int16_t(2));
}

void TestMainWindow::requestsDoNotOverlap()
{
    MonthServer month;
    month.monthList = "<!->>>><!-2.34-><!-A/2026/01M/A.GRF->";
    month.station = [](int) { return Answer{404, "<html>Not Found</html>"}; };
    // Each reply is delayed so that the first opening is still running when the timer below fires.
    month.delay = 10ms;
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    // This fires during the first click's transfer; opening again and changing month then must
    // send nothing more.
    QTimer::singleShot(50, [&f] {
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
        QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    });
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(logCount("Richiesta connessione al cloud ZOK in corso"), 1);
    QCOMPARE(logLines().filter("Richiesta dati ").size(), 1);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
    QVERIFY(m_boxes->boxes.isEmpty());
    // One header row plus record A from the month list.
    QCOMPARE(f.grd->Rows(), 2);
}

void TestMainWindow::closingMidTransferEndsAtOnce()
{
    MonthServer month;
    month.monthList = "<!->>>><!-2.34->";
    month.station = [](int) { return Answer{404, "<html>Not Found</html>"}; };
    // A delay far longer than the 1500 ms limit below, so the click can only return in time if
    // closing cuts the transfer short.
    month.delay = 3000ms;
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    // The window closes 100 ms into the transfer; the close must end the program once and show no
    // box.
    QTimer::singleShot(100, &f, [&f] { f.close(); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_ended, 1);
    QVERIFY(m_boxes->boxes.isEmpty());
    month.server.stop();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
