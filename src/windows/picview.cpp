#include "picview.h"

#include "basic/fonts.h"
#include "basic/twips.h"

#include <QPainter>

namespace windows {

namespace {
QPointF pixels(const QPointF &twips)
{
    return twips / basic::TwipsPerPixel;
}
} // namespace

PicView::PicView(charts::ChartPage &page, QWidget *parent) : QWidget(parent), m_page(page)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage &image = m_page.Pic.image();
    p.drawImage(QRectF(QPointF(0, 0), image.deviceIndependentSize()), image);

    const charts::Overlay &overlay = m_page.overlay;
    p.setPen(QPen(Qt::black, 0));
    auto drawLine = [&p](const charts::OverlayLine &line) {
        if (line.Visible)
            p.drawLine(pixels(line.line.p1()), pixels(line.line.p2()));
    };
    for (const charts::OverlayLine &line : overlay.Line1)
        drawLine(line);
    drawLine(overlay.line_sect);
    drawLine(overlay.line_sect2);
    if (overlay.lblDay.Visible) {
        p.setFont(basic::uiFont(basic::LargePt));
        const QPointF at = pixels(overlay.lblDay.position);
        p.drawText(QRectF(at, QSizeF(width() - at.x(), height() - at.y())), Qt::AlignLeft | Qt::AlignTop,
                   overlay.lblDay.Caption);
    }
}

} // namespace windows
