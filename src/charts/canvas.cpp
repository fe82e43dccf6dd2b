/*
 * Draws chart pages addressed in twips onto an RGB32 image sized in device pixels, while a
 * PageRecording keeps each operation in twips so that Replay can draw the page again at a
 * printer's resolution. Each drawing call first records its operation and then rasterizes it:
 * axis-aligned lines and boxes are written straight into scan lines, and other lines, circles and
 * text go through a QPainter that is opened lazily. Calling image() ends that painter, and the
 * next drawing call opens a new one.
 */
#include "canvas.h"

#include "basic/fonts.h"
#include "basic/runtimeerror.h"
#include "basic/twips.h"

#include <QFontMetricsF>
#include <array>
#include <utility>
#include <cmath>

namespace charts {

QColor QBColor(int index)
{
    static const std::array<QColor, 16> palette = {
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255)};
    if (index < 0 || index > 15)
        throw basic::RuntimeError(basic::RuntimeError::InvalidCall, "Invalid procedure call");
    return palette[size_t(index)];
}

int twipsPixel(double twips)
{
    // Rounds half up: at 15 twips a pixel, 22 twips give 1.47 + 0.5 = 1.97, which is pixel 1; 23
    // twips give 2.03, pixel 2; and -7 twips give pixel 0.
    return int(std::floor(twips / basic::TwipsPerPixel + 0.5));
}

namespace {
// SmallPt points become pixels at 96 per inch and then device pixels, so at a ratio of 2 the same
// point size gets twice the pixel size.
QFont canvasFont(bool bold, qreal dpr)
{
    QFont f = basic::uiFont(basic::SmallPt, bold);
    // Sized in pixels, so the text keeps its size whatever the image's resolution.
    f.setPixelSize(int(std::lround(basic::SmallPt * 96.0 / 72.0 * dpr)));
    f.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel advances: with fractional ones the glyphs, which land on
    // whole pixels, stand at uneven gaps ("NO VE MBRE").
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
} // namespace

// Members initialise in their declared order with m_dpr first, so the image and fonts below
// already see the corrected ratio; a ratio of 0 or less becomes 1. The 11310 by 14520 twips are
// 754 by 968 logical pixels, so at ratio 2 the image is 1508 by 1936. The recording keeps its
// operations only for ImageAndPrint.
Canvas::Canvas(qreal devicePixelRatio, Use use)
    : m_dpr(devicePixelRatio > 0 ? devicePixelRatio : 1.0),
      m_image(deviceLength(twipsPixel(CanvasWidthTwips)), deviceLength(twipsPixel(CanvasHeightTwips)),
              QImage::Format_RGB32),
      m_fonts{canvasFont(false, m_dpr), canvasFont(true, m_dpr)},
      m_metrics{QFontMetricsF(m_fonts[0]), QFontMetricsF(m_fonts[1])},
      m_recording(QRectF(0, 0, CanvasWidthTwips, CanvasHeightTwips), use == Use::ImageAndPrint)
{
    m_image.fill(Qt::white);
}

Canvas::~Canvas() = default;

const QImage &Canvas::image()
{
    m_painter.reset();
    m_image.setDevicePixelRatio(m_dpr);
    return m_image;
}

QPainter &Canvas::painter()
{
    if (!m_painter) {
        // The image is painted in device pixels; the ratio is set again on the way out.
        m_image.setDevicePixelRatio(1.0);
        m_painter = std::make_unique<QPainter>(&m_image);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setBrush(Qt::NoBrush);
        // A new painter starts with its default pen and font, so the cached settings are forgotten
        // and usePen and print set them again.
        m_penWidth = -1;
        m_painterFont = -1;
    }
    return *m_painter;
}

void Canvas::usePen(const QColor &color, int width)
{
    QPainter &p = painter();
    if (m_penWidth == width && m_penColor == color.rgb())
        return;
    QPen pen(color);
    // Width 0 makes a cosmetic pen exactly one device pixel wide; flat caps keep a thick line from
    // reaching past its end points.
    pen.setWidth(width == 1 ? 0 : width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    m_penColor = color.rgb();
    m_penWidth = width;
}

int Canvas::device(double twips) const
{
    // Rounds twice, first to a logical pixel and then to device pixels. For example, 1640 twips
    // give pixel 109, and at ratio 1.5 that is device pixel 164.
    return int(std::lround(twipsPixel(twips) * m_dpr));
}

int Canvas::deviceLength(int pixels) const
{
    return std::max(1, int(std::lround(pixels * m_dpr)));
}

// Written straight into the image: the open painter draws immediately, so
// the two never hold different versions of a pixel.
void Canvas::fillPixels(int left, int top, int right, int bottom, const QColor &color)
{
    // Bounds are inclusive and are clipped to the image; writing whole QRgb words relies on the
    // image being Format_RGB32.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_image.width() - 1);
    bottom = std::min(bottom, m_image.height() - 1);
    // Wholly off the canvas: nothing to fill.
    if (left > right || top > bottom)
        return;
    const QRgb rgb = color.rgb();
    for (int y = top; y <= bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        std::fill(line + left, line + right + 1, rgb);
    }
}

// One pixel wide, from the first point up to but not including the last.
void Canvas::thinLine(int x0, int y0, int x1, int y1, const QColor &color)
{
    const QRgb rgb = color.rgb();
    const int w = m_image.width();
    const int h = m_image.height();
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term over both axes: each step moves x, y or both toward the end point,
    // and pixels off the image are stepped over without being written.
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        if (x0 >= 0 && x0 < w && y0 >= 0 && y0 < h)
            reinterpret_cast<QRgb *>(m_image.scanLine(y0))[x0] = rgb;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Line(double x1, double y1, double x2, double y2)
{
    Line(x1, y1, x2, y2, ForeColor);
}

void Canvas::recorded()
{
    // Past MaxOperations the recording is flattened into the image, which image() first completes
    // by ending the painter.
    if (m_recording.size() > PageRecording::MaxOperations)
        m_recording.flatten(image());
}

void Canvas::Line(double x1, double y1, double x2, double y2, const QColor &color, Box box)
{
    const QPointF from(x1, y1);
    const QPointF to(x2, y2);
    if (box == Box::BF)
        m_recording.fill(QRectF(from, to), color, DrawWidth);
    else if (box == Box::B)
        m_recording.outline(QRectF(from, to), color, DrawWidth);
    else
        m_recording.segment(QLineF(from, to), color, DrawWidth);
    recorded();

    const int width = deviceLength(DrawWidth);
    const int pixel = deviceLength(1);
    int ax = device(x1), ay = device(y1), bx = device(x2), by = device(y2);
    if (box != Box::None) {
        if (ax > bx)
            std::swap(ax, bx);
        if (ay > by)
            std::swap(ay, by);
        // Corners included; a side of zero extent still has the pen's width.
        const int right = bx + pixel - 1;
        const int bottom = by + pixel - 1;
        if (box == Box::BF) {
            // A filled box of zero width or height becomes a band as wide as the pen, centred on
            // that coordinate. At ratio 2 with DrawWidth 2, width is 4, pixel is 2 and half is 1,
            // so ax = bx = 100 fills columns 99 to 102.
            const int half = (width - pixel) / 2;
            fillPixels(ax == bx ? ax - half : ax, ay == by ? ay - half : ay,
                       ax == bx ? ax - half + width - 1 : right, ay == by ? ay - half + width - 1 : bottom, color);
            return;
        }
        fillPixels(ax, ay, right, ay + width - 1, color);
        fillPixels(ax, by + pixel - width, right, bottom, color);
        fillPixels(ax, ay, ax + width - 1, bottom, color);
        fillPixels(bx + pixel - width, ay, right, bottom, color);
        return;
    }
    const int half = (width - pixel) / 2;
    // A segment covers its start but not its end point, as on the classic
    // desktop; one of no length is a single point.
    const auto span = [pixel](int a, int b) {
        if (a == b)
            return std::pair(a, a + pixel - 1);
        // Going backwards, the span is mirrored: with pixel 1, a = 10 and b = 5 cover pixels 6 to
        // 10, which is the start pixel but not the end one.
        return b > a ? std::pair(a, b - 1) : std::pair(b + pixel, a + pixel - 1);
    };
    if (ay == by) {
        const auto [from, to] = span(ax, bx);
        fillPixels(from, ay - half, to, ay - half + width - 1, color);
        return;
    }
    if (ax == bx) {
        const auto [from, to] = span(ay, by);
        fillPixels(ax - half, from, ax - half + width - 1, to, color);
        return;
    }
    if (width == 1) {
        thinLine(ax, ay, bx, by, color);
        return;
    }
    usePen(color, width);
    // Centres the painter's line in the block of device pixels that a coordinate starts, for
    // example 0.5 device pixels in at ratio 2.
    const double centre = (pixel - 1) / 2.0;
    painter().drawLine(QPointF(ax + centre, ay + centre), QPointF(bx + centre, by + centre));
}

void Canvas::Circle(double x, double y, double radius)
{
    m_recording.ellipse(QPointF(x, y), radius, ForeColor, DrawWidth);
    recorded();
    usePen(ForeColor, deviceLength(DrawWidth));
    const double r = radius / basic::TwipsPerPixel * m_dpr;
    const double centre = (deviceLength(1) - 1) / 2.0;
    painter().drawEllipse(QPointF(device(x) + centre, device(y) + centre), r, r);
}

void Canvas::Replay(QPainter &painter) const
{
    // The canvas fonts sized in twips: 15 twips to a screen pixel.
    static const std::array<QFont, 2> fonts = {canvasFont(false, basic::TwipsPerPixel),
                                               canvasFont(true, basic::TwipsPerPixel)};
    // The painter is clipped to the page's twips extent, and the canvas's own text widths are
    // passed to the recording so that it measures texts as the canvas does.
    painter.save();
    painter.setClipRect(QRectF(0, 0, CanvasWidthTwips, CanvasHeightTwips));
    m_recording.replay(painter, fonts, [this](const QString &text, bool bold) { return textWidth(text, bold); });
    painter.restore();
}

QFont Canvas::font() const
{
    return m_fonts[FontBold ? 1 : 0];
}

void Canvas::Print(const QString &text)
{
    print(text, measure(text, FontBold ? 1 : 0));
}

void Canvas::print(const QString &text, const Measured &measured)
{
    QPainter &p = painter();
    const int weight = FontBold ? 1 : 0;
    if (m_painterFont != weight) {
        p.setFont(m_fonts[weight]);
        m_painterFont = weight;
    }
    usePen(ForeColor, 1);
    p.drawText(QPointF(device(CurrentX), device(CurrentY) + m_metrics[weight].ascent()), text);
    // Where the glyphs lie, in twips.
    const double twips = basic::TwipsPerPixel / m_dpr;
    // One device pixel is 15 / ratio twips, so the ink rectangle, which is relative to the
    // baseline, is turned into twips measured from the text's top-left.
    const QRectF &ink = measured.ink;
    m_recording.text(QPointF(CurrentX, CurrentY), text, ForeColor, FontBold,
                     QRectF(CurrentX + ink.x() * twips, CurrentY + (m_metrics[weight].ascent() + ink.y()) * twips,
                            ink.width() * twips, ink.height() * twips));
    recorded();
    // The advance moves CurrentX on in twips: 30 device pixels at ratio 2 are 15 logical pixels,
    // which is 225 twips.
    CurrentX += measured.advance / m_dpr * basic::TwipsPerPixel;
}

PrintedText Canvas::PrintOver(const QString &text)
{
    const int weight = FontBold ? 1 : 0;
    // The text's cell and its ink, with a pixel to spare for rounding.
    const QPointF origin(device(CurrentX), device(CurrentY) + m_metrics[weight].ascent());
    const Measured measured = measure(text, weight);
    const QRectF cell = measured.cell.united(measured.ink).translated(origin);
    // The area is in device pixels around the baseline origin, grown by one pixel each way and
    // clipped to the image. Its pixels are copied before the text is drawn over them.
    const QRect area = cell.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(m_image.rect());
    PrintedText printed{area, m_image.copy(area), QPointF(CurrentX, CurrentY), text, FontBold};
    print(text, measured);
    return printed;
}

void Canvas::Unprint(const PrintedText &printed)
{
    const QRect &area = printed.area;
    const QImage &beneath = printed.beneath;
    // An empty area, or a saved image that does not match it, restores nothing and leaves the
    // recording untouched.
    if (area.isEmpty() || beneath.size() != area.size())
        return;
    for (int y = 0; y < area.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb *>(beneath.constScanLine(y)), area.width(),
                    reinterpret_cast<QRgb *>(m_image.scanLine(area.top() + y)) + area.left());
    if (m_recording.withdrawText(printed.at, printed.text, printed.bold))
        return;
    // The text went into a flattened page: what lay beneath goes over it.
    QImage patch = beneath;
    // Setting the patch's ratio makes it paint at logical size, placed at the area's corner
    // converted back to twips.
    patch.setDevicePixelRatio(m_dpr);
    const double twips = basic::TwipsPerPixel / m_dpr;
    m_recording.picture(QPointF(area.left() * twips, area.top() * twips), patch);
    recorded();
}

double Canvas::TextWidth(const QString &text) const
{
    return textWidth(text, FontBold);
}

double Canvas::textWidth(const QString &text, bool bold) const
{
    return measure(text, bold ? 1 : 0).advance / m_dpr * basic::TwipsPerPixel;
}

Canvas::Measured Canvas::measure(const QString &text, int weight) const
{
    QHash<QString, Measured> &known = m_measured[size_t(weight)];
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    const QFontMetricsF &metrics = m_metrics[size_t(weight)];
    const Measured measured{metrics.boundingRect(text), metrics.tightBoundingRect(text), metrics.horizontalAdvance(text)};
    // The readout's texts are short; a page's few hundred fit many times over.
    if (text.size() <= 64) {
        // At 4096 entries the whole cache is dropped at once; texts over 64 characters are
        // measured again on every call.
        if (known.size() >= 4096)
            known.clear();
        known.insert(text, measured);
    }
    return measured;
}

void Canvas::PaintPicture(const QImage &picture, double x, double y)
{
    m_recording.picture(QPointF(x, y), picture);
    recorded();
    // At ratio 1 the picture is drawn pixel for pixel; otherwise each of its pixels counts as a
    // logical pixel and is scaled up by the ratio.
    if (m_dpr == 1.0) {
        painter().drawImage(QPoint(device(x), device(y)), picture);
        return;
    }
    const QRectF target(device(x), device(y), picture.width() * m_dpr, picture.height() * m_dpr);
    painter().drawImage(target, picture);
}

} // namespace charts
