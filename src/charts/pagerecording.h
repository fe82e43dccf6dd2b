#pragma once
// What has been drawn on the canvas, kept as drawing operations in twips, so
// that the page can be drawn again at any resolution (a printer's, say)
// showing exactly what the canvas image shows. Operations hidden under a later
// fill or picture are dropped, so the recording stays the size of the page.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace charts {

class PageRecording {
public:
    // `page` is the canvas in twips: what lies outside it is never seen.
    // Without `keep`, nothing is kept: for a page that is only an image.
    explicit PageRecording(const QRectF &page, bool keep = true) : m_page(page), m_keep(keep) {}

    // Beyond this many operations the canvas keeps its page as one picture; a
    // full month overview takes about 32,000.
    static constexpr size_t MaxOperations = 100000;

    // Widths are in screen pixels of 15 twips.
    void segment(const QLineF &line, const QColor &color, int width);
    void outline(const QRectF &rect, const QColor &color, int width);
    // A rectangle of no width or height is a line `width` pixels thick.
    void fill(const QRectF &rect, const QColor &color, int width);
    void ellipse(const QPointF &centre, double radius, const QColor &color, int width);
    // `ink` is where the glyphs lie: a later fill over it hides the text.
    void text(const QPointF &topLeft, const QString &text, const QColor &color, bool bold, const QRectF &ink);
    // Takes back the latest text printed at `topLeft` with these letters and
    // weight; false when there is none (the page was flattened since).
    bool withdrawText(const QPointF &topLeft, const QString &text, bool bold);
    // At its natural size: a picture pixel is a screen pixel (at the
    // picture's device pixel ratio).
    void picture(const QPointF &topLeft, const QImage &image);
    // Everything so far replaced by the page as it looks now.
    void flatten(const QImage &page);

    // Draws the operations on a painter whose coordinates are twips; `fonts`
    // are the normal and bold canvas fonts sized in twips. `textWidth` gives
    // a text's width on the canvas, in twips: each text is drawn that wide.
    void replay(QPainter &painter, const std::array<QFont, 2> &fonts,
                const std::function<double(const QString &text, bool bold)> &textWidth) const;

    size_t size() const { return m_operations.size(); }

private:
    enum class Kind : uint8_t { Segment, Outline, Fill, Ellipse, Text, Picture };
    // What only texts and pictures have, kept apart so that the tens of
    // thousands of segments of a month stay small.
    struct Extra {
        QString text;
        QRectF ink;
        QImage image;
    };
    struct Operation {
        Kind kind;
        bool bold = false;
        int width = 1;
        QRgb color = 0;
        QLineF line; // segment; outline, fill, ellipse and picture keep their box here too
        std::unique_ptr<const Extra> extra;
    };
    // What the operation may touch.
    static QRectF bounds(const Operation &operation);
    // What a new operation may hide: nothing, what was drawn just before it
    // (a readout box cleared and written again on every move), or everything.
    enum class Covers { Nothing, Recent, Everything };
    void add(Operation operation, Covers covers);

    QRectF m_page;
    bool m_keep;
    std::vector<Operation> m_operations;
};

} // namespace charts
