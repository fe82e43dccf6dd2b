#pragma once
// The month's station data: the month list and the 30 station files, their
// paths collected in List1 and shown in the record grid.

#include "desktop/statuslog.h"
#include "mainstate.h"

#include <cstdint>

namespace diruz {
class Transfer;
}

namespace catalogue {

class RecordGrid;

inline constexpr int StationFiles = 30;

// The header texts of the record grid, each with its leading blank.
void WriteGridHeader(RecordGrid &grd);

// -1 when at least one path was received and the grid was filled, else 0.
int16_t RequestStationData(MainState &form, diruz::Transfer &Inet1, RecordGrid &grd, desktop::StatusLog &log);
// Writes List1 into the grid under its header. -1 when done.
int16_t FillRecordGrid(const basic::SortedList &List1, RecordGrid &grd);

} // namespace catalogue
