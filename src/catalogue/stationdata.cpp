#include "stationdata.h"

#include "basic/vbtext.h"
#include "diruz/connection.h"
#include "diruz/envelope.h"
#include "diruz/urls.h"
#include "months.h"
#include "recordgrid.h"
#include "shell/busypointer.h"
#include "shell/environment.h"
#include "shell/flexgrid.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/pause.h"

#include <QLabel>
#include <QScopedValueRollback>

namespace catalogue {

int16_t RequestStationData(shell::Form1 &form)
{
    shell::SetMousePointer(shell::Hourglass);
    form.repaint();
    form.lstDebug->AddItem(QStringLiteral("Richiesta dati ") + form.sMese + QStringLiteral(" al cloud ZOK in corso "));

    form.List1.Clear();
    const QString MM = basic::Format(form.iMese, QStringLiteral("00"));
    bool received = false;
    int16_t result = 0;

    diruz::Request(form, diruz::MonthListUrl(MM, form.sAnno));
    if (form.bConnesso != 0) {
        glb_Esito = diruz::ParseStationList(form.RichTBox1, form.List1, *form.lstDebug);
        received = glb_Esito == -1;
    }

    bool linkLost = false;
    for (int k = 0; k < StationFiles; ++k) {
        shell::DoEvents();
        if (!diruz::Request(form, diruz::StationFileUrl(k, MM, form.sAnno))) {
            linkLost = true;
            break;
        }
        glb_Esito = diruz::ParseStationList(form.RichTBox1, form.List1, *form.lstDebug);
        if (glb_Esito == -1) {
            form.lstDebug->AddItem(QStringLiteral("Dati della stazione codice ") + basic::Format(k, QStringLiteral("00"))
                                   + QStringLiteral("S_ correttamente ricevuti"));
            received = true;
        }
        shell::Pause(shell::Pauses::stationFile);
    }

    if (!linkLost && form.List1.ListCount() > 0) {
        glb_Esito = FillRecordGrid(form);
        if (glb_Esito != -1)
            form.lstDebug->AddItem(QStringLiteral("Impossibile mostrare i dati dei records disponibili"));
        else if (received)
            result = -1;
    }

    shell::SetMousePointer(shell::Default);
    form.repaint();
    return result;
}

int16_t FillRecordGrid(shell::Form1 &form)
{
    const qsizetype n = form.List1.ListCount();
    form.grd->Clear();
    form.writeGridHeader();
    form.grd->setRows(int(qMin<qsizetype>(n, INT_MAX - 1)) + 1);
    for (qsizetype k = 0; k < n; ++k) {
        const QStringList cells = SplitRecordPath(form.List1.List(k));
        for (int c = 0; c < GridColumns; ++c)
            form.grd->setTextMatrix(int(k) + 1, c, cells[c]);
    }
    return -1;
}

namespace {
void afterMonthChange(shell::Form1 &form)
{
    form.iRigaSel = 0;
    form.lblDate->setText(form.sMese + u' ' + form.sAnno);
    if (form.bConnesso == -1) {
        QScopedValueRollback<bool> running(form.requestRunning, true);
        glb_Esito = RequestStationData(form);
        if (glb_Esito == 0)
            form.lstDebug->AddItem(QStringLiteral("Impossibile la lettura dei dati richiesti sul cloud ZOK "));
    }
    if (form.bConnesso != -1)
        shell::MsgBox(QStringLiteral("   Il cloud ZOK non è connesso . Aprire la connessione al cloud ZOK per "
                                     "visualizzare i dati disponibili      "),
                      shell::MsgIcon::Information);
}
} // namespace

void cmdDwn_MouseUp(shell::Form1 &form)
{
    if (form.requestRunning)
        return;
    QString refused;
    if (StepBack(form, shell::Today().month(), refused) == MonthStep::Refused) {
        shell::MsgBox(QStringLiteral("    I dati del mese ") + refused + QStringLiteral("  non sono accessibili.     "),
                      shell::MsgIcon::Information);
        return;
    }
    afterMonthChange(form);
}

void cmdUp_MouseUp(shell::Form1 &form)
{
    if (form.requestRunning)
        return;
    if (StepForward(form, shell::Today().month()) == MonthStep::Moved)
        afterMonthChange(form);
}

} // namespace catalogue
