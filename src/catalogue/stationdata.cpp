/*
 * Fetches one month's station data and shows it. The month list and then each of the StationFiles
 * station files are requested in turn, and every reply is parsed into form.List1. The collected
 * paths are then written into the record grid under its header row. Parse and fill outcomes pass
 * through the shared glb_Esito, where -1 means success, and RequestStationData returns -1 only
 * when some reply parsed and the grid was filled.
 */
#include "stationdata.h"

#include "basic/vbtext.h"
#include "desktop/globals.h"
#include "desktop/mousepointer.h"
#include "desktop/pause.h"
#include "diruz/envelope.h"
#include "diruz/urls.h"
#include "record/months.h"
#include "recordgrid.h"

namespace catalogue {

using project::glb_Esito;

void WriteGridHeader(RecordGrid &grd)
{
    grd.setTextMatrix(0, 0, QStringLiteral(" Stazione di radiomonitoring"));
    grd.setTextMatrix(0, 1, QStringLiteral(" Anno"));
    grd.setTextMatrix(0, 2, QStringLiteral(" M"));
    grd.setTextMatrix(0, 3, QStringLiteral(" Record - Sito"));
}

int16_t RequestStationData(MainState &form, diruz::Transfer &Inet1, RecordGrid &grd, desktop::StatusLog &log)
{
    desktop::SetMousePointer(desktop::Hourglass);
    log.AddItem(QStringLiteral("Richiesta dati ") + form.sMese + QStringLiteral(" al cloud ZOK in corso "));

    form.List1.Clear();
    const QString MM = record::MonthDigits(form.iMese);
    bool received = false;
    int16_t result = 0;
    qsizetype dropped = 0;

    diruz::Request(form, Inet1, diruz::MonthListUrl(MM, form.sAnno));
    // The month list's outcome is read from form.bConnesso, not from Request's return value, so a
    // month list that cannot be fetched still lets the station files be tried.
    if (form.bConnesso != 0) {
        glb_Esito = diruz::ParseStationList(form.RichTBox1, form.List1, log, dropped);
        received = glb_Esito == -1;
    }

    bool linkLost = false;
    for (int k = 0; k < StationFiles; ++k) {
        desktop::DoEvents();
        // A failed request ends the loop: the later files are not tried, and because linkLost is
        // set the grid is left as it was and the result stays 0.
        if (!diruz::Request(form, Inet1, diruz::StationFileUrl(k, MM, form.sAnno))) {
            linkLost = true;
            break;
        }
        glb_Esito = diruz::ParseStationList(form.RichTBox1, form.List1, log, dropped);
        if (glb_Esito == -1) {
            log.AddItem(QStringLiteral("Dati della stazione codice ") + basic::Format(k, QStringLiteral("00"))
                        + QStringLiteral("S_ correttamente ricevuti"));
            received = true;
        }
        desktop::Pause(desktop::Pauses::stationFile);
    }
    if (dropped > 0)
        log.AddItem(QStringLiteral("Record scartati perché in eccesso o troppo lunghi: ") + QString::number(dropped));

    if (!linkLost && form.List1.ListCount() > 0) {
        glb_Esito = FillRecordGrid(form.List1, grd);
        if (glb_Esito != -1)
            log.AddItem(QStringLiteral("Impossibile mostrare i dati dei records disponibili"));
        else if (received)
            result = -1;
    }

    desktop::SetMousePointer(desktop::Default);
    return result;
}

int16_t FillRecordGrid(const basic::SortedList &List1, RecordGrid &grd)
{
    const qsizetype n = List1.ListCount();
    grd.Clear();
    WriteGridHeader(grd);
    // One row per path plus row 0 for the header; showPaths writes the paths from row 1 down.
    grd.setRows(int(n) + 1);
    grd.showPaths(List1.items(), 1);
    return -1;
}

} // namespace catalogue
