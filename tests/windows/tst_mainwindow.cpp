// The main window against real HTTP servers on loopback: opening and closing
// the connection, the record grid, the slideshow and month navigation.

#include "app/forms.h"
#include "catalogue/recordgrid.h"
#include "demoserver.h"
#include "desktop/mousepointer.h"
#include "support/mainlog.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/releasebutton.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <mutex>

using namespace windows;
using namespace std::chrono_literals;

namespace {

// The demo tree is built for this moment and the fixture's clock is set to its date, so the window
// opens on January 2026, the month the tree and these tests use.
const QDateTime Now(QDate(2026, 1, 15), QTime(12, 0));

// A line of the log, or nothing when there is no such line: a missing line
// fails the comparison instead of crashing the test.
QString lineAt(const QStringList &log, qsizetype i)
{
    return i >= 0 && i < log.size() ? log.at(i) : QStringLiteral("<no line %1>").arg(i);
}

// What the demo tree holds for one month: the rows the grid must show, the
// station replies that carry the start marker, the pictures.
struct DemoMonth {
    QList<QStringList> rows;
    int stationReplies = 0;
    int pictures = 0;
};

// Sorts each path of the tree by its first matching test: files under the picture folder other
// than its list, .GRF records under the month's folder, and replies whose name holds BK_file_ and
// ends in the suffix. The month list's own file ends in the same suffix, so stationReplies counts
// it too.
DemoMonth demoMonth(const demo::Tree &tree, const QString &folder, const QString &suffix)
{
    DemoMonth month;
    for (const auto &[path, content] : tree) {
        const QString p = QString::fromStdString(path);
        if (p.startsWith("/topic/my_img/") && !p.endsWith("img_list.ZOK"))
            ++month.pictures;
        else if (p.endsWith(".GRF") && p.contains(folder))
            month.rows << catalogue::SplitRecordPath(p.mid(QStringLiteral("/topic/zokk_up/").size()));
        else if (p.contains("BK_file_") && p.endsWith(suffix))
            ++month.stationReplies;
    }
    return month;
}

// Row 0 is the fixed header row, so data rows start at 1; each row is read across the catalogue's
// grid columns.
QList<QStringList> gridRows(const FlexGrid &grd)
{
    QList<QStringList> rows;
    for (int r = 1; r < grd.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < catalogue::GridColumns; ++c)
            cells << grd.TextMatrix(r, c);
        rows << cells;
    }
    return rows;
}

// A small server for one month: `station(k)` answers station file k. It
// notes every path it is asked for.
struct Answer {
    // The status is sent as it stands, even with a body, as the 404 and 500 pages below use.
    int status = 200;
    std::string body;
    bool cut = false; // the connection drops in the middle of the body
};

// Paths are routed in a fixed order: a down server cuts everything, then the picture list,
// pictures by last path segment, the month list and station files; anything else is a 404.
struct MonthServer {
    std::string pictureList = "<!->>>>";
    std::map<std::string, std::string> pictures;
    // By default the month list holds only the version record and no paths, and every station file
    // is a 404.
    std::function<Answer()> monthList = [] { return Answer{200, "<!->>>><!-2.34->"}; };
    std::function<Answer(int)> station = [](int) { return Answer{404, "<html>Not Found</html>"}; };
    std::chrono::milliseconds delay{0};
    std::atomic<bool> down{false}; // every request is cut off
    LoopbackServer server;

    void start()
    {
        // The path is noted before the delay, so asked() shows a request that is still waiting.
        server.server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            {
                std::lock_guard lock(m_mutex);
                m_asked.push_back(req.path);
            }
            server.sleepUnlessStopping(delay);
            Answer answer;
            // The month list is tested before station files because its name BK_file_lst_ also
            // holds BK_file_; a station number is the two characters after BK_file_, so
            // BK_file_07S_01M2026.ZOK answers station(7).
            if (down)
                answer = Answer{200, "", true};
            else if (req.path == "/topic/my_img/img_list.ZOK")
                answer.body = pictureList;
            else if (const auto it = pictures.find(req.path.substr(req.path.rfind('/') + 1)); it != pictures.end())
                answer.body = it->second;
            else if (req.path.find("BK_file_lst_") != std::string::npos)
                answer = monthList();
            else if (const auto at = req.path.find("BK_file_"); at != std::string::npos)
                answer = station(std::stoi(req.path.substr(at + 8, 2)));
            else
                answer = Answer{404, "<html>Not Found</html>"};
            res.status = answer.status;
            if (!answer.cut) {
                res.set_content(answer.body, "application/octet-stream");
                return;
            }
            // A cut reply announces 1000 bytes more than the body, writes the body once at offset
            // 0 and returns false on any later call, so the transfer stops short; with an empty
            // body, as when down, nothing of the body is sent.
            res.set_content_provider(answer.body.size() + 1000, "application/octet-stream",
                                     [body = answer.body](size_t offset, size_t, httplib::DataSink &sink) {
                                         return offset == 0 && !body.empty() && sink.write(body.data(), body.size());
                                     });
        });
        server.start();
    }

    // A copy taken under the lock, as handler threads append while the test reads.
    std::vector<std::string> asked()
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_asked;
};

// Declared after a local server: closes the window, and with it the
// connections the server would otherwise keep waiting on, before the server stops.
struct WindowsClosedFirst {
    ~WindowsClosedFirst() { forms::destroyAll(); }
};

// An 8 by 6 red PNG, small enough to serve as every picture a local server offers.
std::string smallPicture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test function below.
    void initTestCase();
    void init();
    void cleanup();

    void openingFillsGridAndStartsSlideshow();
    void everyStationFileIsAsked();
    void failedMonthListStillAsksTheStations();
    void someLostPicturesAreReported();
    void monthNavigationWhileConnected();
    void monthChangeToAnEmptyMonth();
    void monthChangeWithLinkDown();
    void serverDown();
    void reopenAfterAFailedOpening();
    void linkLostAtStationFile12();
    void onlyTheMonthListHasPaths();
    void outdatedVersionWarnsForEveryReply();
    void runawayMonthIsBounded();
    void closeButton();
    // Gives loadedRowKeepsItsHighlight one run per row, with reopen false and then true.
    void loadedRowKeepsItsHighlight_data();
    void loadedRowKeepsItsHighlight();
    void headerRowStaysInViewAndSelectsNothing();
    void requestsDoNotOverlap();
    void closingMidTransferEndsAtOnce();
    void demoServerRefusesAPortInUse();

private:
    Form1 &openWindow(const QString &baseUrl);
    // Counts whole lines equal to the text, unlike filter, which matches any line that contains
    // it.
    int logCount(const QString &line) const { return int(logLines().count(line)); }

    // One demo server and tree serve every test; the fixture is made anew for each.
    std::unique_ptr<demo::DemoServer> m_demo;
    demo::Tree m_tree;
    QString m_demoUrl;
    std::unique_ptr<ProgramFixture> m_program;
};

// start(0) lets the server pick a free port and returns it; that port becomes the base URL of the
// tests that use the demo tree.
void TestMainWindow::initTestCase()
{
    demo::TreeOptions options;
    options.now = Now;
    m_tree = demo::BuildTree(options);
    m_demo = std::make_unique<demo::DemoServer>(m_tree);
    m_demoUrl = QStringLiteral("http://127.0.0.1:%1").arg(m_demo->start(0));
}

void TestMainWindow::init()
{
    // Windows left by a test are destroyed here and again when the fixture goes, and the program's
    // date is the demo tree's.
    m_program = std::make_unique<ProgramFixture>(forms::destroyAll, Now.date());
    // A box shown while the main window is not loaded records -1 as its log count.
    m_program->logLines = [] { return forms::mainWindowLoaded() ? forms::mainWindow().lstDebug->count() : -1; };
}

void TestMainWindow::cleanup()
{
    // Every operation gives the pointer back, whatever happened in it.
    QCOMPARE(desktop::MousePointer(), desktop::Default);
    // The fixture goes after the pointer check, putting back every setting it took over.
    m_program.reset();
}

Form1 &TestMainWindow::openWindow(const QString &baseUrl)
{
    // Each test points the program at its own server here, before the window is fetched and shown.
    diruz::setBaseUrl(baseUrl);
    Form1 &f = forms::mainWindow();
    f.show();
    return f;
}

void TestMainWindow::openingFillsGridAndStartsSlideshow()
{
    // January 2026 in the demo tree: records under /2026/01M/, replies named for 01M2026.
    const DemoMonth month = demoMonth(m_tree, "/2026/01M/", "01M2026.ZOK");
    Form1 &f = openWindow(m_demoUrl);
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY2(m_program->boxes.isEmpty(), qPrintable(m_program->boxTexts().join('|')));
    // bConnesso is -1 with the link open and 0 with it closed, as the tests below compare.
    QCOMPARE(f.bConnesso, int16_t(-1));
    // Every record of the month, one row each, in the list control's order.
    QCOMPARE(f.grd->Rows(), month.rows.size() + 1);
    QList<QStringList> shown = gridRows(*f.grd);
    QCOMPARE(shown.first(), (QStringList{"AOSTA", "2026", "01", "AO01-Cervino", ""}));
    QList<QStringList> expected = month.rows;
    // Past the first row the order is not checked: both lists are sorted before the comparison.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
    QCOMPARE(f.grd->TextMatrix(0, 0), QStringLiteral(" Stazione di radiomonitoring"));

    const QStringList log = logLines();
    QCOMPARE(lineAt(log, 0), QStringLiteral("Creata cartella \\tmp"));
    QCOMPARE(lineAt(log, 1), QStringLiteral("Richiesta connessione al cloud ZOK in corso"));
    QCOMPARE(lineAt(log, 2), QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"));
    QCOMPARE(logCount("Richiesta dati Gennaio al cloud ZOK in corso "), 1);
    // One line per station reply: demoMonth also counted the month list, hence the minus one.
    QCOMPARE(log.filter("Dati della stazione codice").size(), month.stationReplies - 1);
    QCOMPARE(logCount("Dati della stazione codice 26S_ correttamente ricevuti"), 1);
    QCOMPARE(logCount("Dati della stazione codice 02S_ correttamente ricevuti"), 0);
    QCOMPARE(log.filter("Lunghezza dei dati IMG correttamente ricevuti :  ").size(), 1);
    // Every picture stored: the slideshow starts without a word.
    QCOMPARE(logCount("Non tutte le immagini sono state gestite correttamente"), 0);
    QCOMPARE(logCount("Errore di gestione di tutte le immagini"), 0);

    QCOMPARE(f.List2.size(), month.pictures);
    QVERIFY(f.tmrImg.isActive());
    QCOMPARE(QDir(m_program->appPath() + "/immagini").entryList(QDir::Files).size(), month.pictures);

    // First tick shows the second picture, IMG_2b.png, in Image2.
    const qint64 before = f.Image2->pixmap().cacheKey();
    const qint64 image1 = f.Image1->pixmap().cacheKey();
    // The timer's slot is called directly, so the tick happens without waiting for its interval.
    f.tmrImg_Timer();
    QVERIFY(f.Image2->pixmap().cacheKey() != before);
    QCOMPARE(f.Image1->pixmap().cacheKey(), image1);
    QCOMPARE(f.Image2->pixmap().size(), QSize(320, 240));

    // A second press does nothing.
    const int lines = f.lstDebug->count();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(f.lstDebug->count(), lines);
}

void TestMainWindow::everyStationFileIsAsked()
{
    MonthServer month;
    // Station 5's empty reply and the 404s add no rows; only stations 6 and 29 give a record each.
    month.station = [](int k) {
        if (k == 5) // an empty file is an answer like any other
            return Answer{200, ""};
        if (k == 6 || k == 29)
            return Answer{200, "<!->>>><!-2.34-><!-S" + std::to_string(k) + "/2026/01M/R.GRF->"};
        return Answer{404, "<html>Not Found</html>"};
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(logCount("Dati della stazione codice 06S_ correttamente ricevuti"), 1);
    QCOMPARE(logCount("Dati della stazione codice 29S_ correttamente ricevuti"), 1);
    QCOMPARE(gridRows(*f.grd), (QList<QStringList>{{"S29", "2026", "01", "R", ""}, {"S6", "2026", "01", "R", ""}}));
    // The picture list first, then the month list, then station files 00 to 29 in order, each
    // asked exactly once; the zero-padded argument turns 7 into 07.
    std::vector<std::string> expected = {"/topic/my_img/img_list.ZOK", "/topic/zokk_up/BK_file_lst_01M2026.ZOK"};
    for (int k = 0; k < 30; ++k)
        expected.push_back(QStringLiteral("/topic/zokk_up/BK_file_%1S_01M2026.ZOK").arg(k, 2, 10, QChar(u'0')).toStdString());
    QCOMPARE(month.asked(), expected);
}

void TestMainWindow::failedMonthListStillAsksTheStations()
{
    MonthServer month;
    // The month list is cut off, which logs the link as lost, yet all 30 stations are still asked
    // and their 30 records fill rows 1 to 30 of 31.
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-LIST/2026/01M/L.GRF->", true}; };
    month.station = [](int k) {
        return Answer{200, "<!->>>><!-2.34-><!-S" + std::to_string(k) + "/2026/01M/R.GRF->"};
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QCOMPARE(logCount("Server cloud ZOK disconnesso"), 1);
    QCOMPARE(logLines().filter("Dati della stazione codice").size(), 30);
    QCOMPARE(f.grd->Rows(), 31);
    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("S0"));
    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(f.bConnesso, int16_t(-1));
}

void TestMainWindow::someLostPicturesAreReported()
{
    MonthServer month;
    // Three names, but IMG_2missing.png is not served and falls through to a 404, so List2 keeps
    // the other two in list order and the partial-loss line is logged once.
    month.pictureList = "<!->>>><!-IMG_1a.png-><!-IMG_2missing.png-><!-IMG_2b.png->";
    month.pictures = {{"IMG_1a.png", smallPicture()}, {"IMG_2b.png", smallPicture()}};
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-A/2026/01M/A.GRF->"}; };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QCOMPARE(f.List2, (QStringList{"IMG_1a.png", "IMG_2b.png"}));
    QCOMPARE(logCount("Non tutte le immagini sono state gestite correttamente"), 1);
    QCOMPARE(logCount("Errore di gestione di tutte le immagini"), 0);
    QVERIFY(f.tmrImg.isActive());
}

void TestMainWindow::monthNavigationWhileConnected()
{
    Form1 &f = openWindow(m_demoUrl);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // A selected row is set to show that a month change clears it to 0.
    f.iRigaSel = 3;

    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));
    QCOMPARE(f.sAnno, QStringLiteral("2025"));
    QCOMPARE(f.iRigaSel, int16_t(0));
    QCOMPARE(f.grd->TextMatrix(1, 1), QStringLiteral("2025"));
    QCOMPARE(f.grd->TextMatrix(1, 2), QStringLiteral("12"));
    QCOMPARE(logCount("Richiesta dati Dicembre al cloud ZOK in corso "), 1);
    QCOMPARE(logCount("Impossibile la lettura dei dati richiesti sul cloud ZOK "), 0);
    QCOMPARE(desktop::MousePointer(), desktop::Default);

    // The demo tree holds no November 2025: a box says so and the date stays on December.
    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(m_program->boxTexts(), QStringList{"    I dati del mese Novembre  non sono accessibili.     "});
    QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Information);
    QCOMPARE(m_program->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));

    QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
    QCOMPARE(f.grd->TextMatrix(1, 1), QStringLiteral("2026"));
    QCOMPARE(f.grd->TextMatrix(1, 2), QStringLiteral("01"));

    const int lines = f.lstDebug->count();
    // January 2026 is the fixture's current month, so going forward from it neither logs nor shows
    // anything.
    QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    QCOMPARE(f.lstDebug->count(), lines);
    QCOMPARE(m_program->boxes.size(), 1);

    // Keyboard activation does nothing.
    f.cmdDwn->setFocus();
    QTest::keyClick(f.cmdDwn, Qt::Key_Space);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
}

void TestMainWindow::monthChangeToAnEmptyMonth()
{
    MonthServer month;
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-A/2026/01M/A.GRF->"}; };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("A"));

    // The handler reads monthList on each request, so replacing it makes the next month's list a
    // 404 while the link stays up.
    month.monthList = [] { return Answer{404, "<html>Not Found</html>"}; };
    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));
    QCOMPARE(logCount("Impossibile la lettura dei dati richiesti sul cloud ZOK "), 1);
    QCOMPARE(lineAt(logLines(), logLines().size() - 1), QStringLiteral("Impossibile la lettura dei dati richiesti sul cloud ZOK "));
    // The grid keeps the month before; no box, as the link is still up.
    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("A"));
    QVERIFY(m_program->boxes.isEmpty());
}

void TestMainWindow::monthChangeWithLinkDown()
{
    Form1 &f = openWindow(m_demoUrl);
    // With no connection the date still moves back a month, and the box asks the user to open the
    // link.
    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Dicembre 2025"));
    QCOMPARE(m_program->boxTexts(), QStringList{"   Il cloud ZOK non è connesso . Aprire la connessione al cloud ZOK per "
                                                "visualizzare i dati disponibili      "});
    QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Information);
    QCOMPARE(m_program->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(f.grd->TextMatrix(1, 0), QString());
    QCOMPARE(f.lstDebug->count(), 1);
}

void TestMainWindow::serverDown()
{
    // No server of this test listens on port 1, so the opening must fail.
    Form1 &f = openWindow(QStringLiteral("http://127.0.0.1:1"));
    // A click handler: Enter on the focused button opens as a click does.
    f.Command1->setFocus();
    QTest::keyClick(f.Command1, Qt::Key_Return);
    const QStringList log = logLines();
    QCOMPARE(lineAt(log, 2), QStringLiteral("Cerca l'indirizzo IP del server Diruz ZOK"));
    QCOMPARE(lineAt(log, log.size() - 1), QStringLiteral("Server cloud ZOK disconnesso"));
    QCOMPARE(m_program->boxTexts(), QStringList{"    Errore irreversibile di connessione al cloud   "});
    QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Critical);
    QCOMPARE(m_program->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(f.bConnesso, int16_t(0));
    QVERIFY(!f.tmrImg.isActive());
}

void TestMainWindow::reopenAfterAFailedOpening()
{
    MonthServer month;
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-A/2026/01M/A.GRF->"}; };
    // While down, every reply, the picture and month lists included, is a 200 with an empty body
    // cut short.
    month.down = true;
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(m_program->boxTexts(), QStringList{"    Errore irreversibile di connessione al cloud   "});
    QCOMPARE(f.grd->TextMatrix(1, 0), QString());

    // The server is back: a new press opens the connection.
    month.down = false;
    // The second press must open as if the first had never failed, and add no box.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("A"));
    QCOMPARE(f.bConnesso, int16_t(-1));
    QCOMPARE(m_program->boxes.size(), 1);
}

void TestMainWindow::linkLostAtStationFile12()
{
    MonthServer month;
    // Station files 0 to 11 succeed: with the month list that makes 13 entries in List1 and 12
    // station lines in the log.
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-LIST/2026/01M/L1.GRF->"}; };
    month.station = [](int k) {
        // File 12 breaks off after a complete record: nothing of it may be kept.
        if (k == 12)
            return Answer{200, "<!->>>><!-2.34-><!-HALF/2026/01M/R.GRF->", true};
        return Answer{200, "<!->>>><!-2.34-><!-S" + std::to_string(k) + "/2026/01M/R.GRF->"};
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    // A mark put in the grid before the press shows that the failed opening leaves the grid
    // unfilled; 22 rows is its size with no month loaded, as after closing.
    f.grd->setTextMatrix(1, 0, QStringLiteral("PREVIOUS"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QCOMPARE(f.grd->TextMatrix(1, 0), QStringLiteral("PREVIOUS"));
    QCOMPARE(f.grd->Rows(), 22);
    QCOMPARE(logCount("Dati della stazione codice 11S_ correttamente ricevuti"), 1);
    QCOMPARE(logCount("Dati della stazione codice 12S_ correttamente ricevuti"), 0);
    QCOMPARE(logLines().filter("Dati della stazione codice").size(), 12);
    QCOMPARE(logCount("Impossibile la lettura dei dati richiesti sul cloud ZOK "), 1);
    QCOMPARE(m_program->boxTexts(), QStringList{"    Errore irreversibile di connessione al cloud   "});
    QCOMPARE(f.bConnesso, int16_t(0));
    QCOMPARE(f.List1.ListCount(), 13);
    QVERIFY(!f.List1.items().join(' ').contains("HALF"));
    // The loop stopped at file 12: nothing after it was asked.
    QCOMPARE(month.asked().back(), std::string("/topic/zokk_up/BK_file_12S_01M2026.ZOK"));
}

void TestMainWindow::onlyTheMonthListHasPaths()
{
    MonthServer month;
    month.monthList = [] {
        // The reply lists C before A and B, while the grid shows them A, B, C.
        return Answer{200, "<!->>>><!-2.34-><!-C/2026/01M/C.GRF-><!-A/2026/01M/A.GRF-><!-B/2026/01M/B.GRF->"};
    };
    // Not-found pages, server errors and junk: all skipped without a word.
    month.station = [](int k) {
        // Stations cycle through three replies: k divisible by 3 gives a 404, remainder 1 a 500,
        // remainder 2 nine bytes of junk.
        switch (k % 3) {
        case 0: return Answer{404, "<html><body><h1>Not Found</h1></body></html>"};
        case 1: return Answer{500, "<html><body>Internal Server Error</body></html>"};
        // The length 9 keeps the embedded NUL and the bytes after it in the string.
        default: return Answer{200, std::string("\0\xff<!-\x01->\x80", 9)};
        }
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(gridRows(*f.grd), (QList<QStringList>{{"A", "2026", "01", "A", ""}, {"B", "2026", "01", "B", ""},
                                                   {"C", "2026", "01", "C", ""}}));
    QCOMPARE(logLines().filter("Dati della stazione codice").size(), 0);
    QCOMPARE(logCount("Impossibile la lettura dei dati richiesti sul cloud ZOK "), 0);
    // The empty picture list leaves the slideshow off.
    QCOMPARE(logCount("Errore di gestione di tutte le immagini"), 1);
    QVERIFY(!f.tmrImg.isActive());
}

void TestMainWindow::outdatedVersionWarnsForEveryReply()
{
    demo::TreeOptions options;
    options.now = Now;
    // A tree built for an older version: each reply, month list included, carries 2.30 and must
    // warn once, yet the records still fill the grid.
    options.version = "2.30";
    const demo::Tree tree = demo::BuildTree(options);
    demo::DemoServer old(tree);
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(QStringLiteral("http://127.0.0.1:%1").arg(old.start(0)));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The month list and every station file that exists.
    const DemoMonth month = demoMonth(tree, "/2026/01M/", "01M2026.ZOK");
    QCOMPARE(m_program->boxes.size(), month.stationReplies);
    QCOMPARE(logCount("La versione di questo programma non è aggiornata. Si richiede aggiornamento"),
             month.stationReplies);
    QCOMPARE(f.grd->Rows(), month.rows.size() + 1);
}

void TestMainWindow::runawayMonthIsBounded()
{
    MonthServer month;
    const auto manyRecords = [](const char *name) {
        std::string list = "<!->>>><!-2.34->";
        // 60000 records each in the month list and station 0 make 120000; the grid keeps 100000,
        // so 20000 are discarded and the last kept row, row 100000, comes from station 0.
        for (int i = 0; i < 60000; ++i)
            list += std::string("<!-") + name + "/2026/01M/R.GRF->";
        return list;
    };
    month.monthList = [=] { return Answer{200, manyRecords("A")}; };
    month.station = [=](int k) { return k == 0 ? Answer{200, manyRecords("B")} : Answer{404, "<html></html>"}; };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTest::mouseClick(f.Command1, Qt::LeftButton);

    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(logCount("Record scartati perché in eccesso o troppo lunghi: 20000"), 1);
    QCOMPARE(f.grd->Rows(), 100001);
    QCOMPARE(f.grd->TextMatrix(100000, 0), QStringLiteral("B"));
}

void TestMainWindow::closeButton()
{
    Form1 &f = openWindow(m_demoUrl);
    QTest::mouseClick(f.Command2, Qt::LeftButton); // link down: nothing at all
    QCOMPARE(f.lstDebug->count(), 1);

    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The demo server's port, to count the connections the program keeps open to it through the
    // system's table.
    const int port = QUrl(m_demoUrl).port();
    QVERIFY(connectionsToPort(port) >= 1);
    // A selected row, which closing must keep.
    f.iRigaSel = 2;
    const int rows = f.grd->Rows();

    // Keys do not close it: only a mouse release does.
    f.Command2->setFocus();
    QTest::keyClick(f.Command2, Qt::Key_Space);
    QTest::keyClick(f.Command2, Qt::Key_Return);
    QTest::keyClick(f.Command2, Qt::Key_Enter);
    QCOMPARE(f.bConnesso, int16_t(-1));
    QCOMPARE(f.grd->Rows(), rows);

    QTest::mouseClick(f.Command2, Qt::LeftButton);
    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(f.bConnesso, int16_t(0));
    // Closing empties the grid back to 21 blank rows under the fixed row, while the slideshow, the
    // station list and the selection stay.
    QCOMPARE(f.grd->Rows(), 22);
    QCOMPARE(f.grd->TextMatrix(0, 3), QStringLiteral(" Record - Sito"));
    for (int r = 1; r < 22; ++r)
        QCOMPARE(f.grd->TextMatrix(r, 0), QString());
    QCOMPARE(lineAt(logLines(), logLines().size() - 1), QStringLiteral("Connessione al Server Diruz ZOK chiusa "));
    QVERIFY(f.tmrImg.isActive());
    QVERIFY(f.List1.ListCount() > 0);
    QCOMPARE(f.iRigaSel, int16_t(2));
    // The connection kept open to the data server is dropped.
    // Well before the server would close an idle connection on its own (5 s).
    QTRY_COMPARE_WITH_TIMEOUT(connectionsToPort(port), 0, 2000);
}

void TestMainWindow::loadedRowKeepsItsHighlight_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::newRow("clicked again") << false;
    QTest::newRow("after closing and opening again") << true;
}

void TestMainWindow::loadedRowKeepsItsHighlight()
{
    QFETCH(bool, reopen);
    Form1 &f = openWindow(m_demoUrl);
    // The window must be on screen before visualRect gives a point a mouse click can hit.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The centre of model row 1, column 3: the program counts grid rows with the fixed row as 0,
    // so this is row 2.
    const QPoint row2 = f.grd->visualRect(f.grd->model()->index(1, 3)).center();
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, row2);
    QCOMPARE(f.iRigaSel, int16_t(2));
    if (reopen) {
        QTest::mouseClick(f.Command2, Qt::LeftButton);
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QCOMPARE(f.bConnesso, int16_t(-1));
    }

    // After both clicks, one file request in all has been logged, the report window is open and
    // row 2 shows the loaded colours in every column.
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, row2);
    QVERIFY2(m_program->boxes.isEmpty(), qPrintable(m_program->boxTexts().join('|')));
    QCOMPARE(logCount("Richiesta file al cloud ZOK in corso"), 1);
    QVERIFY(forms::reportWindow().isVisible());
    for (int c = 0; c < catalogue::GridColumns; ++c) {
        // Loaded-row colours: dark grey background, with the window's background colour as text.
        QCOMPARE(f.grd->cells().cellColors(2, c).back, QColor(0x40, 0x40, 0x40));
        QCOMPARE(f.grd->cells().cellColors(2, c).fore, FlexGrid::windowBackground());
    }
}

void TestMainWindow::headerRowStaysInViewAndSelectsNothing()
{
    MonthServer month;
    month.monthList = [] {
        std::string list = "<!->>>><!-2.34->";
        for (int i = 0; i < 40; ++i)
            list += "<!-S" + std::to_string(100 + i) + "/2026/01M/R.GRF->";
        return Answer{200, list};
    };
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // 40 records and the fixed row, enough to scroll.
    QCOMPARE(f.grd->Rows(), 41);

    // Scrolled to the last row, the fixed row is still on top, dark blue.
    f.grd->verticalScrollBar()->setValue(f.grd->verticalScrollBar()->maximum());
    QVERIFY(f.grd->verticalScrollBar()->value() > 0);
    const QHeaderView *fixedRow = f.grd->horizontalHeader();
    QVERIFY(fixedRow->isVisible());
    // The header sits right under the frame's edge, at the top of the view though scrolled to the
    // end.
    QCOMPARE(fixedRow->mapTo(f.grd, QPoint(0, 0)).y(), f.grd->frameWidth());
    const QImage shot = f.grd->grab().toImage();
    const QPoint inFixedRow = fixedRow->mapTo(f.grd, QPoint(fixedRow->sectionPosition(4) + 20, fixedRow->height() / 2));
    // The grab is in device pixels, so the logical point is scaled by the image's pixel ratio
    // before reading the colour.
    QCOMPARE(QColor(shot.pixel(inFixedRow * shot.devicePixelRatio())), QColor(0, 0, 0x80));
    QCOMPARE(fixedRow->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Stazione di radiomonitoring"));

    // Each rowClicked signal carries a row number, with the fixed row counted as 0.
    QSignalSpy clicks(f.grd, &FlexGrid::rowClicked);
    const int rowHeight = f.grd->rowHeight(0);
    auto clickFixedRow = [&] {
        QTest::mouseClick(f.grd->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(30, rowHeight / 2));
    };
    clickFixedRow();
    f.grd->verticalScrollBar()->setValue(0);
    // Scrolled back to the top, a click at two and a half row heights falls in the third data row,
    // row 3.
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, QPoint(30, rowHeight * 2 + rowHeight / 2));
    clickFixedRow();
    QCOMPARE(clicks.size(), 3);
    // Row 1 at first; the fixed row tells the row selected before it.
    QCOMPARE(clicks[0].at(0).toInt(), 1);
    QCOMPARE(clicks[1].at(0).toInt(), 3);
    QCOMPARE(clicks[2].at(0).toInt(), 3);
}

void TestMainWindow::requestsDoNotOverlap()
{
    MonthServer month;
    month.monthList = [] { return Answer{200, "<!->>>><!-2.34-><!-A/2026/01M/A.GRF->"}; };
    // Each reply waits 10 ms, so an opening of the two lists and 30 station files, 32 requests,
    // lasts well past the 50 ms timer.
    month.delay = 10ms;
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    // Fires during the first opening: a second open, a month back and a month forward, each of
    // which must be ignored while a request runs.
    QTimer::singleShot(50, [&f] {
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
        QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    });
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(logCount("Richiesta connessione al cloud ZOK in corso"), 1);
    QCOMPARE(logLines().filter("Richiesta dati ").size(), 1);
    QCOMPARE(f.lblDate->text(), QStringLiteral("Gennaio 2026"));
    QVERIFY(m_program->boxes.isEmpty());
    // One record under the fixed row: the month shown is still the first opening's.
    QCOMPARE(f.grd->Rows(), 2);
}

void TestMainWindow::closingMidTransferEndsAtOnce()
{
    MonthServer month;
    // A 3 s delay holds the first request; the window closes after 100 ms.
    month.delay = 3000ms;
    month.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = openWindow(month.server.url());
    QTimer::singleShot(100, &f, [&f] { f.close(); });
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // Closing must end the transfer and the program well inside the delay, once, with no box.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_program->ended, 1);
    QVERIFY(m_program->boxes.isEmpty());
    // stop() sets stopping, so a handler still in its 3 s wait returns within a 5 ms slice instead
    // of holding the server.
    month.server.stop();
}

void TestMainWindow::demoServerRefusesAPortInUse()
{
    demo::DemoServer second(demo::Tree{});
    // The text after the last colon of the demo URL is the port the shared server holds; a second
    // server on it must report -1.
    QCOMPARE(second.start(m_demoUrl.section(u':', -1).toInt()), -1);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
