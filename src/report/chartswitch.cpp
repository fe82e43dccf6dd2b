/*
 * Handles a click on the report canvas. Pic_Click first stamps the live readout's marker onto the
 * page under the readout: the triangle, its number and, on the modulation chart, the cursor lines.
 * It then checks for the overview's day label, and if it is showing, opens that day's field or
 * modulation chart. Which chart opens depends on the band of the last button release, which
 * Pic_MouseUp stores in iMouseY. Both day charts load the day's samples into state.model before
 * drawing.
 */
#include "chartswitch.h"

#include "basic/vbtext.h"
#include "charts/daycharts.h"
#include "charts/geometry.h"

namespace report {

using basic::CInt;
using charts::OverlayLine;

namespace {

// The cursor lines of the modulation chart, from their tops down to just
// above the deviation time axis and to the lowest level grid line.
void StampCursorLines(charts::ChartPage &page)
{
    const OverlayLine &upper = page.overlay.line_sect;
    const OverlayLine &lower = page.overlay.line_sect2;
    const int16_t x1 = CInt(upper.line.x1());
    const int16_t y1 = CInt(upper.line.y1());
    page.Pic.Line(x1, y1, x1, 5640);
    const int16_t x2 = CInt(lower.line.x1());
    const int16_t y2 = CInt(lower.line.y1());
    page.Pic.Line(x2, y2, x2, 10000);
}

} // namespace

void ShowFieldDay(ReportState &state, charts::ChartPage &page, const QStringList &List3)
{
    LoadDayData(List3, state.iGiorno, state.model);
    charts::DrawFieldDay(page, state.model.month, state.model.day, ReportHeader(state),
                         state.iGiorno);
}

void ShowModulationDay(ReportState &state, charts::ChartPage &page, const QStringList &List3)
{
    LoadDayData(List3, state.iGiorno, state.model);
    charts::DrawModulationDay(page, state.model.day, ReportHeader(state), state.iGiorno);
}

bool Pic_Click(ReportState &state, charts::ChartPage &page, const QStringList &List3)
{
    charts::Overlay &o = page.overlay;
    charts::Canvas &Pic = page.Pic;

    charts::DrawUnderReadout(page, [&] {
        // Only four markers are fixed; after that the triangle is no longer stamped.
        if (o.Line1[0].Visible && page.iNumMarker < 4) {
            for (const OverlayLine &edge : o.Line1)
                Pic.Line(CInt(edge.line.x1()), CInt(edge.line.y1()), CInt(edge.line.x2()), CInt(edge.line.y2()));
            Pic.CurrentX = CInt(o.Line1[2].line.x1()) + 90;
            Pic.CurrentY = CInt(o.Line1[2].line.y1()) + 10;
            // Markers are numbered from 1, so the first one printed reads "1".
            Pic.Print(basic::Str(page.iNumMarker + 1));
            if (o.line_sect.Visible)
                StampCursorLines(page);
            ++page.iNumMarker;
        }
        // The cursor lines are stamped on every click while they show, even once four markers are
        // fixed.
        if (o.line_sect.Visible)
            StampCursorLines(page);
    });

    if (!o.lblDay.Visible)
        return false;
    // The label's caption is the day number the pointer move wrote into it.
    state.iGiorno = CInt(basic::Val(o.lblDay.Caption));
    // While the day chart is drawn, the state reads Switching. If the release fell in neither
    // band, it stays Switching with the label hidden.
    state.iGrafico = ChartKind::Switching;
    o.lblDay.Visible = false;
    switch (charts::ClickBandAt(state.iMouseY)) {
    case charts::ClickBand::FieldStrength:
        ShowFieldDay(state, page, List3);
        state.iGrafico = ChartKind::FieldDay;
        return true;
    case charts::ClickBand::Deviation:
        ShowModulationDay(state, page, List3);
        state.iGrafico = ChartKind::ModulationDay;
        return true;
    case charts::ClickBand::None:
        break;
    }
    return false;
}

} // namespace report
