/*
 * Builds the report window's controls in twips and runs the report. On activation it reads the
 * record buffer into the day model, fills the top bar's labels and draws the month's overview,
 * setting the global status to -1 on success or 0 on failure. Canvas moves, releases and clicks go
 * to the report logic together with the shared page, and the canvas is repainted afterwards. The
 * back button redraws the overview only from a day chart. Export and print work on the page's
 * picture, and the scroll bar slides the canvas up and down beneath the raised bars.
 */
#include "frmgrf.h"

#include "activeform.h"
#include "basic/fonts.h"
#include "basic/int16.h"
#include "charts/overview.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "desktop/mousepointer.h"
#include "picview.h"
#include "report/chartswitch.h"
#include "report/cursorreadout.h"
#include "report/export.h"
#include "releasebutton.h"
#include "window.h"

#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollBar>

namespace windows {

using basic::uiFont;
using project::glb_Esito;

namespace {

// The page is built with this ratio; without a primary screen it falls back to 1.0.
qreal screenRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// The year, month and record labels differ only in their left edge and width; all are 285 twips
// high, 60 twips from the frame's top.
QLabel *valueLabel(QWidget *parent, int left, int width)
{
    auto *label = new QLabel(parent);
    placeTwips(label, left, 60, width, 285);
    setColors(label, Qt::white, Qt::black);
    label->setFont(uiFont(basic::LargePt, true));
    return label;
}
} // namespace

// m_List3 is a reference to the caller's list, so that list must outlive the window, and every
// activation reads whatever it holds at that moment.
frm_Grf::frm_Grf(const QStringList &List3, QWidget *parent)
    : QWidget(parent), page(screenRatio()), m_List3(List3)
{
    setWindowTitle(QString());
    setClientTwips(this, 12000, 8595);
    setColors(this, LightBlue, Qt::black);
    setFont(uiFont());

    Pic = new PicView(page, this);
    placeTwips(Pic, 240, 420, charts::CanvasWidthTwips, charts::CanvasHeightTwips);
    // Set only after Pic exists, since the callback dereferences it whenever the page asks for a
    // repaint.
    page.refresh = [this] { Pic->update(); };

    Frame1 = new QGroupBox(this);
    placeTwips(Frame1, 30, 0, 11925, 380);
    setColors(Frame1, LightBlue, Qt::black);

    Label1 = new QLabel(QStringLiteral(" ZOK MERIDA - report"), Frame1);
    placeTwips(Label1, 150, 60, 1935, 195);
    setColors(Label1, LightBlue, DarkBlue);
    Label1->setFont(uiFont(basic::SmallPt, true));

    lblAnno = valueLabel(Frame1, 2220, 765);
    lblMese = valueLabel(Frame1, 3060, 735);
    lblRecord = valueLabel(Frame1, 3870, 4485);

    cmdTorna = new ReleaseButton(QStringLiteral("<<"), Frame1);
    placeTwips(cmdTorna, 8460, 90, 825, 255);
    cmd_Salva = new QPushButton(QStringLiteral("Esporta"), Frame1);
    placeTwips(cmd_Salva, 9360, 90, 915, 255);
    cmd_Print = new QPushButton(QStringLiteral("Stampa"), Frame1);
    placeTwips(cmd_Print, 10320, 90, 795, 255);
    Command1 = new QPushButton(QStringLiteral("Esci"), Frame1);
    placeTwips(Command1, 11160, 90, 675, 255);

    Frame2 = new QFrame(this);
    placeTwips(Frame2, 60, 8490, 11925, 130);
    setColors(Frame2, LightBlue, Qt::black);

    scrFatt = new QScrollBar(Qt::Vertical, this);
    placeTwips(scrFatt, 11580, 420, 285, 8055);
    // With the handler below, value 0 puts the canvas top at 390 twips and value 30 puts it at 390
    // - 6600 = -6210 twips.
    scrFatt->setRange(0, 30);
    scrFatt->setValue(0);
    // One step a click, the page moved when the thumb is let go, and no menu.
    scrFatt->setSingleStep(1);
    scrFatt->setPageStep(1);
    scrFatt->setTracking(false);
    scrFatt->setContextMenuPolicy(Qt::NoContextMenu);

    // The page slides under the bars.
    Frame1->raise();
    Frame2->raise();
    scrFatt->raise();

    // Whenever ActiveForm reports this window as activated, the labels, the model and the overview
    // are rebuilt from the current record.
    connect(&ActiveForm::instance(), &ActiveForm::activated, this, [this](QWidget *form) {
        if (form == this)
            Form_Activate();
    });
}

void frm_Grf::Show()
{
    show();
    raise();
    activateWindow();
    // Once, whether or not the window manager gives it the focus; the focus
    // arriving later finds it active already.
    ActiveForm::instance().activate(this);
    Form_Activate();
}

void frm_Grf::reportFailure()
{
    desktop::MsgBox(QStringLiteral("Errore irreversibile durante la lettura dei dati del record ") + project::glb_Record,
                    desktop::MsgIcon::Critical);
}

bool frm_Grf::drawOverview()
{
    // The overview uses the loaded model's month and a header taken from the report state.
    const bool ok = charts::DrawOverview(page, model.month, report::ReportHeader(*this));
    glb_Esito = ok ? -1 : 0;
    // A half-drawn page is no chart: the readout and clicks leave it alone.
    iGrafico = ok ? report::ChartKind::Overview : report::ChartKind::None;
    return ok;
}

void frm_Grf::Form_Activate()
{
    desktop::SetMousePointer(desktop::Hourglass);
    lblMese->setText(QString::number(project::glb_Mese));
    lblRecord->setText(project::glb_Record);
    // An unknown month gives an empty name, which leaves the previous sNomeMese in place.
    if (const QString name = report::ReportMonthName(project::glb_Mese); !name.isEmpty())
        sNomeMese = name;

    const bool loaded = report::LoadDayData(m_List3, iGiorno, model);
    glb_Esito = loaded ? -1 : 0;
    lblAnno->setText(model.header.Anno);
    // After a failed load the year label still shows whatever the model's header holds, and
    // nothing is drawn.
    if (!loaded) {
        reportFailure();
    } else {
        report::SetRecordText(*this, project::glb_Record);
        if (!drawOverview())
            reportFailure();
    }
    desktop::SetMousePointer(desktop::Default);
}

void frm_Grf::cmdTorna_MouseUp()
{
    // Only a day chart is replaced by the overview; if that redraw fails, the failure box appears
    // and no repaint follows. From any other chart the window is just repainted.
    if ((iGrafico == report::ChartKind::FieldDay || iGrafico == report::ChartKind::ModulationDay) && !drawOverview()) {
        reportFailure();
        return;
    }
    update();
}

void frm_Grf::Command1_Click()
{
    // The window is only hidden, so Show can bring it back with a fresh activation.
    hide();
}

void frm_Grf::Pic_MouseMove(double X, double Y)
{
    // An empty result leaves the cursor as it is; a shape other than SizeAll restores the default
    // cursor.
    if (const auto shape = report::Pic_MouseMove(*this, page, X, Y)) {
        if (*shape == report::PointerShape::SizeAll)
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
    }
    Pic->update();
}

void frm_Grf::Pic_MouseUp(double Y)
{
    report::Pic_MouseUp(*this, Y);
}

void frm_Grf::Pic_Click()
{
    // A day chart drawn reports no status.
    if (report::Pic_Click(*this, page, m_List3))
        glb_Esito = 0;
    Pic->update();
}

void frm_Grf::cmd_Salva_Click()
{
    // The overlay lines and day label are painted only by the canvas widget, so the exported image
    // holds the chart without them.
    report::ExportChart(*this, page.Pic.image());
}

void frm_Grf::cmd_Print_Click()
{
    // No printer: nothing to do, and nothing to say.
    if (QPrinterInfo::defaultPrinter().isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    report::PrintChart(page.Pic, printer);
}

void frm_Grf::scrFatt_Change(int value)
{
    // For example, value 2 gives 390 - 440 = -50 twips, so the canvas starts just above the client
    // area; the x position is kept.
    const basic::Int16 top = basic::Int16(390) - basic::Int16(220) * basic::Int16::from(value);
    Pic->move(Pic->x(), basic::twipsToPixels(top.value()));
}

} // namespace windows
