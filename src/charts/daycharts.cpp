/*
 * Draws a record's two day charts, the modulation day and the field day, each on a cleared page.
 * The curves are drawn first at DrawWidth 2, and then the header row, labels, axes and grids at
 * width 1. Two samples are joined only when their numbers follow one another, so any gap breaks a
 * curve. Each coordinate comes from a formula that throws when it leaves the 16-bit range, and the
 * helpers here catch that throw to skip the segment.
 */
#include "daycharts.h"

#include "basic/vbtext.h"
#include "record/sample.h"

#include <initializer_list>

namespace charts {

using basic::Str;

namespace {

// One segment between two samples, each axis by its own formula. A segment
// whose coordinates leave the 16-bit range lies far off every scale: it is
// left out rather than stopping the chart.
template <typename XOf, typename YOf>
void Join(Canvas &Pic, int color, Int16 n1, Int16 v1, Int16 n2, Int16 v2, XOf x, YOf y)
{
    // All four coordinates are computed before anything is drawn, so a throw from any one of them
    // draws none of the segment.
    Int16 x1, y1, x2, y2;
    try {
        x1 = x(n1);
        y1 = y(v1);
        x2 = x(n2);
        y2 = y(v2);
    } catch (const basic::RuntimeError &) {
        return;
    }
    Pic.Line(x1.value(), y1.value(), x2.value(), y2.value(), QBColor(color));
}

// Two samples in a row: the second numbered after the first.
bool Consecutive(const record::Sample &prev, const record::Sample &cur)
{
    // For example, sample 5 followed by sample 7 is not joined.
    return cur.n.value() == prev.n.value() + 1;
}

// False when the value's coordinate leaves the 16-bit range.
template <typename YOf>
bool Measured(Int16 v, YOf y)
{
    try {
        // Called only for its possible throw; the coordinate itself is discarded.
        y(v);
        return true;
    } catch (const basic::RuntimeError &) {
        return false;
    }
}

// 31-twip dashes with 31-twip gaps from 1640, the last starting at 1640 + lastV
// or 31 before it.
void DayDashes(Canvas &Pic, double y, int lastV, int color = -1)
{
    bool toggle = false;
    // Every other 31-twip step is drawn, starting with v = 0. With lastV 8897 = 31 * 287 the odd
    // last step is skipped, so the last dash covers 8866 to 8897. With 8990 = 31 * 290 the last
    // dash runs to 9021.
    for (int v = 0; v <= lastV; v += 31) {
        toggle = !toggle;
        if (!toggle)
            continue;
        // A negative colour draws plain lines in the fore colour; a palette colour draws a
        // zero-height filled box, which Canvas widens to the pen's width.
        if (color < 0)
            Pic.Line(1640 + v, y, 1640 + v + 31, y);
        else
            Pic.Line(1640 + v, y, 1640 + v + 31, y, QBColor(color), Canvas::Box::BF);
    }
}

void HourTicks(Canvas &Pic, double top, double length)
{
    // 25 ticks, 372 twips apart, one per hour, so hour 24 falls at 10568, the same place as the
    // month's last day tick.
    for (int k = 0; k <= 24; ++k)
        Pic.Line(1640 + 372 * k, top, 1640 + 372 * k, top + length);
}

void HourLabels(Canvas &Pic, double y)
{
    PrintAt(Pic, 1764, y, 0, QStringLiteral("0"));
    PrintAt(Pic, 3624, y, 0, QStringLiteral("5"));
    // Steps of 1860 twips, five hours of 372 each: the labels 10, 15 and 20 start at 5414, 7274
    // and 9134.
    for (int k = 1; k <= 3; ++k)
        PrintAt(Pic, 1860 * k + 3554, y, 0, Str(5 * k + 5));
}

QString DateText(const ChartHeader &header, int16_t iGiorno)
{
    return Str(iGiorno) + u' ' + header.sNomeMese + u' ' + header.Anno;
}

} // namespace

void DrawModulationDay(ChartPage &page, std::span<const record::Sample> day, const ChartHeader &header,
                       int16_t iGiorno)
{
    Canvas &Pic = page.Pic;
    ClearChart(page);
    // With fewer than two samples the page stays blank, without even the header row.
    if (day.size() < 2)
        return;

    Pic.DrawWidth = 2;
    for (size_t i = 1; i < day.size(); ++i) {
        const record::Sample &prev = day[i - 1];
        const record::Sample &cur = day[i];
        // A Campo of 0 marks a sample with no measurement, and a pair containing one is not joined
        // on any curve.
        if (Consecutive(prev, cur) && cur.Campo != Int16(0) && prev.Campo != Int16(0)) {
            Join(Pic, 1, prev.n, prev.Deviazione, cur.n, cur.Deviazione, DayX, ModulationY);
            Join(Pic, 12, prev.n, prev.Sovramod, cur.n, cur.Sovramod, DayX, ModulationY);
            Join(Pic, 2, prev.n, prev.Variazione, cur.n, cur.Variazione, DayX, ModulationY);
            if (record::StereoPresent(prev.Stereo) && record::StereoPresent(cur.Stereo))
                Join(Pic, 4, prev.n, prev.Stereo, cur.n, cur.Stereo, DayX, LevelY);
            if (record::RdsPresent(prev.Rds) && record::RdsPresent(cur.Rds))
                Join(Pic, 2, prev.n, prev.Rds, cur.n, cur.Rds, DayX, LevelY);
        }
    }
    Pic.DrawWidth = 1;

    HeaderRow(Pic, header, DateText(header, iGiorno));

    const QColor black = QBColor(0);
    PrintAt(Pic, 160, 580, 0, QStringLiteral("DEV. KHz"));
    Pic.Line(160, 1160, 1200, 1460, black, Canvas::Box::B);
    PrintAt(Pic, 160, 860, 0, QStringLiteral("Percentuale"));
    PrintAt(Pic, 160, 980, 0, QStringLiteral("sovramodulaz."));
    Pic.Line(160, 1830, 1200, 2110, black, Canvas::Box::B);
    PrintAt(Pic, 160, 1630, 0, QStringLiteral("% VAR"));
    PrintAt(Pic, 520, 1860, 0, QStringLiteral("  "));
    for (int k = 0; k < 4; ++k) {
        Pic.Line(160, 2460 + 940 * k, 1200, 3000 + 940 * k, black, Canvas::Box::B);
        PrintAt(Pic, 160, 2280 + 940 * k, 0, QStringLiteral("MKR %1").arg(k + 1));
    }

    Pic.Line(1640, 730, 1640, 5760);
    Pic.Line(1640, 5660, 10598, 5660);
    for (int y : {760, 1560, 2360, 3160, 3960, 4760, 5560})
        DayDashes(Pic, y, 8897);
    for (int k = 0; k <= 6; ++k)
        PrintAt(Pic, 1240, 660 + 800 * k, 0, Str(150 - 25 * k));
    HourTicks(Pic, 5660, 200);
    HourLabels(Pic, 5720);

    LevelPanelFrame(
        Pic,
        [&Pic] {
            HourTicks(Pic, 10070, 100);
            HourLabels(Pic, 10170);
        },
        [&Pic](double y, int color) { DayDashes(Pic, y, 8897, color); });
}

void DrawFieldDay(ChartPage &page, std::span<const record::Sample> month, std::span<const record::Sample> day,
                  const ChartHeader &header, int16_t iGiorno)
{
    Canvas &Pic = page.Pic;
    ClearChart(page);

    // Month curves: no test for missing samples here, a 0 shoots off the top.
    for (size_t i = 1; i < month.size(); ++i) {
        const record::Sample &prev = month[i - 1];
        const record::Sample &cur = month[i];
        // A magnitude beyond the 16-bit scale is no measurement: not drawn.
        if (Consecutive(prev, cur) && Measured(prev.Campo - Int16(30), MonthFieldY)
            && Measured(cur.Campo - Int16(30), MonthFieldY)) {
            // The level counts for flagged samples only; the curve joins two of them.
            if (prev.flagged && cur.flagged)
                Join(Pic, 10, prev.n, prev.LivelloCampoOK - Int16(30), cur.n, cur.LivelloCampoOK - Int16(30), MonthX,
                     MonthFieldY);
            Join(Pic, 1, prev.n, prev.Campo - Int16(30), cur.n, cur.Campo - Int16(30), MonthX, MonthFieldY);
        }
    }

    // The month curves are drawn before this check, so with fewer than two day samples the page
    // shows them without a header or axes.
    if (day.size() < 2)
        return;

    // Day curves: a magnitude of 0, of 30 (0 once reduced), or beyond the
    // 16-bit scale is no measurement.
    const auto reduced = [](Int16 campo) {
        // For example, a Campo of 70 plots as 40.
        const Int16 a = campo != Int16(0) ? campo - Int16(30) : campo;
        return Measured(a, DayFieldY) ? a : Int16(0);
    };
    Pic.DrawWidth = 2;
    for (size_t i = 1; i < day.size(); ++i) {
        const record::Sample &prev = day[i - 1];
        const record::Sample &cur = day[i];
        const Int16 prevA = reduced(prev.Campo);
        const Int16 curA = reduced(cur.Campo);
        if (Consecutive(prev, cur) && curA != Int16(0) && prevA != Int16(0)) {
            if (prev.flagged && cur.flagged)
                Join(Pic, 10, prev.n, prev.LivelloCampoOK - Int16(30), cur.n, cur.LivelloCampoOK - Int16(30), DayX,
                     DayFieldY);
            Join(Pic, 1, prev.n, prevA, cur.n, curA, DayX, DayFieldY);
        }
    }
    Pic.DrawWidth = 1;

    HeaderRow(Pic, header, DateText(header, iGiorno));

    PrintAt(Pic, 160, 680, 1, QStringLiteral("CAMPO dBm"));
    PrintAt(Pic, 250, 1190, 0, QStringLiteral("CAMPO OK"));
    Pic.Line(160, 1360, 1160, 1360, QBColor(10));
    LabelBox(Pic, 160, 1460, 1000, 0, 0, header.sCampoOK);
    PrintAt(Pic, 160, 1980, 0, QStringLiteral("% VAR"));
    LabelBox(Pic, 160, 2160, 1000, 0, 0, QStringLiteral("%"));

    MonthFieldFrame(Pic, [&Pic](double y) { DayDashes(Pic, y, 8897); });
    // Frames day iGiorno's column on the month panel, one 288-twip day wide; for example, day 3
    // spans 2216 to 2504.
    Pic.Line(1352 + 288 * iGiorno, 530, 1640 + 288 * iGiorno, 2690, QBColor(0), Canvas::Box::B);

    Pic.Line(1640, 3530, 1640, 7820);
    Pic.Line(1640, 7620, 10630, 7620);
    PrintAt(Pic, 160, 3440, 1, QStringLiteral("CAMPO dBm"));
    PrintAt(Pic, 160, 3640, 1, QStringLiteral("GIORNO ") + Str(iGiorno));
    for (int k = 0; k < 4; ++k) {
        Pic.Line(160, 4360 + 800 * k, 1200, 4760 + 800 * k, QBColor(0), Canvas::Box::B);
        PrintAt(Pic, 160, 4190 + 800 * k, 0, QStringLiteral("MKR %1").arg(k + 1));
    }
    for (int y : {3560, 4360, 5160, 5960, 6760, 7560})
        DayDashes(Pic, y, 8990);
    HourTicks(Pic, 7620, 200);
    // Labels -30 to -80 dBm, 800 twips apart, one for each dashed line.
    for (int k = 0; k <= 5; ++k)
        PrintAt(Pic, 1340, 3460 + 800 * k, 0, Str(-30 - 10 * k));
    HourLabels(Pic, 7820);
}

} // namespace charts
