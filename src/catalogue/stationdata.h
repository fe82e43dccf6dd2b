#pragma once
// The month's station data: the month list and the 30 station files, their
// paths collected in List1 and shown in the record grid; month navigation.

#include <cstdint>

namespace shell {
class Form1;
}

namespace catalogue {

inline constexpr int StationFiles = 30;

// -1 when at least one path was received and the grid was filled, else 0.
int16_t RequestStationData(shell::Form1 &form);
// Writes List1 into the grid under its header. -1 when done.
int16_t FillRecordGrid(shell::Form1 &form);

// "<-" and "+>".
void cmdDwn_MouseUp(shell::Form1 &form);
void cmdUp_MouseUp(shell::Form1 &form);

} // namespace catalogue
