/*
 * Drives the main window's link to the data server. Command1_Click opens the link: it fetches the
 * picture list, downloads the pictures, starts the slideshow timer and then asks for the station
 * data. Command2_MouseUp closes the link and resets the grid. tmrImg_Timer shows one stored
 * picture per tick. Each request leaves its reply in RichTBox1, and bConnesso is read only after
 * DoEvents, so the state events have already updated it.
 */
#include "connection.h"

#include "catalogue/stationdata.h"
#include "envelope.h"
#include "gallery.h"
#include "shell/busypointer.h"
#include "shell/flexgrid.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/pause.h"
#include "urls.h"

#include <QLabel>
#include <QScopedValueRollback>

namespace diruz {

bool Request(shell::Form1 &form, const QString &url)
{
    form.RichTBox1.clear();
    form.RichTBox1 = form.Inet1.OpenURL(url);
    shell::DoEvents();
    return form.bConnesso != 0;
}

void Command1_Click(shell::Form1 &form)
{
    // A link that is already up, or a request still running, ends the click here; the rollback
    // guard puts requestRunning back to false on every return.
    if (form.bConnesso == -1 || form.requestRunning)
        return;
    // A second opening or a month change must not start while this one runs.
    QScopedValueRollback<bool> running(form.requestRunning, true);

    shell::SetMousePointer(shell::Hourglass);
    form.repaint();
    form.lstDebug->AddItem(QStringLiteral("Richiesta connessione al cloud ZOK in corso"));
    form.repaint();
    form.RichTBox1.clear();
    form.List2.clear();

    // The picture list has to be parsed before DownloadImages runs, because the download works
    // through List2.
    bool failed = !Request(form, PictureListUrl());
    if (!failed) {
        glb_Esito = ParseImageList(form.RichTBox1, form.List2, *form.lstDebug);
        if (glb_Esito == -1) {
            // The count is taken before the download because DownloadImages removes the names it
            // fails on. For example, 10 names with 7 stored gives glb_Esito 7, which is below 10,
            // so a warning is logged and the timer still starts.
            const qsizetype n = form.List2.size();
            glb_Esito = DownloadImages(form, form.Inet1);
            if (glb_Esito <= 0) {
                form.lstDebug->AddItem(QStringLiteral("Errore di gestione di tutte le immagini"));
            } else {
                if (glb_Esito < n)
                    form.lstDebug->AddItem(QStringLiteral("Non tutte le immagini sono state gestite correttamente"));
                form.tmrImg.start();
            }
            form.repaint();
        } else {
            form.lstDebug->AddItem(QStringLiteral("Errore di lettura della lista immagini"));
        }

        // The station data is asked for even when the picture list could not be read, and this
        // overwrites glb_Esito. Only a result of 0 marks the connection as failed.
        glb_Esito = catalogue::RequestStationData(form);
        if (glb_Esito == 0) {
            form.lstDebug->AddItem(QStringLiteral("Impossibile la lettura dei dati richiesti sul cloud ZOK "));
            failed = true;
        }
    }

    shell::SetMousePointer(shell::Default);
    // Only a failed first request or failed station data shows the box; picture errors are only
    // logged.
    if (failed)
        shell::MsgBox(QStringLiteral("    Errore irreversibile di connessione al cloud   "), shell::MsgIcon::Critical);
}

void Command2_MouseUp(shell::Form1 &form)
{
    // A link that is already down has nothing to close.
    if (form.bConnesso == 0)
        return;
    shell::SetMousePointer(shell::Hourglass);
    form.repaint();
    // The reply is ignored; this request only serves to drop the link.
    form.Inet1.OpenURL(PlaceholderUrl);
    form.grd->Clear();
    form.grd->setRows(22);
    form.writeGridHeader();
    form.repaint();
    // The link is marked down here whatever the state events set while the request ran.
    form.bConnesso = 0;
    shell::SetMousePointer(shell::Default);
    form.lstDebug->AddItem(QStringLiteral("Connessione al Server Diruz ZOK chiusa "));
    form.repaint();
}

void tmrImg_Timer(shell::Form1 &form)
{
    // NextSlide moves the position even when it returns nothing, so a name without a slot digit is
    // skipped on the next tick.
    const std::optional<Slide> slide = NextSlide(form);
    if (!slide)
        return;
    const QImage picture = LoadPictureFromURL(form.Inet1, slide->path);
    // A picture that fails to load leaves the image box as it was.
    if (!picture.isNull())
        (slide->slot == 1 ? form.Image1 : form.Image2)->setPixmap(QPixmap::fromImage(picture));
}

} // namespace diruz
