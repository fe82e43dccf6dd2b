/*
 * Builds the main window, placing every widget in twips on a fixed client area. Form_Load, which
 * the constructor does not call, sets the grid's column widths and header, picks the current month
 * and year for the date label and makes the tmp folder. Closing the window ends the whole program
 * unless it is already ending. The slideshow timer only gets its interval here.
 */
#include "form1.h"

#include "basic/vbtext.h"
#include "catalogue/stationdata.h"
#include "desktop/environment.h"
#include "flexgrid.h"
#include "basic/fonts.h"
#include "pictures.h"
#include "releasebutton.h"
#include "window.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace windows {

using basic::uiFont;
using basic::LargePt;

namespace {
const QColor LogBack = basic::vbColor(0x400000);
constexpr int SlideshowIntervalMs = 1800;

// Each picture is drawn at the label's pixel size, and scaled contents keep it filling the label
// if that size changes.
QLabel *imageBox(QWidget *parent, int index, int l, int t, int w, int h)
{
    auto *box = new QLabel(parent);
    placeTwips(box, l, t, w, h);
    box->setScaledContents(true);
    box->setPixmap(QPixmap::fromImage(designPicture(index, box->size())));
    return box;
}

struct DecorationLine {
    int x1, y1, x2, y2;
    bool blue;
};

// Decoration only: blue rules around the slideshow, white ones around the lower panels.
constexpr DecorationLine DecorationLines[] = {
    {330, 90, 11100, 90, true},       {330, 2970, 11100, 2970, true},
    {330, 90, 330, 2970, true},       {11100, 90, 11100, 2970, true},
    {330, 3090, 11100, 3090, false},  {330, 3810, 11100, 3810, false},
    {330, 9300, 11100, 9300, false},  {330, 10350, 11100, 10350, false},
    {330, 3090, 330, 10350, false},   {11100, 3090, 11100, 10350, false},
    {11370, 5205, 15150, 5205, false},
};
} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Z.O.K. Dezorodeitoring data cloud v.1.01"));
    setClientTwips(this, 15240, 10530);
    setColors(this, FormGrey, Qt::black);
    setFont(uiFont());

    // Drawn first, so the widgets created after them lie on top.
    addDecorationLines();

    Image1 = imageBox(this, 1, 390, 150, 3660, 2760);
    Image2 = imageBox(this, 2, 4290, 150, 6705, 2760);
    Image3 = imageBox(this, 3, 11430, 150, 3660, 4905);
    Image4 = imageBox(this, 4, 11430, 5370, 3660, 4905);

    Command1 = new QPushButton(QStringLiteral("Apri la connessione al cloud ZOK"), this);
    placeTwips(Command1, 630, 3240, 2655, 435);
    // A click handler: Enter on the focused button runs it too, as Space does.
    Command1->setAutoDefault(true);
    Command2 = new ReleaseButton(QStringLiteral("Chiudi la connessione"), this);
    placeTwips(Command2, 3420, 3240, 2685, 435);

    Shape1 = new QFrame(this);
    placeTwips(Shape1, 7290, 3180, 3405, 555);
    Shape1->setFrameShape(QFrame::Box);
    // A plain one-pixel box framing the two arrows and the date label.
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setLineWidth(1);

    cmdDwn = new ReleaseButton(QStringLiteral("<-"), this);
    placeTwips(cmdDwn, 7380, 3240, 675, 435);
    cmdDwn->setFont(uiFont(LargePt, true));
    lblDate = new QLabel(this);
    placeTwips(lblDate, 8130, 3330, 1725, 285);
    lblDate->setFont(uiFont(LargePt, true));
    lblDate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setColors(lblDate, FormGrey, DarkBlue);
    cmdUp = new ReleaseButton(QStringLiteral("+>"), this);
    placeTwips(cmdUp, 9960, 3240, 675, 435);
    cmdUp->setFont(uiFont(LargePt, true));

    Frame1 = new QGroupBox(QStringLiteral("Scelta record da visualizzare"), this);
    placeTwips(Frame1, 630, 3870, 10095, 5325);
    setColors(Frame1, LightBlue, DarkBlue);
    grd = new FlexGrid(22, Frame1);
    placeTwips(grd, 210, 360, 9705, 4665);
    grd->setFont(uiFont());
    // The grid's base and text get the system window colours rather than whatever the form and
    // frame were given.
    QPalette gridPalette = grd->palette();
    gridPalette.setColor(QPalette::Base, FlexGrid::windowBackground());
    gridPalette.setColor(QPalette::Text, FlexGrid::windowText());
    grd->setPalette(gridPalette);

    lstDebug = new DebugList(this);
    placeTwips(lstDebug, 600, 9420, 10155, 840);
    // The log only grows; one line height keeps adding a line cheap however long it gets.
    lstDebug->setUniformItemSizes(true);
    setColors(lstDebug, LogBack, Qt::white);
    // The log's colours are for its lines, not its scroll bars.
    lstDebug->verticalScrollBar()->setPalette(QPalette());
    lstDebug->horizontalScrollBar()->setPalette(QPalette());

    // Only the interval is set; the timer is not started here.
    tmrImg.setInterval(SlideshowIntervalMs);

    // Tab runs across the top buttons and the date arrows, then to the log; the grid takes no
    // focus.
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, cmdDwn);
    setTabOrder(cmdDwn, cmdUp);
    setTabOrder(cmdUp, lstDebug);
}

void Form1::addDecorationLines()
{
    for (const DecorationLine &l : DecorationLines) {
        auto *line = new QFrame(this);
        // Each line is a rectangle between its two points with zero width or height; qMax makes it
        // one pixel thick, so {330, 90, 11100, 90} shows as a 1-pixel-high rule.
        const QRect r = basic::twipsRect(l.x1, l.y1, l.x2 - l.x1, l.y2 - l.y1);
        line->setGeometry(r.x(), r.y(), qMax(1, r.width()), qMax(1, r.height()));
        setColors(line, l.blue ? Qt::blue : Qt::white, Qt::black);
    }
}

void Form1::Form_Load()
{
    bConnesso = 0;

    // Widths are in twips; setColWidth converts them to pixels.
    grd->setColWidth(0, 4000);
    grd->setColWidth(1, 600);
    grd->setColWidth(2, 400);
    grd->setColWidth(3, 4000);
    catalogue::WriteGridHeader(grd->cells());

    sNomiMese = catalogue::MonthNames;

    const QDate today = desktop::Today();
    // Four digits, padded with zeros.
    sAnno = basic::Format(today.year(), QStringLiteral("0000"));
    iMese = static_cast<int16_t>(today.month());
    // iMese is 1..12 from the date, so it indexes the month names directly.
    sMese = sNomiMese[iMese];
    lblDate->setText(sMese + u' ' + sAnno);

    // Usually the folder exists already; either way the log says it was made.
    QDir().mkpath(desktop::AppPath() + QStringLiteral("/tmp"));
    lstDebug->AddItem(QStringLiteral("Creata cartella \\tmp"));
}

void Form1::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The check keeps EndProgram from running again when the program is already ending.
    if (!desktop::ProgramEnding())
        desktop::EndProgram();
}

} // namespace windows
