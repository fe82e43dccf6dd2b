#pragma once
// What the pointer shows as it moves over the canvas: the day under it on
// the overview, the sample under it on a day chart with the triangle marker,
// the cursor lines and the readout box of the next free marker.

#include "reportstate.h"

#include "charts/chartpage.h"

#include <optional>

namespace report {

// The report window's mouse pointer: the default, or four-way arrows.
enum class PointerShape { Default = 0, SizeAll = 15 };

// X and Y in canvas twips. The pointer shape to set, when the move sets one.
std::optional<PointerShape> Pic_MouseMove(const ReportState &state, charts::ChartPage &page, double X, double Y);

// Records where the last mouse button was released.
void Pic_MouseUp(ReportState &state, double Y);

} // namespace report
