/*
 * Keeps one instance of each window behind a QPointer, created and wired on first request and
 * forgotten once it is deleted. Accepting the intro unloads it and shows the main window, which
 * then opens any record queued by openRecordAfterTerms. Lines queued by logOnLoad are added after
 * the main window's Form_Load. The report window is built on the main window's List3, so it brings
 * the main window into being first.
 */
#include "forms.h"

#include "desktop/environment.h"
#include "windows/flexgrid.h"
#include "windows/form1.h"
#include "windows/frmgrf.h"
#include "windows/picview.h"
#include "windows/frmintro.h"
#include "windows/releasebutton.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <utility>

namespace forms {

namespace {
// A QPointer turns null when its window is deleted, so each accessor below rebuilds a window that
// is gone.
QPointer<windows::frmIntro> g_intro;
QPointer<windows::Form1> g_main;
QPointer<windows::frm_Grf> g_report;
// An empty path means no record is waiting to be opened.
struct {
    QString path;
    int month = 0;
} g_recordToOpen;
QStringList g_logOnLoad;

void wireIntro(windows::frmIntro &intro)
{
    QObject::connect(&intro, &windows::frmIntro::accepted, &intro, [] {
        unloadIntro();
        mainWindow().show();
        // std::exchange empties the path, so a later acceptance opens nothing; the month is left
        // as it was.
        if (!g_recordToOpen.path.isEmpty())
            mainWindow().OpenRecordFile(std::exchange(g_recordToOpen.path, {}), g_recordToOpen.month);
    });
}

void wireMain(windows::Form1 &f)
{
    using windows::Form1;
    using windows::ReleaseButton;
    QObject::connect(&f.Inet1, &diruz::Transfer::StateChanged, &f, &Form1::Inet1_StateChanged);
    QObject::connect(f.Command1, &QPushButton::clicked, &f, &Form1::Command1_Click);
    QObject::connect(f.Command2, &ReleaseButton::mouseUp, &f, &Form1::Command2_MouseUp);
    QObject::connect(f.cmdDwn, &ReleaseButton::mouseUp, &f, &Form1::cmdDwn_MouseUp);
    QObject::connect(f.cmdUp, &ReleaseButton::mouseUp, &f, &Form1::cmdUp_MouseUp);
    QObject::connect(&f.tmrImg, &QTimer::timeout, &f, &Form1::tmrImg_Timer);
    QObject::connect(f.grd, &windows::FlexGrid::rowClicked, &f, &Form1::grd_Click);
    QObject::connect(&f, &Form1::showReport, &f, [] { reportWindow().Show(); });
}

void wireReport(windows::frm_Grf &g)
{
    using windows::frm_Grf;
    QObject::connect(g.cmdTorna, &windows::ReleaseButton::mouseUp, &g, &frm_Grf::cmdTorna_MouseUp);
    QObject::connect(g.Command1, &QPushButton::clicked, &g, &frm_Grf::Command1_Click);
    QObject::connect(g.scrFatt, &QScrollBar::valueChanged, &g, &frm_Grf::scrFatt_Change);
    QObject::connect(g.cmd_Salva, &QPushButton::clicked, &g, &frm_Grf::cmd_Salva_Click);
    QObject::connect(g.cmd_Print, &QPushButton::clicked, &g, &frm_Grf::cmd_Print_Click);
    QObject::connect(g.Pic, &windows::PicView::mouseMoved, &g, &frm_Grf::Pic_MouseMove);
    // The handler takes only the vertical position; X is dropped.
    QObject::connect(g.Pic, &windows::PicView::mouseUp, &g, [&g](double, double Y) { g.Pic_MouseUp(Y); });
    QObject::connect(g.Pic, &windows::PicView::clicked, &g, &frm_Grf::Pic_Click);
}
} // namespace

void openRecordAfterTerms(const QString &path, int month)
{
    g_recordToOpen = {path, month};
}

windows::frmIntro &introWindow()
{
    if (!g_intro) {
        g_intro = new windows::frmIntro;
        wireIntro(*g_intro);
    }
    return *g_intro;
}

void unloadIntro()
{
    if (!g_intro)
        return;
    g_intro->close();
    // Uses deleteLater rather than delete because this runs from inside the intro's own accepted
    // signal.
    g_intro->deleteLater();
    g_intro = nullptr;
}

void logOnLoad(const QStringList &lines)
{
    g_logOnLoad << lines;
}

windows::Form1 &mainWindow()
{
    if (!g_main) {
        g_main = new windows::Form1;
        wireMain(*g_main);
        // Form_Load runs before the queued lines are added, and the queue is emptied so each line
        // appears once.
        g_main->Form_Load();
        for (const QString &line : std::exchange(g_logOnLoad, {}))
            g_main->lstDebug->AddItem(line);
    }
    return *g_main;
}

bool mainWindowLoaded()
{
    return !g_main.isNull();
}

windows::frm_Grf &reportWindow()
{
    if (!g_report) {
        // Asking for the report window also creates the main window, whose List3 it is handed.
        g_report = new windows::frm_Grf(mainWindow().List3);
        wireReport(*g_report);
    }
    return *g_report;
}

bool reportWindowLoaded()
{
    return !g_report.isNull();
}

void destroyAll()
{
    // Deleting a null QPointer does nothing, so windows that were never made are passed over.
    delete g_intro;
    // The report window reads the main window's buffer: it goes first.
    delete g_report;
    delete g_main;
}

void installProgramEnder()
{
    desktop::setProgramEnder([] {
        // Windows are only hidden here; they are deleted later by destroyAll.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::exit(0);
    });
}

} // namespace forms
