#pragma once
// The report window's chart page: the canvas, the lines and the day label
// that float over it, and the shared drawing routines every chart uses.

#include "canvas.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace charts {

// A line control over the canvas, in canvas twips.
struct OverlayLine {
    QLineF line;
    bool Visible = false;
};

// Drawn over the canvas image, never into it, so they move without damage.
struct Overlay {
    // Together a small down-pointing triangle marker.
    std::array<OverlayLine, 3> Line1 = {OverlayLine{QLineF(1000, 3000, 1350, 3000)},
                                        OverlayLine{QLineF(1000, 3000, 1175, 3260)},
                                        OverlayLine{QLineF(1350, 3000, 1175, 3260)}};
    OverlayLine line_sect{QLineF(2910, 760, 2910, 5560)};
    OverlayLine line_sect2{QLineF(3750, 6930, 3750, 10000)};
    struct Label {
        QString Caption;
        QPointF position; // top-left, twips
        bool Visible = false;
    } lblDay;
};

struct ChartPage {
    explicit ChartPage(qreal devicePixelRatio = 1.0, Canvas::Use use = Canvas::Use::ImageAndPrint)
        : Pic(devicePixelRatio, use)
    {
    }

    Canvas Pic;
    Overlay overlay;
    int16_t iNumMarker = 0; // markers placed on the day chart on show
    // The live readout's texts on the page, taken back before the next
    // reading: with our font a text can run past the area that is cleared.
    struct ReadoutTexts {
        std::vector<PrintedText> fieldOk;
        std::vector<PrintedText> box; // of readout box `slot`
        int16_t slot = -1;
    } readout;
    // Shows the page as it is now; the window sets it.
    std::function<void()> refresh;
};

// The texts of the header row every chart draws, and the field-OK level.
struct ChartHeader {
    QString Intest2;   // first box
    QString sRecord;   // second, bold
    QString sNomeMese; // third, bold, with the year
    QString Anno;
    QString sIntest0;  // fourth
    QString Intest1;   // fifth
    QString sCampoOK;  // under "CAMPO OK"
};

// A header box shows a few dozen characters; a record's header line may be
// megabytes long, and measuring or drawing all of it would take seconds.
inline constexpr qsizetype MaxHeaderCharacters = 256;
// The start of a header text that is measured and drawn.
QString HeaderText(const QString &text);

// The five header boxes, the third showing `dateText`, and the circled-c mark;
// of each text from the record, its first MaxHeaderCharacters characters.
void HeaderRow(Canvas &Pic, const ChartHeader &header, const QString &dateText);

// Under a panel of the month: a tick 100 twips long at every day boundary
// from `top`, and the day numbers 1, 5, 10 ... 30 at `y`.
void DayTicks(Canvas &Pic, double top);
void DayNumbers(Canvas &Pic, double y);

// The month's field-strength panel without its curves: the two axes, a grid
// line every 10 dBm drawn by `gridLine`, the day ticks, the levels -30 to
// -80 dBm and the day numbers.
void MonthFieldFrame(Canvas &Pic, const std::function<void(double y)> &gridLine);

// The stereo and RDS panel without its curves: the level scale, the time
// axis at 10070 with `timeAxis` drawing its ticks and labels, and a grid line
// every 2 dBc drawn by `gridLine`, in colour 12 at -14 and 10 at -28 (else -1).
void LevelPanelFrame(Canvas &Pic, const std::function<void()> &timeAxis,
                     const std::function<void(double y, int color)> &gridLine);

// The white page with its 1-pixel black frame, 752 x 968 pixels.
const QImage &BlankPage();

// Text with its top-left corner at (X, Y); bold only when Bold is 1.
void PrintAt(Canvas &Pic, double X, double Y, int16_t Bold, const QString &Text);
// A frame 360 twips high in palette colour Color, its caption centred on it
// 90 twips below the top, in the fore colour.
void LabelBox(Canvas &Pic, double X, double Y, double W, int16_t Bold, int16_t Color, const QString &Text);
// Back to the blank page, markers and cursor lines hidden.
void ClearChart(ChartPage &page);

// Draws into the page with the live readout's texts lifted off first and put
// back on top after, so that taking them back later leaves the drawing whole.
// Texts and stamps are drawn in one colour: the page looks the same.
void DrawUnderReadout(ChartPage &page, const std::function<void()> &draw);

} // namespace charts
