// The main window's event handlers: the connection buttons, the month buttons,
// the record grid, the slideshow step and the transfer's state events. Each reads its
// controls, calls the logic and writes the results back.

#include "basic/vbcolor.h"
#include "basic/vbtext.h"
#include "catalogue/months.h"
#include "catalogue/recorddownload.h"
#include "catalogue/stationdata.h"
#include "desktop/environment.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "desktop/mousepointer.h"
#include "diruz/connectionstate.h"
#include "diruz/envelope.h"
#include "diruz/gallery.h"
#include "diruz/urls.h"
#include "flexgrid.h"
#include "form1.h"
#include "record/savedrecord.h"

#include <QLabel>
#include <QScopedValueRollback>

namespace windows {

using project::glb_Esito;
using project::glb_Mese;
using project::glb_Record;

namespace {
// An address with no listener: requesting it drops the link without a box.
const QString PlaceholderUrl = QStringLiteral("http://127.0.0.1:1/");
// A record that could not be had or read.
const QString ReadError = QStringLiteral("    Si è verificato un errore irreversibile di lettura dei dati     ");
} // namespace

void Form1::Inet1_StateChanged(int State)
{
    diruz::Inet1_StateChanged(State, bConnesso, *lstDebug);
}

void Form1::Command1_Click()
{
    if (bConnesso == -1 || requestRunning)
        return;
    // A second opening or a month change must not start while this one runs.
    QScopedValueRollback<bool> running(requestRunning, true);

    desktop::SetMousePointer(desktop::Hourglass);
    repaint();
    lstDebug->AddItem(QStringLiteral("Richiesta connessione al cloud ZOK in corso"));
    repaint();
    RichTBox1.clear();
    List2.clear();

    bool failed = !diruz::Request(*this, Inet1, diruz::PictureListUrl());
    if (!failed) {
        glb_Esito = diruz::ParseImageList(RichTBox1, List2, *lstDebug);
        if (glb_Esito == -1) {
            const qsizetype n = List2.size();
            glb_Esito = diruz::DownloadImages(*this, Inet1);
            if (glb_Esito <= 0) {
                lstDebug->AddItem(QStringLiteral("Errore di gestione di tutte le immagini"));
            } else {
                if (glb_Esito < n)
                    lstDebug->AddItem(QStringLiteral("Non tutte le immagini sono state gestite correttamente"));
                tmrImg.start();
            }
            repaint();
        } else {
            lstDebug->AddItem(QStringLiteral("Errore di lettura della lista immagini"));
        }

        glb_Esito = catalogue::RequestStationData(*this, Inet1, grd->cells(), *lstDebug);
        if (glb_Esito == 0) {
            lstDebug->AddItem(QStringLiteral("Impossibile la lettura dei dati richiesti sul cloud ZOK "));
            failed = true;
        }
    }

    desktop::SetMousePointer(desktop::Default);
    if (failed)
        desktop::MsgBox(QStringLiteral("    Errore irreversibile di connessione al cloud   "), desktop::MsgIcon::Critical);
}

void Form1::Command2_MouseUp()
{
    if (bConnesso == 0)
        return;
    desktop::SetMousePointer(desktop::Hourglass);
    repaint();
    Inet1.OpenURL(PlaceholderUrl);
    grd->Clear();
    grd->setRows(22);
    catalogue::WriteGridHeader(grd->cells());
    repaint();
    bConnesso = 0;
    desktop::SetMousePointer(desktop::Default);
    lstDebug->AddItem(QStringLiteral("Connessione al Server Diruz ZOK chiusa "));
    repaint();
}

void Form1::tmrImg_Timer()
{
    const std::optional<diruz::Slide> slide = diruz::NextSlide(*this);
    if (!slide)
        return;
    const QImage picture = diruz::LoadPictureFromURL(Inet1, slide->path);
    if (!picture.isNull())
        (slide->slot == 1 ? Image1 : Image2)->setPixmap(QPixmap::fromImage(picture));
}

void Form1::afterMonthChange()
{
    iRigaSel = 0;
    lblDate->setText(sMese + u' ' + sAnno);
    if (bConnesso == -1) {
        QScopedValueRollback<bool> running(requestRunning, true);
        glb_Esito = catalogue::RequestStationData(*this, Inet1, grd->cells(), *lstDebug);
        if (glb_Esito == 0)
            lstDebug->AddItem(QStringLiteral("Impossibile la lettura dei dati richiesti sul cloud ZOK "));
    }
    if (bConnesso != -1)
        desktop::MsgBox(QStringLiteral("   Il cloud ZOK non è connesso . Aprire la connessione al cloud ZOK per "
                                       "visualizzare i dati disponibili      "),
                        desktop::MsgIcon::Information);
}

void Form1::cmdDwn_MouseUp()
{
    if (requestRunning)
        return;
    QString refused;
    if (catalogue::StepBack(*this, desktop::Today().month(), refused) == catalogue::MonthStep::Refused) {
        desktop::MsgBox(QStringLiteral("    I dati del mese ") + refused + QStringLiteral("  non sono accessibili.     "),
                        desktop::MsgIcon::Information);
        return;
    }
    afterMonthChange();
}

void Form1::cmdUp_MouseUp()
{
    if (requestRunning)
        return;
    if (catalogue::StepForward(*this, desktop::Today().month()) == catalogue::MonthStep::Moved)
        afterMonthChange();
}

QStringList Form1::recordCells(int row) const
{
    QStringList cells;
    for (int col = 0; col <= 3; ++col)
        cells.append(grd->TextMatrix(row, col));
    return cells;
}

void Form1::highlightRow(int row)
{
    if (iRigaSel >= 1 && iRigaSel < grd->Rows())
        for (int col = 0; col < catalogue::GridColumns; ++col)
            grd->setCellColors(iRigaSel, col, FlexGrid::windowBackground(), FlexGrid::windowText());
    iRigaSel = int16_t(row);
    for (int col = 0; col < catalogue::GridColumns; ++col)
        grd->setCellColors(row, col, basic::vbColor(0x404040), FlexGrid::windowBackground());
}

void Form1::grd_Click(int row)
{
    if (bConnesso == 0) {
        lstDebug->AddItem(QStringLiteral("Il server risulta disconnesso"));
        return;
    }
    if (requestRunning || row < 1 || row >= grd->Rows() || grd->TextMatrix(row, 3).isEmpty())
        return;
    const QStringList cells = recordCells(row);
    // The record is loaded already while the row still names it. A grid
    // refilled since (the connection closed and opened again) has lost the
    // row's colours, so it is highlighted anew.
    if (row == iRigaSel && cells == loadedRow) {
        highlightRow(row);
        emit showReport();
        return;
    }
    QScopedValueRollback<bool> running(requestRunning, true);

    desktop::SetMousePointer(desktop::Hourglass);
    highlightRow(row);

    // A month cell that is no month fails the load like any other fault.
    int16_t mese = 0;
    catalogue::RecordLoad load = catalogue::RecordLoad::Failed;
    QStringList lines;
    try {
        mese = basic::CInt(basic::Val(cells[2]));
        const QString url = diruz::RecordFileUrl(cells[0], cells[1], cells[2], cells[3]);
        load = catalogue::DownloadRecord(*this, Inet1, url, *lstDebug, lines);
    } catch (const basic::RuntimeError &) {
        load = catalogue::RecordLoad::Failed;
    }
    if (load != catalogue::RecordLoad::Loaded) {
        desktop::SetMousePointer(desktop::Default);
        if (load == catalogue::RecordLoad::Failed)
            desktop::MsgBox(ReadError, desktop::MsgIcon::Critical);
        return;
    }
    // The record, its month and its name change together, only for a good load.
    List3 = std::move(lines);
    glb_Mese = mese;
    glb_Record = cells[3];
    loadedRow = cells;
    emit showReport();
    desktop::SetMousePointer(desktop::Default);
}

void Form1::OpenRecordFile(const QString &path, int month)
{
    if (requestRunning)
        return;
    desktop::SetMousePointer(desktop::Hourglass);
    record::SavedRecord saved = record::ReadSavedRecord(path, month);
    desktop::SetMousePointer(desktop::Default);
    // Without its month the record cannot be shown.
    if (!saved.error.isEmpty() || saved.month == 0) {
        desktop::MsgBox(ReadError, desktop::MsgIcon::Critical);
        return;
    }
    // The record buffer as a download leaves it.
    saved.List3 << QStringLiteral("}");
    List3 = std::move(saved.List3);
    glb_Mese = int16_t(saved.month);
    glb_Record = saved.record;
    loadedRow.clear();
    emit showReport();
}

} // namespace windows
