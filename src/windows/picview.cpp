/*
 * Paints the shared page's picture at its device-independent size, then the visible overlay lines
 * and the day label on top. Mouse positions are turned into canvas twips before being emitted. A
 * click needs a left press and a left release inside the widget, and a double click cancels the
 * pending one.
 */
#include "picview.h"

#include "basic/fonts.h"
#include "basic/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace windows {

namespace {
QPointF pixels(const QPointF &twips)
{
    return twips / basic::TwipsPerPixel;
}
} // namespace

PicView::PicView(charts::ChartPage &page, QWidget *parent) : QWidget(parent), m_page(page)
{
    // The image must cover the whole widget, because the background is not cleared before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive even with no button held, so the cursor readout follows the pointer.
    setMouseTracking(true);
}

void PicView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF twips = event->position() * basic::TwipsPerPixel;
    emit mouseMoved(twips.x(), twips.y());
}

void PicView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

// The second press of a double click is no click of its own: one marker.
void PicView::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = false;
}

void PicView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF twips = event->position() * basic::TwipsPerPixel;
    emit mouseUp(twips.x(), twips.y());
    // exchange clears the flag on every left release, so one press yields at most one click; a
    // release outside the widget yields none.
    if (event->button() == Qt::LeftButton && std::exchange(m_pressed, false) && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PicView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage &image = m_page.Pic.image();
    p.drawImage(QRectF(QPointF(0, 0), image.deviceIndependentSize()), image);

    const charts::Overlay &overlay = m_page.overlay;
    // A zero-width pen is cosmetic: one pixel wide at any scale.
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
        // The label's text box runs from its position to the widget's right and bottom edges.
        p.drawText(QRectF(at, QSizeF(width() - at.x(), height() - at.y())), Qt::AlignLeft | Qt::AlignTop,
                   overlay.lblDay.Caption);
    }
}

} // namespace windows
