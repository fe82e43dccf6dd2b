#pragma once
// The chart on show out of the program: as a bitmap file under the program's
// grafici folder, or on the default printer.

#include "reportstate.h"

#include "charts/canvas.h"

#include <QImage>
#include <QString>
#include <cstdint>

class QPaintDevice;
class QPainter;

namespace report {

// "000" for the overview, the day and "C" or "M" for a day chart.
QString ChartTag(ChartKind iGrafico, int16_t iGiorno);

// <home>/grafici/<year>/<MM>M/<Intest2>-<year>-<month>-<tag>-<record>-ZOK.BMP,
// the pieces that come from the record made safe to stand in a path.
QString ExportPath(const ReportState &state, const QString &home);

// Writes the image, as a Windows bitmap unless another format is named, with
// basic::SaveWhole. False on failure.
bool SaveChartBitmap(const QString &path, const QImage &image, const char *format = "BMP");

// "Esporta": nothing without a chart; a question before replacing a file; a
// box when the file cannot be written.
void ExportChart(const ReportState &state, const QImage &image);

// The chart where the printed page has it, on a painter whose coordinates
// are twips of that page.
void DrawPrintedChart(const charts::Canvas &Pic, QPainter &painter);

// "Stampa": the whole page at (140, 100) twips at its own size, drawn again
// at the resolution of the printer (or PDF writer). False when it cannot
// start; the window ignores that quietly.
bool PrintChart(const charts::Canvas &Pic, QPaintDevice &printer);

} // namespace report
