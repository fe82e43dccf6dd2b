/*
 * Draws the month overview onto the page's canvas. The sample traces go down first, then the
 * header row and the three panels, whose labels, grids, day ticks and numbers land over them. Each
 * value passes through the geometry mappings, which use 16-bit arithmetic. A run-time error in any
 * step ends the whole drawing and resets the fore colour, width and bold.
 */
#include "overview.h"

#include "basic/vbtext.h"
#include "record/sample.h"
#include "geometry.h"

#include <initializer_list>

namespace charts {

using basic::Str;

namespace {

// 144 dashes of 16 twips, one every 62, from 1640 to 10522.
void DashedLine(Canvas &Pic, double y)
{
    for (int j = 0; j <= 143; ++j)
        Pic.Line(1640 + 62 * j, y, 1656 + 62 * j, y);
}

// The coloured form draws each dash as a filled box of no height, in the given QBColor.
void DashedLine(Canvas &Pic, double y, int color)
{
    for (int j = 0; j <= 143; ++j)
        Pic.Line(1640 + 62 * j, y, 1656 + 62 * j, y, QBColor(color), Canvas::Box::BF);
}

void Segment(Canvas &Pic, Int16 x1, Int16 y1, Int16 x2, Int16 y2, int color)
{
    Pic.Line(x1.value(), y1.value(), x2.value(), y2.value(), QBColor(color));
}

// Joins only neighbours whose n differs by exactly one, so a gap or filler break stays open: for n
// 5, 6, 8 only 5 to 6 is drawn, and 8 becomes the start of the next pair. Deviation is drawn after
// overmodulation and variation, so it lies over them where they meet.
void Traces(Canvas &Pic, std::span<const record::Sample> samples)
{
    if (samples.empty())
        return;
    const record::Sample *prev = &samples[0];
    for (size_t i = 1; i < samples.size(); ++i) {
        const record::Sample &cur = samples[i];
        if (cur.n == prev->n + Int16(1)) {
            const Int16 x1 = MonthX(prev->n);
            const Int16 x2 = MonthX(cur.n);
            Segment(Pic, x1, OverviewFieldY(prev->Campo), x2, OverviewFieldY(cur.Campo), 1);
            Segment(Pic, x1, OverviewKhzY(prev->Variazione), x2, OverviewKhzY(cur.Variazione), 2);
            Segment(Pic, x1, OverviewKhzY(prev->Sovramod), x2, OverviewKhzY(cur.Sovramod), 12);
            Segment(Pic, x1, OverviewKhzY(prev->Deviazione), x2, OverviewKhzY(cur.Deviazione), 1);
            // Stereo and RDS are joined only when both ends are present; a missing one breaks that
            // trace alone.
            if (record::StereoPresent(prev->Stereo) && record::StereoPresent(cur.Stereo))
                Segment(Pic, x1, LevelY(prev->Stereo), x2, LevelY(cur.Stereo), 4);
            if (record::RdsPresent(prev->Rds) && record::RdsPresent(cur.Rds))
                Segment(Pic, x1, LevelY(prev->Rds), x2, LevelY(cur.Rds), 2);
        }
        prev = &cur;
    }
}

void FieldPanel(Canvas &Pic, const ChartHeader &h)
{
    Pic.ForeColor = QBColor(1);
    PrintAt(Pic, 160, 680, 1, QStringLiteral("CAMPO dBm"));
    Pic.ForeColor = QBColor(0);
    PrintAt(Pic, 160, 1190, 0, QStringLiteral("CAMPO OK"));
    LabelBox(Pic, 160, 1360, 1000, 0, 0, h.sCampoOK);
    PrintAt(Pic, 160, 1980, 0, QStringLiteral("% VAR"));
    LabelBox(Pic, 160, 2160, 1000, 0, 0, QStringLiteral(" "));

    MonthFieldFrame(Pic, [&Pic](double y) { DashedLine(Pic, y); });
}

void DeviationPanel(Canvas &Pic)
{
    Pic.ForeColor = QBColor(1);
    PrintAt(Pic, 160, 3680, 1, QStringLiteral("DEV. KHz"));
    Pic.ForeColor = QBColor(0);
    PrintAt(Pic, 160, 4190, 0, QStringLiteral("% Sovramod"));
    LabelBox(Pic, 160, 4360, 1040, 0, 0, QStringLiteral(" "));
    PrintAt(Pic, 160, 4980, 0, QStringLiteral("% Variazione"));
    LabelBox(Pic, 160, 5160, 1040, 0, 0, QStringLiteral(" "));

    Pic.Line(1640, 3530, 1640, 6060);
    Pic.Line(1640, 6060, 10598, 6060);
    for (int y : {3560, 3960, 4360, 4760, 5160, 5560, 5960})
        DashedLine(Pic, y);
    // Labels run from 150 down to 0 in steps of 25, each 100 twips above its grid line: k = 0
    // prints 150 at 3460, over the 3560 line where OverviewKhzY(150) lies.
    for (int k = 0; k <= 6; ++k)
        PrintAt(Pic, 1280, 3460 + 400 * k, 0, Str(150 - 25 * k));
    DayTicks(Pic, 6060);
    DayNumbers(Pic, 6160);
}

void StereoRdsPanel(Canvas &Pic)
{
    LevelPanelFrame(
        Pic,
        [&Pic] {
            DayTicks(Pic, 10070);
            DayNumbers(Pic, 10170);
        },
        [&Pic](double y, int color) {
            // A negative colour asks for dashes without a colour of their own.
            if (color < 0)
                DashedLine(Pic, y);
            else
                DashedLine(Pic, y, color);
        });
}

} // namespace


bool DrawOverview(ChartPage &page, std::span<const record::Sample> month, const ChartHeader &header)
{
    Canvas &Pic = page.Pic;
    try {
        ClearChart(page);
        Traces(Pic, month);
        HeaderRow(Pic, header, header.sNomeMese + u' ' + header.Anno);
        FieldPanel(Pic, header);
        DeviationPanel(Pic);
        StereoRdsPanel(Pic);
        return true;
    } catch (const basic::RuntimeError &) {
        Pic.ForeColor = QBColor(0);
        Pic.DrawWidth = 1;
        Pic.FontBold = false;
        return false;
    }
}

} // namespace charts
