// The report window and the grid click that opens it: layout, the activation
// sequence and when it runs, the return to the overview, scrolling, and the
// record download against real HTTP servers on loopback.

#include "app/forms.h"
#include "basic/twips.h"
#include "basic/lines.h"
#include "charts/chartpage.h"
#include "demoserver.h"
#include "desktop/globals.h"
#include "desktop/mousepointer.h"
#include "record/check.h"
#include "support/mainlog.h"
#include "support/loopbackserver.h"
#include "support/programfixture.h"
#include "support/recordlines.h"
#include "windows/activeform.h"
#include "windows/dialogs.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/frmintro.h"
#include "windows/picview.h"
#include "windows/releasebutton.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QApplication>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <mutex>

using namespace windows;
using charts::twipsPixel;

namespace {

// Matched exactly by the failure tests, leading and trailing spaces included, so this text must
// stay byte for byte as the program shows it.
const QString ReadError = QStringLiteral("    Si è verificato un errore irreversibile di lettura dei dati     ");
// Only a prefix: the tests append the record text in use, so a failure on "DEF-Bari" is expected
// as LoadError + "DEF-Bari".
const QString LoadError = QStringLiteral("Errore irreversibile durante la lettura dei dati del record ");

// Sample line n with every field fixed except campo. With 60 the overview draws a normal trace;
// drawFailureLeavesNoChart passes 836 to make the load fail.
QString monthLine(int n, int campo)
{
    return MonthLine(n, {campo, 55, 12, 25, 'U', 5, 10, 55});
}

// A record as the server has it: a title line, the three header lines, samples.
std::string recordFile(int samples, int campo = 60, const std::string &header = "ZOKFM-GRF 55Stazione ZK1")
{
    // CRLF line ends throughout. The "PR:" line is what activation reads as Intest2 ("ZK1 Monte
    // Alto"), and "ANNO: 2026 MESE: 03" gives the year label and the header's month, which
    // savedRecordOpensAfterTheTerms removes to leave a record with no month.
    std::string out = "ZOK record\r\n" + header + "\r\nPR:ZK1 Monte Alto\r\nANNO: 2026 MESE: 03\r\n";
    for (int n = 1; n <= samples; ++n)
        out += monthLine(n, campo).toStdString() + "\r\n";
    return out;
}

QStringList loadedLines(const std::string &file)
{
    // The same lines the download keeps in Form1::List3: the title line dropped, and "}" appended
    // as the last line. clickDownloadsAndShows compares List3 with this directly.
    QStringList lines = basic::SplitLines(QString::fromStdString(file)).mid(1);
    lines << QStringLiteral("}");
    return lines;
}

QRgb at(frm_Grf &g, double x, double y)
{
    // twips are turned into canvas pixels, and alpha is forced to 255 so the result compares equal
    // to qRgb() whatever alpha the canvas image holds.
    return g.page.Pic.image().pixel(twipsPixel(x), twipsPixel(y)) | 0xFF000000u;
}

QRect twips(int l, int t, int w, int h)
{
    // Designer geometry is given in twips; twipsRect turns it into the pixel rectangle the widgets
    // report.
    return basic::twipsRect(l, t, w, h);
}

// Serves records by path and counts what it is asked.
struct RecordServer {
    // A default Answer is 200 with an empty body and no cut.
    struct Answer {
        int status = 200;
        std::string body;
        bool cut = false; // the whole length announced, half of the body sent
    };
    // Keyed by the request path as the server decodes it. A path not in the map gets a 404 with an
    // HTML body, which is still counted. Fill the map before start(), since the handler reads it
    // on the server's thread.
    std::map<std::string, Answer> files;
    LoopbackServer server;

    void start()
    {
        // One route for every path; it runs on the server's thread, hence the lock around both
        // maps.
        server.server.Get(".*", [this](const httplib::Request &req, httplib::Response &res) {
            std::lock_guard lock(m_mutex);
            // Counted before the answer is chosen, so 404s and cut transfers count as asked too.
            ++m_asked[req.path];
            const auto it = files.find(req.path);
            // A copy under the lock, so the provider lambda below never touches the map.
            const Answer answer = it != files.end() ? it->second : Answer{404, "<html>Not Found</html>"};
            res.status = answer.status;
            if (!answer.cut) {
                res.set_content(answer.body, "application/octet-stream");
                return;
            }
            // For a cut answer the full length is announced but only half is sent. A 1000-byte
            // body announces 1000 and writes 500. The provider then returns false for any later
            // offset, ending the transfer short, which the client must treat as a failed transfer.
            const std::string half = answer.body.substr(0, answer.body.size() / 2);
            res.set_content_provider(answer.body.size(), "application/octet-stream",
                                     [half](size_t offset, size_t, httplib::DataSink &sink) {
                                         return offset == 0 && sink.write(half.data(), half.size());
                                     });
        });
        // Start only after the route is registered.
        server.start();
    }

    // operator[] makes a path that was never asked read as 0.
    int asked(const std::string &path)
    {
        std::lock_guard lock(m_mutex);
        return m_asked[path];
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_asked;
};

// Declared after the RecordServer in each test, so it is destroyed first. All forms go away while
// the server still answers, and only then does the server stop.
struct WindowsClosedFirst {
    ~WindowsClosedFirst() { forms::destroyAll(); }
};

} // namespace

class TestReportWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout();
    void activationDrawsTheOverview();
    void activationWithAMonthOutOfRange();
    void loadFailureKeepsThePage();
    void drawFailureLeavesNoChart();
    void backToTheOverview();
    void scrollMovesThePage();
    void activationRunsOncePerComing();
    void ownMessageBoxDoesNotActivateAgain();

    void clickDownloadsAndShows();
    void rowHighlight();
    void failedLoadsLoseNothing_data();
    void failedLoadsLoseNothing();
    void clicksThatDoNothing();
    void savedRecordOpensAfterTheTerms_data();
    void savedRecordOpensAfterTheTerms();
    void monthCellThatIsNoMonth();
    void clickToChartFromTheDemoServer();
    void pointClickAndExportThroughTheWindow();

private:
    Form1 &mainWithGrid(const QString &baseUrl, const QList<QStringList> &rows);

    // Rebuilt for each test function in init() and dropped in cleanup().
    std::unique_ptr<ProgramFixture> m_program;
};

void TestReportWindow::init()
{
    m_program = std::make_unique<ProgramFixture>(forms::destroyAll);
    // Gives -1 when the main window was never loaded, so asking for the line count does not create
    // it.
    m_program->logLines = [] { return forms::mainWindowLoaded() ? forms::mainWindow().lstDebug->count() : -1; };
}

void TestReportWindow::cleanup()
{
    // Checked after every test, failures included: each path through a click or download must
    // leave the pointer at Default.
    QCOMPARE(desktop::MousePointer(), desktop::Default);
    m_program.reset();
}

Form1 &TestReportWindow::mainWithGrid(const QString &baseUrl, const QList<QStringList> &rows)
{
    // Set before the grid is filled; grid clicks build their request URLs from this base.
    diruz::setBaseUrl(baseUrl);
    Form1 &f = forms::mainWindow();
    f.show();
    // -1 marks the link as up; clicksThatDoNothing sets 0 to get the disconnected log line instead
    // of a request.
    f.bConnesso = -1;
    // One row more than the data because row 0 is the header. Data starts at row 1, so
    // grd_Click(1) is the first record.
    f.grd->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            f.grd->setTextMatrix(r + 1, c, rows[r][c]);
    return f;
}

void TestReportWindow::layout()
{
    frm_Grf &g = forms::reportWindow();
    // Every geometry below is compared in twips through twips(). scrFatt's range of 0 to 30 is the
    // one scrollMovesThePage relies on.
    QCOMPARE(g.size(), QSize(800, 573));
    QCOMPARE(g.windowTitle(), QString());
    QCOMPARE(g.Label1->text(), QStringLiteral(" ZOK MERIDA - report"));
    QCOMPARE(g.Frame1->geometry(), twips(30, 0, 11925, 380));
    QCOMPARE(g.Label1->geometry(), twips(150, 60, 1935, 195));
    QCOMPARE(g.lblAnno->geometry(), twips(2220, 60, 765, 285));
    QCOMPARE(g.lblMese->geometry(), twips(3060, 60, 735, 285));
    QCOMPARE(g.lblRecord->geometry(), twips(3870, 60, 4485, 285));
    const QList<std::pair<QPushButton *, QString>> buttons = {
        {g.cmdTorna, "<<"}, {g.cmd_Salva, "Esporta"}, {g.cmd_Print, "Stampa"}, {g.Command1, "Esci"}};
    const QList<QRect> places = {twips(8460, 90, 825, 255), twips(9360, 90, 915, 255), twips(10320, 90, 795, 255),
                                 twips(11160, 90, 675, 255)};
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i].first->text(), buttons[i].second);
        QCOMPARE(buttons[i].first->geometry(), places[i]);
    }
    QCOMPARE(g.Frame2->geometry(), twips(60, 8490, 11925, 130));
    QCOMPARE(g.Pic->geometry(), twips(240, 420, 11310, 14520));
    QCOMPARE(g.scrFatt->geometry(), twips(11580, 420, 285, 8055));
    QCOMPARE(g.scrFatt->minimum(), 0);
    QCOMPARE(g.scrFatt->maximum(), 30);
    QCOMPARE(g.palette().color(QPalette::Window), QColor(192, 192, 255));
    QCOMPARE(g.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(g.lblAnno->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(g.lblRecord->font().bold());
}

void TestReportWindow::activationDrawsTheOverview()
{
    Form1 &f = forms::mainWindow();
    // Activation reads the record from the main window's List3, so it has to be in place before
    // Show().
    f.List3 = loadedLines(recordFile(300));
    project::glb_Mese = 3;
    project::glb_Record = QStringLiteral("ABC-Forlì-Centro");
    frm_Grf &g = forms::reportWindow();
    g.Show();

    QVERIFY(m_program->boxes.isEmpty());
    QCOMPARE(g.lblMese->text(), QStringLiteral("3"));
    QCOMPARE(g.lblRecord->text(), QStringLiteral("ABC-Forlì-Centro"));
    QCOMPARE(g.lblAnno->text(), QStringLiteral("2026"));
    QCOMPARE(g.sNomeMese, QStringLiteral("MARZO"));
    // The record text is split at its first "-": "ABC-Forlì-Centro" gives record "ABC" and site
    // "Forlì-Centro".
    QCOMPARE(g.sRecord, QStringLiteral("ABC"));
    QCOMPARE(g.sSito, QStringLiteral("Forlì-Centro"));
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(project::glb_Esito, int16_t(-1));
    QCOMPARE(g.model.header.Intest2, QStringLiteral("ZK1 Monte Alto"));
    // 300 samples give 301 month entries.
    QCOMPARE(g.model.month.size(), size_t(301));
    // The overview: its frame and the first day's field strength at -60 dBm.
    QCOMPARE(at(g, 1640, 1500), qRgb(0, 0, 0));
    // 560 twips is the top of the field-strength panel scanned later; 40 * 30 puts the probe 1200
    // twips lower, at 1760.
    QCOMPARE(at(g, 1660, 560 + 40 * 30), qRgb(0, 0, 128));

    // A record text without "-" leaves the site empty.
    project::glb_Record = QStringLiteral("XYZ");
    // Calling Form_Activate directly re-runs the whole activation without any window or focus
    // change.
    g.Form_Activate();
    QCOMPARE(g.sRecord, QStringLiteral("XYZ"));
    QCOMPARE(g.sSito, QString());
}

void TestReportWindow::activationWithAMonthOutOfRange()
{
    forms::mainWindow().List3 = loadedLines(recordFile(10));
    frm_Grf &g = forms::reportWindow();
    // Out-of-range months are written to the label as given. 13 leaves the month name empty, while
    // 0 keeps the name from the previous activation ("DICEMBRE" after 12). Neither shows a box.
    project::glb_Mese = 13;
    g.Form_Activate();
    QCOMPARE(g.lblMese->text(), QStringLiteral("13"));
    QCOMPARE(g.sNomeMese, QString());
    project::glb_Mese = 12;
    g.Form_Activate();
    QCOMPARE(g.sNomeMese, QStringLiteral("DICEMBRE"));
    project::glb_Mese = 0;
    g.Form_Activate();
    QCOMPARE(g.lblMese->text(), QStringLiteral("0"));
    QCOMPARE(g.sNomeMese, QStringLiteral("DICEMBRE"));
    QVERIFY(m_program->boxes.isEmpty());
}

void TestReportWindow::loadFailureKeepsThePage()
{
    forms::mainWindow().List3 = loadedLines(recordFile(10));
    project::glb_Record = QStringLiteral("ABC-Roma");
    frm_Grf &g = forms::reportWindow();
    g.Form_Activate();
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    // A deep copy, so the later comparison is against the page as it was before the failing
    // activation.
    const QImage before = g.page.Pic.image().copy();

    // A day beyond the 16-bit window fails the load.
    forms::mainWindow().List3 = loadedLines(recordFile(10, 60, "ZOKFM-GRF 55Other"));
    project::glb_Record = QStringLiteral("DEF-Bari");
    // Both are set so the failure can be seen to write the year label and still leave the record,
    // site and chart mode alone.
    g.model.header.Anno = QStringLiteral("1999");
    g.iGiorno = 300;
    g.Form_Activate();
    QCOMPARE(m_program->boxTexts(), QStringList{LoadError + "DEF-Bari"});
    QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Critical);
    QCOMPARE(m_program->boxes[0].title, QStringLiteral("Campovista"));
    QCOMPARE(project::glb_Esito, int16_t(0));
    // The year label is written even so; nothing else moves.
    QCOMPARE(g.lblAnno->text(), QStringLiteral("1999"));
    QCOMPARE(g.lblRecord->text(), QStringLiteral("DEF-Bari"));
    QCOMPARE(g.sRecord, QStringLiteral("ABC"));
    QCOMPARE(g.sSito, QStringLiteral("Roma"));
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    // The canvas is untouched by the failed load.
    QCOMPARE(g.page.Pic.image(), before);
}

void TestReportWindow::drawFailureLeavesNoChart()
{
    // campo 836 makes the record fail while the chart is drawn. The mode drops to None, and the
    // frame pixel checked below stays white.
    forms::mainWindow().List3 = loadedLines(recordFile(10, 836));
    project::glb_Record = QStringLiteral("ABC");
    frm_Grf &g = forms::reportWindow();
    g.iGrafico = report::ChartKind::FieldDay;
    g.Form_Activate();
    QCOMPARE(m_program->boxTexts(), QStringList{LoadError + "ABC"});
    QCOMPARE(project::glb_Esito, int16_t(0));
    QCOMPARE(g.iGrafico, report::ChartKind::None);
    // Traces stop at the overflow; no frame.
    QCOMPARE(at(g, 1640, 1500), qRgb(255, 255, 255));
}

void TestReportWindow::backToTheOverview()
{
    forms::mainWindow().List3 = loadedLines(recordFile(10));
    frm_Grf &g = forms::reportWindow();
    g.Form_Activate();
    // A black line and a marker count that only a redraw would remove; they show whether the
    // button redrew.
    g.page.Pic.Line(5000, 12000, 6000, 12000);
    g.page.iNumMarker = 2;

    // The overview on show: only a refresh.
    QTest::mouseClick(g.cmdTorna, Qt::RightButton);
    QCOMPARE(at(g, 5500, 12000), qRgb(0, 0, 0));
    QCOMPARE(g.page.iNumMarker, int16_t(2));

    // A day chart on show: the overview again, markers gone.
    g.iGrafico = report::ChartKind::ModulationDay;
    // From a day chart a left click redraws the overview, erasing the line and clearing the
    // markers.
    QTest::mouseClick(g.cmdTorna, Qt::LeftButton);
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(at(g, 5500, 12000), qRgb(255, 255, 255));
    QCOMPARE(g.page.iNumMarker, int16_t(0));

    // The keyboard does not run it.
    g.iGrafico = report::ChartKind::FieldDay;
    g.cmdTorna->setFocus();
    // The action runs on mouse clicks only; Space on the focused button leaves FieldDay in place.
    QTest::keyClick(g.cmdTorna, Qt::Key_Space);
    QCOMPARE(g.iGrafico, report::ChartKind::FieldDay);

    // A failing redraw: the box, and no chart mode left to act on.
    forms::mainWindow().List3 = loadedLines(recordFile(10, 836));
    g.Form_Activate();
    m_program->boxes.clear();
    g.iGrafico = report::ChartKind::FieldDay;
    QTest::mouseClick(g.cmdTorna, Qt::LeftButton);
    QCOMPARE(m_program->boxes.size(), 1);
    QCOMPARE(g.iGrafico, report::ChartKind::None);
}

void TestReportWindow::scrollMovesThePage()
{
    frm_Grf &g = forms::reportWindow();
    // The page top follows y = 390 - 220 * value twips: 30 gives 390 - 6600 = -6210, 1 gives 170,
    // and 0 gives 390, not the 420 of the untouched layout. x stays at 240.
    g.scrFatt->setValue(30);
    QCOMPARE(g.Pic->y(), basic::twipsToPixels(-6210));
    QCOMPARE(g.Pic->x(), basic::twipsToPixels(240));
    g.scrFatt->setValue(1);
    QCOMPARE(g.Pic->y(), basic::twipsToPixels(170));
    g.scrFatt->setValue(0);
    QCOMPARE(g.Pic->y(), basic::twipsToPixels(390));
    // The bars stay over the page.
    QVERIFY(g.childAt(g.Frame1->geometry().center()) != g.Pic);
}

void TestReportWindow::activationRunsOncePerComing()
{
    Form1 &f = forms::mainWindow();
    f.List3 = loadedLines(recordFile(10));
    f.show();
    frm_Grf &g = forms::reportWindow();
    int activations = 0;
    // Each activation writes the month label.
    auto activated = [&] {
        const bool ran = g.lblMese->text() == QStringLiteral("7");
        g.lblMese->setText(QString());
        activations += ran;
        return activations;
    };
    project::glb_Mese = 7;
    g.Show();
    // Lets queued events run, so a deferred activation has happened before counting.
    QTest::qWait(50);
    QCOMPARE(activated(), 1);

    // Back from another program's window: nothing.
    QWindow other;
    other.show();
    other.requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), &other);
    g.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), g.windowHandle());
    QCOMPARE(activated(), 1);

    // From the main window: once.
    f.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.windowHandle());
    g.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), g.windowHandle());
    QTest::qWait(20);
    QCOMPARE(activated(), 2);

    // A menu of the program takes the focus and gives it back: nothing.
    QMenu menu;
    menu.addAction(QStringLiteral("x"));
    menu.popup(QPoint(10, 10));
    QTest::qWait(50);
    menu.close();
    g.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), g.windowHandle());
    QTest::qWait(20);
    QCOMPARE(activated(), 2);

    // Esci hides; the next Show runs it once more, wherever the focus went.
    QTest::mouseClick(g.Command1, Qt::LeftButton);
    QVERIFY(!g.isVisible());
    g.Show();
    QTest::qWait(50);
    QCOMPARE(activated(), 3);
    QVERIFY(g.isVisible());
    // Shown again while on show: once more.
    g.Show();
    QTest::qWait(50);
    QCOMPARE(activated(), 4);
}

void TestReportWindow::ownMessageBoxDoesNotActivateAgain()
{
    Form1 &f = forms::mainWindow();
    // campo 836 makes activation raise a box. The sink then pops a real modal-looking box over the
    // report window, which steals focus and gives it back.
    f.List3 = loadedLines(recordFile(10, 836));
    f.show();
    f.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.windowHandle());
    frm_Grf &g = forms::reportWindow();
    int boxes = 0;
    bool focusTaken = false;
    // A real box that takes the focus and gives it back when closed.
    desktop::setMessageSink([&](const desktop::Message &m) {
        ++boxes;
        // Parented to the report window and closed before the lambda returns; it lives on the
        // stack.
        QMessageBox box(QMessageBox::Critical, m.title, m.text, QMessageBox::Ok, &g);
        box.show();
        box.activateWindow();
        QTest::qWait(50);
        focusTaken = focusTaken || QGuiApplication::focusWindow() == box.windowHandle();
        box.close();
    });
    g.Show();
    QTest::qWait(150);
    QVERIFY(focusTaken);
    // The window manager gives the focus back to the report window.
    g.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), g.windowHandle());
    QTest::qWait(50);
    // The focus returning from the window's own box must not run activation a second time, so the
    // sink is reached once.
    QCOMPARE(boxes, 1);
}

void TestReportWindow::clickDownloadsAndShows()
{
    RecordServer server;
    const std::string file = recordFile(200);
    // The server sees the path decoded: the Windows-1252 byte of "ì".
    server.files["/topic/zokk_up/ZK1/2026/03M/ZK1-Forl\xEC.GRF"] = {200, file};
    server.start();
    // After the server, so all windows close before the server stops.
    WindowsClosedFirst closeFirst;
    Form1 &f = mainWithGrid(server.server.url(), {{"ZK1", "2026", "03", "ZK1-Forlì", ""}});

    f.grd_Click(1);
    QVERIFY2(m_program->boxes.isEmpty(), qPrintable(m_program->boxTexts().join('|')));
    QCOMPARE(f.List3, loadedLines(file));
    QCOMPARE(project::glb_Mese, int16_t(3));
    QCOMPARE(project::glb_Record, QStringLiteral("ZK1-Forlì"));
    QCOMPARE(f.iRigaSel, int16_t(1));
    // The download's own lines, in order, among the connection states.
    const QStringList log = logLines();
    const qsizetype asked = log.indexOf("Richiesta file al cloud ZOK in corso");
    // The logged length is the byte count of the received file, here file.size().
    const qsizetype length = log.indexOf("Lunghezza dei dati correttamente ricevuti  :  " + QString::number(file.size()));
    QVERIFY(asked >= 0 && length > asked);
    QCOMPARE(log.last(), QStringLiteral("Dati acquisiti e salvati"));
    // The save line comes right after the length line and ends the log.
    QCOMPARE(log.indexOf("Dati acquisiti e salvati"), length + 1);
    // The temporary file is gone.
    QVERIFY(!QFile::exists(m_program->appPath() + "/tmp/att_file_dat.txt"));
    frm_Grf &g = forms::reportWindow();
    QVERIFY(g.isVisible());
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(g.sSito, QStringLiteral("Forlì"));

    // Same row again: no second download, the window shown and activated again.
    QTRY_COMPARE(QGuiApplication::focusWindow(), g.windowHandle());
    // Set to a day chart so the reset to Overview proves that activation ran on the second click.
    g.iGrafico = report::ChartKind::FieldDay;
    f.activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), f.windowHandle());
    f.grd_Click(1);
    // The same row reuses the loaded record: the server saw exactly one request.
    QCOMPARE(server.asked("/topic/zokk_up/ZK1/2026/03M/ZK1-Forl\xEC.GRF"), 1);
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
}

void TestReportWindow::rowHighlight()
{
    RecordServer server;
    // Only R3 and R5 exist on the server; other rows get 404.
    for (const char *r : {"R3", "R5"})
        server.files[std::string("/topic/zokk_up/S/2026/03M/") + r + ".GRF"] = {200, recordFile(10)};
    server.start();
    WindowsClosedFirst closeFirst;
    QList<QStringList> rows;
    for (int i = 1; i <= 6; ++i)
        rows << QStringList{"S", "2026", "03", QStringLiteral("R%1").arg(i), ""};
    Form1 &f = mainWithGrid(server.server.url(), rows);

    // The model's row 2 is grid row 3 (R3), as iRigaSel shows. The same one-row offset is why
    // index(4, 4) below is grid row 5.
    const QRect cell = f.grd->visualRect(f.grd->model()->index(2, 1));
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.iRigaSel, int16_t(3));
    f.grd_Click(5);
    const QColor dark(0x40, 0x40, 0x40);
    // Every column of the chosen row is dark with window-background text, and the previous row
    // gets the window colours back.
    for (int c = 0; c < catalogue::GridColumns; ++c) {
        QCOMPARE(f.grd->cells().cellColors(5, c).back, dark);
        QCOMPARE(f.grd->cells().cellColors(5, c).fore, FlexGrid::windowBackground());
        QCOMPARE(f.grd->cells().cellColors(3, c).back, FlexGrid::windowBackground());
        QCOMPARE(f.grd->cells().cellColors(3, c).fore, FlexGrid::windowText());
    }
    // Drawn so: the empty column 4 of the chosen row too.
    const QImage shot = f.grd->grab().toImage();
    const QRect column4 = f.grd->visualRect(f.grd->model()->index(4, 4));
    // The grab covers the whole grid, headers included, so the viewport offset is added. 4 pixels
    // in from the left edge keeps the probe off the grid line.
    const QPoint inside = QPoint(column4.left() + 4, column4.center().y()) + f.grd->viewport()->pos();
    QCOMPARE(QColor(shot.pixel(inside)), dark);

    // After the month changes the grid is smaller; the old row is gone.
    f.grd->setRows(3);
    f.iRigaSel = 5;
    f.grd_Click(2);
    QCOMPARE(f.iRigaSel, int16_t(2));
    QVERIFY(m_program->boxes.size() == 1); // R2 is not on the server
}

void TestReportWindow::failedLoadsLoseNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("404 page") << "404";
    QTest::newRow("two lines") << "short";
    QTest::newRow("no tmp folder") << "notmp";
    QTest::newRow("server gone") << "down";
    QTest::newRow("endless lines") << "lines";
    QTest::newRow("cut short") << "cut";
}

void TestReportWindow::failedLoadsLoseNothing()
{
    QFETCH(QString, fault);
    RecordServer server;
    const std::string good = recordFile(20);
    server.files["/topic/zokk_up/S/2026/02M/GOOD.GRF"] = {200, good};
    // Every fault but "short" starts from a 404 carrying a real record body, so the status alone
    // has to cause the failure. "short" is a 200 with only two lines.
    server.files["/topic/zokk_up/S/2026/03M/BAD.GRF"] = fault == "short" ? RecordServer::Answer{200, "title\r\nheader\r\n"}
                                                                           : RecordServer::Answer{404, recordFile(20)};
    // A good record that fails only because the tmp folder is removed just before the click.
    if (fault == "notmp")
        server.files["/topic/zokk_up/S/2026/03M/BAD.GRF"] = {200, recordFile(30)};
    if (fault == "cut")
        server.files["/topic/zokk_up/S/2026/03M/BAD.GRF"] = {200, recordFile(30), true};
    // Far more lines than any month has.
    if (fault == "lines")
        server.files["/topic/zokk_up/S/2026/03M/BAD.GRF"] = {200, std::string(2 * (record::MaxRecordLines + 1), '\n')};
    server.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = mainWithGrid(server.server.url(), {{"S", "2026", "02", "GOOD", ""}, {"S", "2026", "03", "BAD", ""}});
    // GOOD is loaded first and its window hidden, so any change the failure makes to List3, the
    // globals or visibility can be seen.
    f.grd_Click(1);
    QVERIFY(m_program->boxes.isEmpty());
    forms::reportWindow().hide();
    const QStringList loaded = f.List3;

    if (fault == "notmp")
        QVERIFY(QDir(m_program->appPath() + "/tmp").removeRecursively());
    if (fault == "down")
        server.server.stop();
    f.grd_Click(2);
    // One box, or for a lost link a log line; the loaded record stays the loaded one.
    // A record cut short is a failed transfer, as a lost link is.
    if (fault == "down" || fault == "cut") {
        QVERIFY(m_program->boxes.isEmpty());
        QCOMPARE(logLines().last(), QStringLiteral("Richiesta dei dati al server fallita"));
    } else {
        QCOMPARE(m_program->boxTexts(), QStringList{ReadError});
        QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Critical);
    }
    QCOMPARE(f.List3, loaded);
    QCOMPARE(project::glb_Record, QStringLiteral("GOOD"));
    QCOMPARE(project::glb_Mese, int16_t(2));
    QVERIFY(!forms::reportWindow().isVisible());
    QVERIFY(!QFile::exists(m_program->appPath() + "/tmp/att_file_dat.txt"));
    // The selection moves to the clicked row even though its load failed.
    QCOMPARE(f.iRigaSel, int16_t(2));

    // The row did not load: the next click asks again.
    if (fault != "down" && fault != "cut") {
        f.grd_Click(2);
        QCOMPARE(server.asked("/topic/zokk_up/S/2026/03M/BAD.GRF"), 2);
    }
}

void TestReportWindow::monthCellThatIsNoMonth()
{
    RecordServer server;
    server.start();
    WindowsClosedFirst closeFirst;
    // A month cell of "99999" fails before any report window is created and shows ReadError.
    Form1 &f = mainWithGrid(server.server.url(), {{"S", "2026", "99999", "R", ""}});
    f.grd_Click(1);
    QCOMPARE(m_program->boxTexts(), QStringList{ReadError});
    QVERIFY(!forms::reportWindowLoaded());
}

void TestReportWindow::savedRecordOpensAfterTheTerms_data()
{
    QTest::addColumn<QString>("file");    // under the program's folder
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<int>("month");       // as --month gives it
    QTest::addColumn<int>("shownMonth");  // 0: the failure box
    // 144 * 3 samples; pointClickAndExportThroughTheWindow uses the same count when it needs
    // several days.
    const QByteArray record = QByteArray::fromStdString(recordFile(144 * 3));
    QByteArray noMonth = record;
    // With " MESE: 03" gone from the header and no month folder in the Downloads path, no month is
    // found anywhere.
    noMonth.replace(" MESE: 03", "");
    // The "11M" folder wins over the header's 03, the Downloads path falls back to the header's 3,
    // and a --month of 7 wins over both.
    QTest::newRow("the folder's month") << "ALFA/2026/11M/AL01-Monte Beta.GRF" << record << 0 << 11;
    QTest::newRow("the header's month") << "Downloads/AL01-Monte Beta.GRF" << record << 0 << 3;
    QTest::newRow("--month first") << "ALFA/2026/11M/AL01-Monte Beta.GRF" << record << 7 << 7;
    QTest::newRow("no month anywhere") << "Downloads/AL01-Monte Beta.GRF" << noMonth << 0 << 0;
    QTest::newRow("a web page") << "Downloads/AL01-Monte Beta.GRF"
                                << QByteArray("<html><body>404 Not Found</body></html>\r\n") << 0 << 0;
    QTest::newRow("no such file") << "Downloads/AL01-Monte Beta.GRF" << QByteArray() << 0 << 0;
}

// campovista RECORD.GRF: after "Accetto" the main window, then the report
// window on the record as if its row had been clicked; a file that is no
// record gets the download's failure box and leaves the main window usable.
void TestReportWindow::savedRecordOpensAfterTheTerms()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, month);
    QFETCH(int, shownMonth);
    const QString path = m_program->appPath() + u'/' + file;
    // An empty content row writes nothing, so the path does not exist.
    if (!content.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write(content);
    }
    // Only registered here; the record opens once cmdOK on the intro window is clicked.
    forms::openRecordAfterTerms(path, month);
    QPointer<frmIntro> intro = &forms::introWindow();
    intro->show();
    QTest::mouseClick(intro->cmdOK, Qt::LeftButton);
    Form1 &f = forms::mainWindow();
    QVERIFY(f.isVisible());

    if (shownMonth == 0) {
        QCOMPARE(m_program->boxTexts(), QStringList{ReadError});
        QCOMPARE(m_program->boxes[0].icon, desktop::MsgIcon::Critical);
        // The report window was either never created or is hidden.
        QVERIFY(!forms::reportWindowLoaded() || !forms::reportWindow().isVisible());
        QVERIFY(f.List3.isEmpty());
        // The main window is left usable: Command1 enabled and no request marked as running.
        QVERIFY(f.Command1->isEnabled() && !f.requestRunning);
        return;
    }
    QVERIFY(m_program->boxes.isEmpty());
    frm_Grf &g = forms::reportWindow();
    QVERIFY(g.isVisible());
    QCOMPARE(f.List3, loadedLines(content.toStdString()));
    QCOMPARE(project::glb_Mese, int16_t(shownMonth));
    QCOMPARE(project::glb_Record, QStringLiteral("AL01-Monte Beta"));
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    // The record part is the text before the first "-": "AL01-Monte Beta" gives "AL01".
    QCOMPARE(g.sRecord, QStringLiteral("AL01"));
    // Opened once: a later start does not open it again.
    forms::destroyAll();
    QPointer<frmIntro> again = &forms::introWindow();
    again->show();
    QTest::mouseClick(again->cmdOK, Qt::LeftButton);
    QVERIFY(!forms::reportWindowLoaded());
}

void TestReportWindow::clicksThatDoNothing()
{
    RecordServer server;
    server.start();
    WindowsClosedFirst closeFirst;
    Form1 &f = mainWithGrid(server.server.url(), {{"S", "2026", "03", "", ""}, {"S", "2026", "03", "R", ""}});
    const int lines = f.lstDebug->count();
    // An empty record cell.
    f.grd_Click(1);
    // Another request running.
    f.requestRunning = true;
    f.grd_Click(2);
    f.requestRunning = false;
    QCOMPARE(f.lstDebug->count(), lines);
    QCOMPARE(f.iRigaSel, int16_t(0));
    // The link down: one log line, nothing else.
    f.bConnesso = 0;
    f.grd_Click(2);
    QCOMPARE(logLines().mid(lines), QStringList{"Il server risulta disconnesso"});
    QCOMPARE(f.iRigaSel, int16_t(0));
    QVERIFY(m_program->boxes.isEmpty());
    QVERIFY(!forms::reportWindowLoaded());
}

void TestReportWindow::clickToChartFromTheDemoServer()
{
    demo::TreeOptions options;
    // A fixed clock for the demo tree, so the opened record's labels read 12 and 2026.
    options.now = QDateTime(QDate(2026, 12, 12), QTime(12, 0));
    demo::DemoServer demoServer(demo::BuildTree(options));
    // Port 0 lets the server pick a free port, which start() returns.
    const int port = demoServer.start(0);
    WindowsClosedFirst closeFirst;
    diruz::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    Form1 &f = forms::mainWindow();
    f.show();
    // Command1 loads the month list from the demo server into the grid.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY(f.grd->Rows() > 2);

    // Model row 1, column 3 is the record cell of grid row 2, which is why lblRecord is compared
    // with TextMatrix(2, 3).
    const QRect cell = f.grd->visualRect(f.grd->model()->index(1, 3));
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY2(m_program->boxes.isEmpty(), qPrintable(m_program->boxTexts().join('|')));
    frm_Grf &g = forms::reportWindow();
    QVERIFY(g.isVisible());
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(g.lblMese->text(), QStringLiteral("12"));
    QCOMPARE(g.lblAnno->text(), QStringLiteral("2026"));
    QCOMPARE(g.lblRecord->text(), f.grd->TextMatrix(2, 3));
    // Eleven and a half days of samples: the field-strength panel has its
    // trace up to day 12 and nothing after it.
    const QImage image = g.page.Pic.image();
    // Counts navy pixels in one column over the field-strength panel, 560 to 2560 twips.
    auto bluesInColumn = [&](int xTwips) {
        int count = 0;
        for (int y = twipsPixel(560); y <= twipsPixel(2560); ++y)
            count += (image.pixel(twipsPixel(xTwips), y) | 0xFF000000u) == qRgb(0, 0, 128);
        return count;
    };
    int daysWithTrace = 0;
    // Each day is 288 twips wide from x = 1640, probed at its middle: day 1 at 1784 and day 11 at
    // 4664. The later probe at 5528 is the middle of day 14.
    for (int day = 1; day <= 11; ++day)
        daysWithTrace += bluesInColumn(1640 + 288 * (day - 1) + 144) > 0;
    QVERIFY(daysWithTrace >= 10); // a gap may take one
    QCOMPARE(bluesInColumn(1640 + 288 * 13 + 144), 0);
    // What the window shows is the canvas.
    const QImage shown = g.Pic->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(twipsPixel(1640), twipsPixel(1500)), qRgb(0, 0, 0));
}

void TestReportWindow::pointClickAndExportThroughTheWindow()
{
    Form1 &f = forms::mainWindow();
    f.List3 = loadedLines(recordFile(144 * 3));
    project::glb_Mese = 3;
    project::glb_Record = QStringLiteral("ZK1-Monte");
    frm_Grf &g = forms::reportWindow();
    g.Show();
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);

    // Over day 2 of the field-strength panel: the day label and the arrows.
    auto pixel = [](double x, double y) { return QPoint(twipsPixel(x), twipsPixel(y)); };
    // 1640 + 288 + 100 = 2028 twips, inside day 2, which spans 1928 to 2216.
    const QPoint day2 = pixel(1640 + 288 + 100, 1500);
    QTest::mouseMove(g.Pic, day2);
    QTRY_VERIFY(g.page.overlay.lblDay.Visible);
    QCOMPARE(g.page.overlay.lblDay.Caption, QStringLiteral("2"));
    QCOMPARE(g.cursor().shape(), Qt::SizeAllCursor);
    // What the window shows: the label over the canvas, not in it.
    QVERIFY(g.Pic->grab().toImage() != g.page.Pic.image());

    QCOMPARE(project::glb_Esito, int16_t(-1));
    QTest::mouseClick(g.Pic, Qt::LeftButton, {}, day2);
    QCOMPARE(g.iGrafico, report::ChartKind::FieldDay);
    QCOMPARE(project::glb_Esito, int16_t(0)); // a day chart reports 0
    QCOMPARE(g.iGiorno, int16_t(2));
    // The stored y is in twips, 15 per pixel here, so it is the pixel y times 15.
    QCOMPARE(g.iMouseY, int16_t(day2.y() * 15));
    // The arrows stay until the pointer leaves the chart's area.
    QTest::mouseMove(g.Pic, pixel(1000, 200));
    QTRY_COMPARE(g.cursor().shape(), Qt::ArrowCursor);

    // A marker at 06:00.
    const QPoint six = pixel(1640 + 36 * 62, 5000);
    QTest::mouseMove(g.Pic, six);
    QTRY_VERIFY(g.page.overlay.Line1[0].Visible);
    QTest::mouseClick(g.Pic, Qt::LeftButton, {}, six);
    QCOMPARE(g.page.iNumMarker, int16_t(1));
    // A right click fixes nothing; a double click fixes one.
    QTest::mouseClick(g.Pic, Qt::RightButton, {}, six);
    QCOMPARE(g.page.iNumMarker, int16_t(1));
    const QPoint nine = pixel(1640 + 54 * 62, 5000);
    QTest::mouseMove(g.Pic, nine);
    // The moving marker line follows the pointer, stored in twips at 15 per pixel.
    QTRY_COMPARE(g.page.overlay.Line1[1].line.p1().x(), nine.x() * 15.0);
    // As the desktop delivers it: a click, then a double-click press and its release.
    QTest::mouseClick(g.Pic, Qt::LeftButton, {}, nine);
    // The double-click press is sent by hand between a click and a release, in that order; that
    // sequence must fix exactly one more marker.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(nine), g.Pic->mapToGlobal(QPointF(nine)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.Pic, &second);
    QTest::mouseRelease(g.Pic, Qt::LeftButton, {}, nine);
    QCOMPARE(g.page.iNumMarker, int16_t(2));

    QTest::mouseClick(g.cmd_Salva, Qt::LeftButton);
    QVERIFY(m_program->boxes.isEmpty());
    // Export builds the name from Intest2, the year, the month name and the day, under
    // grafici/2026/03M.
    const QString path = m_program->appPath() + "/grafici/2026/03M/ZK1 Monte Alto-2026-MARZO-02C-ZK1-ZOK.BMP";
    const QImage exported = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(exported, g.page.Pic.image().convertToFormat(QImage::Format_RGB32));

    // Again, with a new reading in the box, through the real question box,
    // whose buttons read as on an Italian desktop: Enter answers "No" and the
    // earlier file stays.
    QTest::mouseMove(g.Pic, pixel(1640 + 80 * 62, 5000));
    QTRY_VERIFY(g.page.Pic.image().convertToFormat(QImage::Format_RGB32) != exported);
    // Clearing the sink hands back the recorder and lets the real question box appear; the
    // recorder is restored after the click.
    const desktop::MessageSink recorder = desktop::setMessageSink({});
    // installDialogs fails when the Italian Qt translation is not installed.
    QVERIFY2(windows::installDialogs(), "Qt's Italian translation (qt6-translations-l10n) is missing");
    QString question;
    QStringList buttons;
    bool defaultIsNo = false;
    // Runs inside the question box's modal loop started by the click below. It reads the text,
    // button labels and default button, then Return answers with the default.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        question = box->text();
        for (QAbstractButton *button : box->buttons())
            buttons << button->text().remove(u'&');
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(g.cmd_Salva, Qt::LeftButton);
    desktop::setMessageSink(recorder);
    QCOMPARE(question, QStringLiteral("Esiste gia' un report salvato con questo nome.\nSovrascrivere il report esistente ?"));
    // Sorted, so the platform's button order does not matter.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sì")}));
    QVERIFY(defaultIsNo);
    // Answering No leaves the earlier export as it was.
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), exported);

    // No printer here: nothing happens and nothing is said.
    QTest::mouseClick(g.cmd_Print, Qt::LeftButton);
    QVERIFY(m_program->boxes.isEmpty());

    // Back to the overview.
    QTest::mouseClick(g.cmdTorna, Qt::LeftButton);
    // The return also clears both markers.
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(g.page.iNumMarker, int16_t(0));
}

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
