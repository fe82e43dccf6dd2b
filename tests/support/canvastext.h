#pragma once
// Texts on a chart canvas, checked by drawing the same text on a blank page
// and comparing the pixels of its box: right characters, blanks and place.

#include "charts/chartpage.h"

#include <QFontMetrics>

inline bool printedAt(charts::ChartPage &page, double x, double y, const QString &text, bool bold = false)
{
    charts::ChartPage reference(page.Pic.devicePixelRatio());
    charts::ClearChart(reference);
    charts::PrintAt(reference.Pic, x, y, bold ? 1 : 0, text);
    reference.Pic.FontBold = bold;
    const int width = charts::twipsPixel(reference.Pic.TextWidth(text)) + 1;
    const int height = QFontMetrics(reference.Pic.font()).height();
    const QRect box(charts::twipsPixel(x), charts::twipsPixel(y), width, height);
    return reference.Pic.image().copy(box).convertToFormat(QImage::Format_RGB32)
           == page.Pic.image().copy(box).convertToFormat(QImage::Format_RGB32);
}
