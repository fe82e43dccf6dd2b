#include "export.h"

#include "basic/filenames.h"
#include "basic/savefile.h"
#include "basic/vbtext.h"
#include "desktop/environment.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "desktop/pause.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace report {

using basic::FileNamePiece;
using basic::Format;

QString ChartTag(int16_t iGrafico, int16_t iGiorno)
{
    switch (iGrafico) {
    case 1:
        return QStringLiteral("000");
    case 2:
        return Format(int(iGiorno), QStringLiteral("00")) + u'C';
    case 3:
        return Format(int(iGiorno), QStringLiteral("00")) + u'M';
    default:
        return {};
    }
}

QString ExportPath(const ReportState &state, const QString &appPath)
{
    const QString year = FileNamePiece(project::glb_Anno);
    const QString folder = appPath + QStringLiteral("/grafici/") + year + u'/'
                           + Format(int(project::glb_Mese), QStringLiteral("00")) + QStringLiteral("M/");
    const QString name = FileNamePiece(project::glb_Intest2) + u'-' + year + u'-' + state.sNomeMese + u'-'
                         + ChartTag(state.iGrafico, state.iGiorno) + u'-' + FileNamePiece(state.sRecord)
                         + QStringLiteral("-ZOK.BMP");
    return folder + name;
}

bool SaveChartBitmap(const QString &path, const QImage &image, const char *format)
{
    return basic::SaveWhole(path, [&](QIODevice &file) { return image.save(&file, format); });
}

void ExportChart(const ReportState &state, const QImage &image)
{
    if (state.iGrafico == 0)
        return;
    const QString path = ExportPath(state, desktop::AppPath());
    if (QFileInfo::exists(path)
        && desktop::MsgBox(QStringLiteral("Esiste gia' un report salvato con questo nome.\r\n"
                                          "Sovrascrivere il report esistente ?"),
                           desktop::MsgIcon::Question, desktop::AppTitle, desktop::MsgButtons::YesNo)
               != desktop::MsgAnswer::Yes)
        return;
    // A fresh installation has no export tree yet.
    if (!QDir().mkpath(QFileInfo(path).path()) || !SaveChartBitmap(path, image)) {
        desktop::MsgBox(QStringLiteral("Impossibile salvare il file grafico"), desktop::MsgIcon::Critical);
        desktop::DoEvents();
    }
}

bool PrintChart(const charts::Canvas &Pic, QPaintDevice &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer dots per twip.
    const double dots = printer.logicalDpiX() / 1440.0;
    painter.translate(140 * dots, 100 * dots);
    painter.scale(dots, dots);
    Pic.Replay(painter);
    desktop::DoEvents();
    const bool done = painter.end();
    desktop::DoEvents();
    return done;
}

} // namespace report
