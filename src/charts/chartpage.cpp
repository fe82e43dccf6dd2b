/*
 * Shared chart-drawing steps built on Canvas's drawing state. The text and box helpers set
 * CurrentX, CurrentY and FontBold, draw, and then leave FontBold false, so a caller that wants
 * bold must ask for it on each call. The panel frames draw fixed axes and labels, and hand grid
 * lines and time axes back to callbacks so each chart can style them. ClearChart repaints the
 * blank page and resets the floating state, while DrawUnderReadout keeps the live readout's texts
 * on top of new drawing.
 */
#include "chartpage.h"

#include "basic/plaintext.h"
#include "basic/vbtext.h"

namespace charts {

const QImage &BlankPage()
{
    // Built once, on first use: a 1-bit image whose index 1 is white, filled white, with index 0,
    // black, set on every border pixel.
    static const QImage page = [] {
        QImage image(752, 968, QImage::Format_Mono);
        image.setColor(0, qRgb(0, 0, 0));
        image.setColor(1, qRgb(255, 255, 255));
        image.fill(1);
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, 0, 0);
            image.setPixel(x, image.height() - 1, 0);
        }
        for (int y = 0; y < image.height(); ++y) {
            image.setPixel(0, y, 0);
            image.setPixel(image.width() - 1, y, 0);
        }
        return image;
    }();
    return page;
}

void PrintAt(Canvas &Pic, double X, double Y, int16_t Bold, const QString &Text)
{
    if (Bold == 1)
        Pic.FontBold = true;
    Pic.CurrentX = X;
    Pic.CurrentY = Y;
    Pic.Print(Text);
    // FontBold ends up false even when it was true before the call.
    Pic.FontBold = false;
}

void LabelBox(Canvas &Pic, double X, double Y, double W, int16_t Bold, int16_t Color, const QString &Text)
{
    const double Mid = X + W / 2;
    Pic.Line(X, Y, X + W, Y + 360, QBColor(Color), Canvas::Box::B);
    if (Bold == 1)
        Pic.FontBold = true;
    // Measured after the weight is set, so a bold caption is centred by its bold width. With X 160
    // and W 3000 the centre is 1660, so a 600-twip text starts at 1360.
    const double T = Pic.TextWidth(Text);
    Pic.CurrentX = Mid - T / 2;
    Pic.CurrentY = Y + 90;
    Pic.Print(Text);
    Pic.FontBold = false;
}

QString HeaderText(const QString &text)
{
    return basic::TextPrefix(text, MaxHeaderCharacters);
}

void HeaderRow(Canvas &Pic, const ChartHeader &header, const QString &dateText)
{
    LabelBox(Pic, 160, 60, 3000, 0, 0, HeaderText(header.Intest2));
    LabelBox(Pic, 3190, 60, 1400, 1, 0, HeaderText(header.sRecord));
    LabelBox(Pic, 4620, 60, 2200, 1, 0, dateText);
    LabelBox(Pic, 6880, 60, 1000, 0, 0, HeaderText(header.sIntest0));
    LabelBox(Pic, 7910, 60, 1400, 0, 0, HeaderText(header.Intest1));
    // A hand-drawn circled c in front of the mark.
    Pic.Circle(9730, 280, 100);
    PrintAt(Pic, 9700, 160, 0, QStringLiteral("c   Z.O.K."));
}

namespace {
// The stereo and RDS scale: the two coloured bars, the titles and the levels
// -8 to -38 dBc.
void LevelScale(Canvas &Pic)
{
    Pic.DrawWidth = 2;
    Pic.Line(1610, 6930, 1610, 9000, QBColor(12), Canvas::Box::BF);
    Pic.Line(1640, 8200, 1640, 10070, QBColor(10), Canvas::Box::BF);
    Pic.DrawWidth = 1;
    Pic.ForeColor = QBColor(12);
    PrintAt(Pic, 160, 7300, 1, QStringLiteral("Stereo dBc"));
    Pic.ForeColor = QBColor(10);
    PrintAt(Pic, 160, 9500, 1, QStringLiteral("RDS dBc"));
    Pic.ForeColor = QBColor(0);
    for (int k = 0; k <= 15; ++k)
        PrintAt(Pic, 1300, 6900 + 200 * k, 0, basic::Str(-(8 + 2 * k)));
}
} // namespace

void DayTicks(Canvas &Pic, double top)
{
    // 32 ticks, one every 288 twips, from 1640 to 1640 + 288 * 31 = 10568.
    for (int k = 0; k <= 31; ++k)
        Pic.Line(1640 + 288 * k, top, 1640 + 288 * k, top + 100);
}

void DayNumbers(Canvas &Pic, double y)
{
    PrintAt(Pic, 1744, y, 0, QStringLiteral("1"));
    PrintAt(Pic, 2896, y, 0, QStringLiteral("5"));
    // Steps of 1440 twips, which is five days of 288 twips each: the labels 10 to 30 start at 4246
    // through 10006.
    for (int k = 1; k <= 5; ++k)
        PrintAt(Pic, 2806 + 1440 * k, y, 0, basic::Str(5 * k + 5));
}

void MonthFieldFrame(Canvas &Pic, const std::function<void(double y)> &gridLine)
{
    Pic.Line(1640, 530, 1640, 2660);
    Pic.Line(1640, 2660, 10598, 2660);
    for (int y : {560, 960, 1360, 1760, 2160, 2560})
        gridLine(y);
    DayTicks(Pic, 2660);
    for (int k = 0; k <= 5; ++k)
        PrintAt(Pic, 1340, 460 + 400 * k, 0, basic::Str(-30 - 10 * k));
    DayNumbers(Pic, 2760);
}

void LevelPanelFrame(Canvas &Pic, const std::function<void()> &timeAxis,
                     const std::function<void(double y, int color)> &gridLine)
{
    LevelScale(Pic);
    Pic.Line(1640, 10070, 10598, 10070);
    timeAxis();
    for (int k = 0; k <= 15; ++k) {
        const int y = 7000 + 200 * k;
        gridLine(y, y == 7600 ? 12 : y == 9000 ? 10 : -1);
    }
}

void ClearChart(ChartPage &page)
{
    page.iNumMarker = 0;
    // The readout's saved texts are dropped without Unprint, because the blank page paints over
    // them.
    page.readout = {};
    for (OverlayLine &line : page.overlay.Line1)
        line.Visible = false;
    page.overlay.line_sect.Visible = false;
    page.overlay.line_sect2.Visible = false;
    // Converted once: the page is copied on every redraw.
    static const QImage blank = BlankPage().convertToFormat(QImage::Format_RGB32);
    page.Pic.PaintPicture(blank, 0, 0);
    if (page.refresh)
        page.refresh();
}

void DrawUnderReadout(ChartPage &page, const std::function<void()> &draw)
{
    Canvas &Pic = page.Pic;
    std::array<std::vector<PrintedText> *, 2> live = {&page.readout.fieldOk, &page.readout.box};
    // Texts are taken off in the reverse of the order they went on: box texts before field-OK
    // ones, and each list from its last entry. Each restore therefore puts back the pixels that
    // lay under that text.
    for (auto list = live.rbegin(); list != live.rend(); ++list)
        for (auto t = (*list)->rbegin(); t != (*list)->rend(); ++t)
            Pic.Unprint(*t);
    draw();
    const bool bold = Pic.FontBold;
    for (std::vector<PrintedText> *list : live) {
        for (PrintedText &t : *list) {
            Pic.CurrentX = t.at.x();
            Pic.CurrentY = t.at.y();
            Pic.FontBold = t.bold;
            // Each entry is replaced by the new PrintedText, whose saved pixels now include the
            // fresh drawing.
            t = Pic.PrintOver(t.text);
        }
    }
    Pic.FontBold = bold;
}

} // namespace charts
