// The whole road as a user takes it, against the real demo data server
// started as its own process: terms, connection, grid, overview, day charts,
// markers, export, month navigation, closing and opening again.

#include "app/forms.h"
#include "basic/twips.h"
#include "charts/geometry.h"
#include "support/mainlog.h"
#include "support/programfixture.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/frmintro.h"
#include "windows/picview.h"
#include "windows/releasebutton.h"

#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

using namespace windows;
using charts::twipsPixel;

namespace {

QPoint pixel(double x, double y)
{
    return QPoint(twipsPixel(x), twipsPixel(y));
}

// Lines that must stand in the log in this order, others between them.
bool inOrder(const QStringList &log, const QStringList &lines, QString &missing)
{
    qsizetype from = 0;
    for (const QString &line : lines) {
        from = log.indexOf(line, from);
        if (from < 0) {
            missing = line;
            return false;
        }
        ++from;
    }
    return true;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theWholeRoad();

private:
    void pointAndClick(frm_Grf &g, QPoint at);

    QProcess m_server;
    int m_port = 0;
};

void TestEndToEnd::initTestCase()
{
    // A free port, then the real server on it.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    m_port = probe.serverPort();
    probe.close();
    m_server.start(QStringLiteral(ZOK_DEMO_SERVER), {QStringLiteral("--port"), QString::number(m_port)});
    QVERIFY(m_server.waitForStarted());
    QVERIFY(m_server.waitForReadyRead(10000));
    QVERIFY(m_server.readAllStandardOutput().contains("listening"));
}

void TestEndToEnd::cleanupTestCase()
{
    m_server.terminate();
    m_server.waitForFinished(5000);
}

void TestEndToEnd::pointAndClick(frm_Grf &g, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), g.Pic->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(g.Pic, &move);
    QTest::mouseClick(g.Pic, Qt::LeftButton, {}, at);
}

void TestEndToEnd::theWholeRoad()
{
    // The server's clock and ours agree on the month.
    ProgramFixture program(forms::destroyAll, QDate::currentDate());
    diruz::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    const QDate today = QDate::currentDate();

    frmIntro &intro = forms::introWindow();
    intro.show();
    QTest::mouseClick(intro.cmdOK, Qt::LeftButton);
    QVERIFY(forms::mainWindowLoaded());
    Form1 &f = forms::mainWindow();
    QTRY_VERIFY(f.isVisible());

    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxTexts().join('|')));
    QVERIFY(f.grd->Rows() > 5);
    QCOMPARE(f.bConnesso, int16_t(-1));

    // The month before, complete whatever today's date: a record of it.
    const QString before = f.lblDate->text();
    QTest::mouseClick(f.cmdDwn, Qt::LeftButton);
    QVERIFY(f.lblDate->text() != before);
    QVERIFY(f.grd->Rows() > 5);
    const QDate month = today.addMonths(-1);
    const QRect cell = f.grd->visualRect(f.grd->model()->index(0, 3));
    QTest::mouseClick(f.grd->viewport(), Qt::LeftButton, {}, cell.center());
    frm_Grf &g = forms::reportWindow();
    QTRY_VERIFY(g.isVisible());
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    QCOMPARE(g.lblRecord->text(), f.grd->TextMatrix(1, 3));
    QCOMPARE(g.lblMese->text(), QString::number(month.month()));

    // Day 1 from the field-strength panel; four markers on its chart.
    const double day = 1640 + 100;
    QMouseEvent over(QEvent::MouseMove, QPointF(pixel(day, 1500)), g.Pic->mapToGlobal(QPointF(pixel(day, 1500))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.Pic, &over);
    QVERIFY(g.page.overlay.lblDay.Visible);
    QCOMPARE(g.page.overlay.lblDay.Caption, QStringLiteral("1"));
    QCOMPARE(g.cursor().shape(), Qt::SizeAllCursor);
    pointAndClick(g, pixel(day, 1500));
    QCOMPARE(g.iGrafico, report::ChartKind::FieldDay);
    QCOMPARE(g.iGiorno, int16_t(1));
    for (int marker = 0; marker < 4; ++marker)
        pointAndClick(g, pixel(1640 + (20 + 30 * marker) * 62, 5000));
    QCOMPARE(g.page.iNumMarker, int16_t(4));

    // Back, then the deviation panel of the same day and one marker there.
    QTest::mouseClick(g.cmdTorna, Qt::LeftButton);
    QCOMPARE(g.iGrafico, report::ChartKind::Overview);
    pointAndClick(g, pixel(day, 4500));
    QCOMPARE(g.iGrafico, report::ChartKind::ModulationDay);
    const QPoint marker = pixel(1640 + 60 * 62, 3000);
    pointAndClick(g, marker);
    QCOMPARE(g.page.iNumMarker, int16_t(1));

    QTest::mouseClick(g.cmd_Salva, Qt::LeftButton);
    QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxTexts().join('|')));
    const QString folder = program.appPath() + QStringLiteral("/grafici/%1/%2M")
                                                   .arg(month.year())
                                                   .arg(month.month(), 2, 10, QChar(u'0'));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*-01M-*-ZOK.BMP")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    const QImage saved = QImage(folder + u'/' + files.first()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(saved.size(), QSize(754, 968));
    // The frame, the stamped marker's top edge, and a curve point of the day.
    QCOMPARE(saved.pixel(twipsPixel(1640), twipsPixel(3000)), qRgb(0, 0, 0));
    QCOMPARE(saved.pixel(marker.x(), twipsPixel(500)), qRgb(0, 0, 0));
    int blue = 0;
    for (int y = twipsPixel(760); y < twipsPixel(5560); ++y)
        blue += saved.pixel(twipsPixel(1640 + 40 * 62), y) == qRgb(0, 0, 128);
    QVERIFY(blue > 0);

    QString missing;
    QVERIFY2(inOrder(logLines(),
                     {QStringLiteral("Creata cartella \\tmp"), QStringLiteral("Richiesta connessione al cloud ZOK in corso"),
                      QStringLiteral("Richiesta file al cloud ZOK in corso"), QStringLiteral("Dati acquisiti e salvati")},
                     missing),
             qPrintable(missing));

    // Back to this month; the grid follows.
    QTest::mouseClick(f.cmdUp, Qt::LeftButton);
    QCOMPARE(f.lblDate->text(), before);
    QVERIFY(f.grd->Rows() > 5);

    // Closed, then opened again.
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    QCOMPARE(f.bConnesso, int16_t(0));
    QCOMPARE(logLines().last(), QStringLiteral("Connessione al Server Diruz ZOK chiusa "));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(f.bConnesso, int16_t(-1));
    QVERIFY(f.grd->Rows() > 5);
    QVERIFY2(program.boxes.isEmpty(), qPrintable(program.boxTexts().join('|')));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
