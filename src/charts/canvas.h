#pragma once
// The picture box the charts are drawn on: a persistent image of the whole
// page, addressed in twips, with the drawing state and operations the chart
// code uses (Line with B and BF, Circle, Print, TextWidth, PaintPicture).
// It knows nothing of records.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QString>

#include "pagerecording.h"
#include <array>
#include <memory>

namespace charts {

inline constexpr int CanvasWidthTwips = 11310;
inline constexpr int CanvasHeightTwips = 14520;

// Colour 0..15 of the 16-colour palette; any other index is an invalid call.
QColor QBColor(int index);

// Logical pixel that a twips coordinate falls on (15 twips to a pixel).
int twipsPixel(double twips);

// A text printed over the page together with the pixels it covered, so that
// it can be taken back exactly, whatever it ran over.
struct PrintedText {
    QRect area; // device pixels
    QImage beneath;
    QPointF at; // twips
    QString text;
    bool bold = false;
};

class Canvas {
public:
    // More pixels for a higher device pixel ratio, so the chart stays sharp.
    // A canvas that will only be an image keeps no drawing to replay.
    enum class Use { ImageAndPrint, ImageOnly };
    explicit Canvas(qreal devicePixelRatio = 1.0, Use use = Use::ImageAndPrint);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // What has been drawn so far, with its device pixel ratio set.
    const QImage &image();
    qreal devicePixelRatio() const { return m_dpr; }

    QColor ForeColor = Qt::black;
    int DrawWidth = 1; // in pixels
    bool FontBold = false;
    double CurrentX = 0;
    double CurrentY = 0;

    enum class Box { None, B, BF };
    // A segment in ForeColor.
    void Line(double x1, double y1, double x2, double y2);
    // A segment in the given colour, or with B a rectangle outline and with
    // BF a filled rectangle between the two corners.
    void Line(double x1, double y1, double x2, double y2, const QColor &color, Box box = Box::None);
    void Circle(double x, double y, double radius);
    // The text with its top-left corner at CurrentX, CurrentY, in ForeColor.
    void Print(const QString &text);
    // Print, keeping what the text covers so that Unprint can restore it.
    PrintedText PrintOver(const QString &text);
    // The page as it was before that text, on the image and on the recording.
    void Unprint(const PrintedText &printed);
    // Width of the text in twips, in the canvas font with the current weight.
    double TextWidth(const QString &text) const;
    // The picture at its natural size with its top-left corner at (x, y).
    void PaintPicture(const QImage &picture, double x, double y);

    QFont font() const;

    // Draws the page again on a painter whose coordinates are twips, at that
    // painter's resolution: what the image shows, sharp on a printer.
    void Replay(QPainter &painter) const;
    const PageRecording &recording() const { return m_recording; }

private:
    void recorded();
    QPainter &painter();
    void usePen(const QColor &color, int width);
    int device(double twips) const;
    double textWidth(const QString &text, bool bold) const;
    // What a text measures in a weight's font, in device pixels. Kept, since
    // the readout prints the same few texts again on every mouse move and
    // measuring one shapes it anew.
    struct Measured {
        QRectF cell; // boundingRect
        QRectF ink;  // tightBoundingRect
        double advance = 0;
    };
    Measured measure(const QString &text, int weight) const;
    void print(const QString &text, const Measured &measured);
    int deviceLength(int pixels) const;
    void fillPixels(int left, int top, int right, int bottom, const QColor &color);
    void thinLine(int x0, int y0, int x1, int y1, const QColor &color);

    qreal m_dpr;
    QImage m_image;
    std::array<QFont, 2> m_fonts; // normal, bold
    std::array<QFontMetricsF, 2> m_metrics;
    mutable std::array<QHash<QString, Measured>, 2> m_measured;
    std::unique_ptr<QPainter> m_painter; // open while drawing goes on
    PageRecording m_recording;
    // What the open painter is set to, so that unchanged settings cost nothing.
    QRgb m_penColor = 0;
    int m_penWidth = -1;
    int m_painterFont = -1;
};

} // namespace charts
