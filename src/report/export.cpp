#include "export.h"

#include "basic/filenames.h"
#include "basic/savefile.h"
#include "basic/vbtext.h"
#include "desktop/environment.h"
#include "desktop/globals.h"
#include "desktop/messagebox.h"
#include "desktop/pause.h"
#include "record/months.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace report {

using basic::FileNamePiece;
using basic::Format;

QString ChartTag(ChartKind iGrafico, int16_t iGiorno)
{
    switch (iGrafico) {
    case ChartKind::Overview:
        return QStringLiteral("000");
    case ChartKind::FieldDay:
        return Format(int(iGiorno), QStringLiteral("00")) + u'C';
    case ChartKind::ModulationDay:
        return Format(int(iGiorno), QStringLiteral("00")) + u'M';
    default:
        return {};
    }
}

namespace {
// The two pieces from the server shortened, the first before the second and
// neither below half of `bytes` unless the other needs less, so that together
// they take at most `bytes` bytes in UTF-8.
void FitPieces(QString &first, QString &second, qsizetype bytes)
{
    const qsizetype a = first.toUtf8().size();
    const qsizetype b = second.toUtf8().size();
    if (a + b <= bytes)
        return;
    const qsizetype half = bytes / 2;
    const qsizetype forSecond = std::max(half, bytes - a);
    second = basic::Utf8Prefix(second, std::min(b, forSecond));
    first = basic::Utf8Prefix(first, bytes - second.toUtf8().size());
}
} // namespace

QString ExportPath(const ReportState &state, const QString &home)
{
    const QString folder = home + QStringLiteral("/grafici/") + basic::FolderName(state.model.header.Anno) + u'/'
                           + record::MonthFolderName(project::glb_Mese) + u'/';
    // Cut first: a header may be megabytes long, and no name holds more.
    QString intest2 = FileNamePiece(basic::Utf8Prefix(state.model.header.Intest2, basic::MaxFileNameBytes));
    QString record = FileNamePiece(basic::Utf8Prefix(state.sRecord, basic::MaxFileNameBytes));
    const QString middle = u'-' + FileNamePiece(state.model.header.Anno) + u'-' + state.sNomeMese + u'-'
                           + ChartTag(state.iGrafico, state.iGiorno) + u'-';
    const QString ending = QStringLiteral("-ZOK.BMP");
    // A long header or record name is shortened rather than making a name
    // no file system holds.
    FitPieces(intest2, record, basic::MaxFileNameBytes - middle.toUtf8().size() - ending.toUtf8().size());
    return folder + intest2 + middle + record + ending;
}

bool SaveChartBitmap(const QString &path, const QImage &image, const char *format)
{
    return basic::SaveWhole(path, [&](QIODevice &file) { return image.save(&file, format); });
}

void ExportChart(const ReportState &state, const QImage &image)
{
    if (state.iGrafico == ChartKind::None)
        return;
    const QString path = ExportPath(state, desktop::ExportHome());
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

void DrawPrintedChart(const charts::Canvas &Pic, QPainter &painter)
{
    painter.save();
    painter.translate(140, 100);
    Pic.Replay(painter);
    painter.restore();
}

bool PrintChart(const charts::Canvas &Pic, QPaintDevice &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer dots per twip.
    const double dots = printer.logicalDpiX() / 1440.0;
    painter.scale(dots, dots);
    DrawPrintedChart(Pic, painter);
    desktop::DoEvents();
    const bool done = painter.end();
    desktop::DoEvents();
    return done;
}

} // namespace report
