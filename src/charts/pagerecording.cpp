#include "pagerecording.h"

#include "basic/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace charts {

namespace {
constexpr double Pixel = basic::TwipsPerPixel;

// Inside, edges included; a line (a rectangle of no width or height) counts too.
bool within(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() && inner.right() <= outer.right() && inner.top() >= outer.top()
           && inner.bottom() <= outer.bottom();
}

QRectF grown(const QRectF &rect, int width)
{
    const double half = (width - 1) * Pixel / 2;
    return rect.normalized().adjusted(-half, -half, half, half);
}
} // namespace

void PageRecording::add(Operation operation, Covers covers)
{
    if (!m_keep)
        return;
    if (covers != Covers::Nothing) {
        // A mouse move must stay cheap: a fill looks back only this far.
        constexpr size_t RecentOperations = 64;
        const auto from = covers == Covers::Everything || m_operations.size() < RecentOperations
                              ? m_operations.begin()
                              : m_operations.end() - RecentOperations;
        // A fill or picture hides what lies wholly under it; a text hides the
        // same text printed at the same place before.
        const Operation &n = operation;
        const QRectF cover = bounds(n);
        const QRectF &page = m_page;
        const auto hidden = [&n, &cover, &page](const Operation &o) {
            if (n.kind == Kind::Text)
                return o.kind == Kind::Text && o.line == n.line && o.extra->text == n.extra->text && o.bold == n.bold
                       && o.color == n.color;
            // Only the part on the page can be seen.
            const QRectF b = bounds(o);
            const QRectF seen(QPointF(std::max(b.left(), page.left()), std::max(b.top(), page.top())),
                              QPointF(std::min(b.right(), page.right()), std::min(b.bottom(), page.bottom())));
            const bool offPage = seen.left() > seen.right() || seen.top() > seen.bottom();
            return offPage || within(cover, seen);
        };
        m_operations.erase(std::remove_if(from, m_operations.end(), hidden), m_operations.end());
    }
    m_operations.push_back(std::move(operation));
}

QRectF PageRecording::bounds(const Operation &o)
{
    const QRectF box(o.line.p1(), o.line.p2());
    switch (o.kind) {
    case Kind::Fill:
    case Kind::Picture:
        return box;
    case Kind::Text:
        return o.extra->ink;
    case Kind::Segment:
    case Kind::Outline:
    case Kind::Ellipse:
        break;
    }
    return grown(box, o.width);
}

void PageRecording::segment(const QLineF &line, const QColor &color, int width)
{
    add({Kind::Segment, false, width, color.rgba(), line, nullptr}, Covers::Nothing);
}

void PageRecording::outline(const QRectF &rect, const QColor &color, int width)
{
    const QRectF box = rect.normalized();
    add({Kind::Outline, false, width, color.rgba(), QLineF(box.topLeft(), box.bottomRight()), nullptr}, Covers::Nothing);
}

void PageRecording::fill(const QRectF &rect, const QColor &color, int width)
{
    QRectF box = rect.normalized();
    const bool line = box.width() == 0 || box.height() == 0;
    // A line of no extent one way gets the pen's width that way.
    if (box.width() == 0)
        box.adjust(-width * Pixel / 2, 0, width * Pixel / 2, 0);
    if (box.height() == 0)
        box.adjust(0, -width * Pixel / 2, 0, width * Pixel / 2);
    add({Kind::Fill, false, width, color.rgba(), QLineF(box.topLeft(), box.bottomRight()), nullptr},
        !line && color.alpha() == 255 ? Covers::Recent : Covers::Nothing);
}

void PageRecording::ellipse(const QPointF &centre, double radius, const QColor &color, int width)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    add({Kind::Ellipse, false, width, color.rgba(), QLineF(box.topLeft(), box.bottomRight()), nullptr}, Covers::Nothing);
}

void PageRecording::text(const QPointF &topLeft, const QString &text, const QColor &color, bool bold,
                         const QRectF &ink)
{
    add({Kind::Text, bold, 1, color.rgba(), QLineF(topLeft, topLeft), std::make_unique<const Extra>(Extra{text, ink, {}})},
        Covers::Recent);
}

bool PageRecording::withdrawText(const QPointF &topLeft, const QString &text, bool bold)
{
    const auto found = std::find_if(m_operations.rbegin(), m_operations.rend(), [&](const Operation &o) {
        return o.kind == Kind::Text && o.line.p1() == topLeft && o.bold == bold && o.extra->text == text;
    });
    if (found == m_operations.rend())
        return false;
    m_operations.erase(std::next(found).base());
    return true;
}

void PageRecording::picture(const QPointF &topLeft, const QImage &image)
{
    const QRectF box(topLeft, image.deviceIndependentSize() * Pixel);
    add({Kind::Picture, false, 1, 0, QLineF(box.topLeft(), box.bottomRight()),
         std::make_unique<const Extra>(Extra{{}, {}, image})},
        image.hasAlphaChannel() ? Covers::Nothing : Covers::Everything);
}

void PageRecording::flatten(const QImage &page)
{
    m_operations.clear();
    picture(QPointF(0, 0), page);
}

namespace {

// Which of the page's cells (a square of CellTwips) the latest group drawn
// there touches, so that a segment can join an earlier group of its pen when
// nothing drawn since lies near it.
class PageCells {
public:
    explicit PageCells(const QRectF &page)
        : m_page(page), m_columns(cellsAlong(page.width())), m_rows(cellsAlong(page.height())),
          m_latest(size_t(m_columns) * size_t(m_rows), -1)
    {
    }

    // The latest group drawn where `area` lies.
    int latest(const QRectF &area) const
    {
        const Span s = span(area);
        int found = -1;
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x)
                found = std::max(found, m_latest[index(x, y)]);
        return found;
    }
    void mark(const QRectF &area, int group)
    {
        const Span s = span(area);
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x)
                m_latest[index(x, y)] = std::max(m_latest[index(x, y)], group);
    }

private:
    static constexpr double CellTwips = 20;
    // Antialiased edges reach past an operation's bounds; this far they
    // stay apart even at a screen's resolution.
    static constexpr double Reach = 20;

    struct Span {
        int x0, x1, y0, y1;
    };
    static int cellsAlong(double twips) { return std::max(1, int(std::ceil(twips / CellTwips))); }
    static int cell(double at, double from, int count)
    {
        return std::clamp(int(std::floor((at - from) / CellTwips)), 0, count - 1);
    }
    Span span(const QRectF &area) const
    {
        const QRectF a = area.adjusted(-Reach, -Reach, Reach, Reach);
        return {cell(a.left(), m_page.left(), m_columns), cell(a.right(), m_page.left(), m_columns),
                cell(a.top(), m_page.top(), m_rows), cell(a.bottom(), m_page.top(), m_rows)};
    }
    size_t index(int x, int y) const { return size_t(y) * size_t(m_columns) + size_t(x); }

    QRectF m_page;
    int m_columns;
    int m_rows;
    std::vector<int> m_latest;
};

} // namespace

void PageRecording::replay(QPainter &painter, const std::array<QFont, 2> &fonts,
                           const std::function<double(const QString &text, bool bold)> &textWidth) const
{
    // A month's tens of thousands of segments take turns among a few pens;
    // each drawn alone, a PDF would set the pen and stroke a path for every
    // one. A segment joins the latest group of its pen instead when nothing
    // drawn after that group lies near it, so the page looks the same and
    // each group is one path.
    struct Group {
        const Operation *first;
        std::vector<QLineF> lines; // of a group of segments
    };
    std::vector<Group> groups;
    std::map<std::pair<QRgb, int>, int> latestOfPen;
    PageCells cells(m_page);
    for (const Operation &o : m_operations) {
        const QRectF area = bounds(o);
        if (o.kind == Kind::Segment) {
            const auto pen = latestOfPen.find({o.color, o.width});
            if (pen != latestOfPen.end() && cells.latest(area) <= pen->second) {
                groups[size_t(pen->second)].lines.push_back(o.line);
                cells.mark(area, pen->second);
                continue;
            }
            latestOfPen[{o.color, o.width}] = int(groups.size());
        }
        cells.mark(area, int(groups.size()));
        groups.push_back({&o, o.kind == Kind::Segment ? std::vector<QLineF>{o.line} : std::vector<QLineF>{}});
    }

    painter.save();
    for (const Group &group : groups) {
        const Operation &o = *group.first;
        const QRectF box(o.line.p1(), o.line.p2());
        const QColor color = QColor::fromRgba(o.color);
        QPen pen(color, o.width * Pixel, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        switch (o.kind) {
        case Kind::Segment:
            painter.setPen(pen);
            painter.drawLines(group.lines.data(), int(group.lines.size()));
            break;
        case Kind::Outline:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            break;
        case Kind::Fill:
            painter.fillRect(box, color);
            break;
        case Kind::Ellipse:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box);
            break;
        case Kind::Text: {
            const QFont &font = fonts[o.bold ? 1 : 0];
            painter.setFont(font);
            painter.setPen(color);
            // As wide as on the canvas, so centred captions and readouts stand
            // where the screen shows them; the letters keep the page's own
            // even spacing.
            const QFontMetricsF metrics(font);
            const QString &text = o.extra->text;
            const double printed = metrics.horizontalAdvance(text);
            const double onScreen = textWidth(text, o.bold);
            const QPointF origin(o.line.p1().x(), o.line.p1().y() + metrics.ascent());
            const QTransform before = painter.transform();
            painter.translate(origin);
            if (printed > 0)
                painter.scale(onScreen / printed, 1.0);
            painter.drawText(QPointF(0, 0), text);
            painter.setTransform(before);
            break;
        }
        case Kind::Picture:
            painter.drawImage(box, o.extra->image);
            break;
        }
    }
    painter.restore();
}

} // namespace charts
