#include "cursorreadout.h"

#include "basic/vbtext.h"
#include "charts/geometry.h"
#include "record/sample.h"

#include <algorithm>
#include <cmath>

namespace report {

using basic::Format;
using record::Field;
using charts::Canvas;
using charts::ChartPage;
using charts::QBColor;
using basic::Int16;

namespace {

void ClearBox(Canvas &Pic, double x1, double y1, double x2, double y2)
{
    Pic.Line(x1, y1, x2, y2, QBColor(15), Canvas::Box::BF);
}

// Latest first, so that each gives back what lay there before it.
void TakeBack(Canvas &Pic, std::vector<charts::PrintedText> &texts)
{
    for (auto t = texts.rbegin(); t != texts.rend(); ++t)
        Pic.Unprint(*t);
    texts.clear();
}

// The readout box of marker k on the chart on show; the texts it holds from
// an earlier reading go wholly, also where they ran past the box.
void ClearReadoutBox(ChartPage &page, ChartKind iGrafico, int k)
{
    charts::ChartPage::ReadoutTexts &readout = page.readout;
    if (readout.slot == k)
        TakeBack(page.Pic, readout.box);
    // A fixed marker keeps its texts.
    readout.box.clear();
    readout.slot = int16_t(k);
    if (iGrafico == ChartKind::FieldDay)
        ClearBox(page.Pic, 190, 4390 + 800 * k, 1170, 4730 + 800 * k);
    else if (iGrafico == ChartKind::ModulationDay)
        ClearBox(page.Pic, 190, 2490 + 940 * k, 1170, 2970 + 940 * k);
}

void WriteInBox(ChartPage &page, double x, double y, const QString &text)
{
    page.Pic.CurrentX = x;
    page.Pic.CurrentY = y;
    page.readout.box.push_back(page.Pic.PrintOver(text));
}

PointerShape LeaveSteps(const ReportState &state, ChartPage &page)
{
    charts::Overlay &o = page.overlay;
    for (charts::OverlayLine &line : o.Line1)
        line.Visible = false;
    o.line_sect.Visible = false;
    o.line_sect2.Visible = false;
    if (page.iNumMarker >= 0 && page.iNumMarker <= 3)
        ClearReadoutBox(page, state.iGrafico, page.iNumMarker);
    o.lblDay.Visible = false;
    o.lblDay.Caption.clear();
    return PointerShape::Default;
}

QString Clock(int i)
{
    const int h = int(basic::Int(i / 6.0));
    const int m = (i - 6 * h) * 10;
    return Format(h, QStringLiteral("00")) + u':' + Format(m, QStringLiteral("00"));
}

void FieldCursor(ChartPage &page, int16_t k, double X, double Y, const QString &text)
{
    std::array<charts::OverlayLine, 3> &t = page.overlay.Line1;
    t[0].line = QLineF(X - 180, Y - 260, X, Y);
    t[1].line = QLineF(X, Y, X + 180, Y - 260);
    t[2].line = QLineF(X - 180, Y - 260, X + 180, Y - 260);
    for (charts::OverlayLine &line : t)
        line.Visible = true;
    if (k >= 0 && k <= 3) {
        ClearReadoutBox(page, ChartKind::FieldDay, k);
        WriteInBox(page, 190, 4460 + 800 * k, text);
    }
}

void ModulationCursor(ChartPage &page, int16_t k, double X, const QString &sovramod, const QString &variazione,
                      const QString &text)
{
    charts::Overlay &o = page.overlay;
    o.line_sect.Visible = true;
    o.line_sect.line.setLine(X, o.line_sect.line.y1(), X, o.line_sect.line.y2());
    o.line_sect2.Visible = true;
    o.line_sect2.line.setLine(X, o.line_sect2.line.y1(), X, o.line_sect2.line.y2());
    o.Line1[0].line = QLineF(X - 180, 500, X, 760);
    o.Line1[1].line = QLineF(X, 760, X + 180, 500);
    o.Line1[2].line = QLineF(X - 180, 500, X + 180, 500);
    for (charts::OverlayLine &line : o.Line1)
        line.Visible = true;
    ClearReadoutBox(page, ChartKind::ModulationDay, k);
    WriteInBox(page, 820, 2490 + 940 * k, sovramod);
    WriteInBox(page, 190, 2660 + 940 * k, text);
    WriteInBox(page, 820, 2820 + 940 * k, variazione);
}

// A field of the sample's line as it stands: the readout prints some of them
// raw. A filler has no line and prints nothing.
QString Raw(QStringView line, Field field)
{
    return record::RawField(line, field);
}

// The sample under the pointer on a day chart: its position i, and the day
// sample numbered i + 1, so that duplicated or missing sample numbers cannot
// shift a reading.
struct Reading {
    int16_t i;
    DaySample at;
    int16_t magnitude;
};
Reading SampleUnder(const ReportState &state, double X)
{
    const int16_t i = charts::SampleIndexAt(X);
    const DaySample at = DaySampleOf(state.model, i + 1);
    return {i, at, at.sample ? at.sample->Campo.value() : int16_t(0)};
}

void WriteFieldOk(ChartPage &page, const DaySample &at)
{
    TakeBack(page.Pic, page.readout.fieldOk);
    ClearBox(page.Pic, 160, 3880, 1320, 4060);
    if (!at.sample || !at.sample->flagged)
        return;
    page.Pic.FontBold = false;
    page.Pic.CurrentX = 160;
    page.Pic.CurrentY = 3880;
    page.readout.fieldOk.push_back(
        page.Pic.PrintOver(QStringLiteral("CAMPO OK: -") + Raw(at.line, Field::LivelloCampoOK)));
}

std::optional<PointerShape> FieldMove(const ReportState &state, ChartPage &page, double X)
{
    const auto [i, at, v] = SampleUnder(state, X);
    // The field-OK text shows for every sample, also one without data.
    WriteFieldOk(page, at);
    if (v == 0)
        return LeaveSteps(state, page);
    Int16 tipY;
    try {
        tipY = charts::DayFieldY(Int16(v) - Int16(30));
    } catch (const basic::RuntimeError &) {
        // Far below the scale: read as no data rather than stopping.
        return LeaveSteps(state, page);
    }
    if (page.iNumMarker < 4)
        FieldCursor(page, page.iNumMarker, X, tipY.value(), u' ' + Clock(i) + QStringLiteral(" ;  -") + basic::Str(v));
    return std::nullopt;
}

std::optional<PointerShape> ModulationMove(const ReportState &state, ChartPage &page, double X)
{
    const auto [i, at, v] = SampleUnder(state, X);
    if (v == 0)
        return LeaveSteps(state, page);
    if (page.iNumMarker < 4)
        ModulationCursor(page, page.iNumMarker, X, Raw(at.line, Field::Sovramod), Raw(at.line, Field::Variazione),
                         u' ' + Clock(i) + QStringLiteral(" ;  ") + Raw(at.line, Field::Deviazione));
    return std::nullopt;
}

} // namespace

std::optional<PointerShape> Pic_MouseMove(const ReportState &state, ChartPage &page, double X, double Y)
{
    switch (state.iGrafico) {
    case ChartKind::Overview: {
        if (!charts::InsideOverviewPanels(X, Y))
            return LeaveSteps(state, page);
        charts::Overlay::Label &label = page.overlay.lblDay;
        label.position = QPointF(X - 230, Y - 450);
        label.Visible = true;
        label.Caption = QString::number(charts::DayAt(X));
        return PointerShape::SizeAll;
    }
    case ChartKind::FieldDay:
        if (!charts::InsideFieldDay(X, Y))
            return LeaveSteps(state, page);
        return FieldMove(state, page, X);
    case ChartKind::ModulationDay:
        if (!charts::InsideModulationDay(X, Y))
            return LeaveSteps(state, page);
        return ModulationMove(state, page, X);
    default:
        return LeaveSteps(state, page);
    }
}

void Pic_MouseUp(ReportState &state, double Y)
{
    // A release dragged far beyond the canvas still fits.
    state.iMouseY = std::isnan(Y) ? int16_t(0) : basic::CInt(std::clamp(Y, -32768.0, 32767.0));
}

} // namespace report
