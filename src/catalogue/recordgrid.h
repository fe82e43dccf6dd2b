#pragma once
// How a station-record path is split over the cells of one grid row.

#include <QString>
#include <QStringList>

namespace catalogue {

inline constexpr int GridColumns = 5;

// Station, year, month (two characters), record (without its extension), and
// column 4. Fields beyond the grid's five columns are not shown; a last field
// shorter than its extension shows empty.
QStringList SplitRecordPath(const QString &item);

} // namespace catalogue
