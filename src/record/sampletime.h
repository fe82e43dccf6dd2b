#pragma once
// When a sample was taken. The stations keep Italian time and number their
// samples by it, so a record means the same on any machine that reads it,
// whatever that machine's clock zone.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace record {

// The zone the stations keep, as the tz database names it.
inline constexpr const char *StationZoneName = "Europe/Rome";

// The stations' wall clock at `instant`, as a time without a zone of its own
// (held as UTC, so that adding minutes never crosses a summer-time change).
QDateTime StationTime(const QDateTime &instant);

// "2026-12-13 14:50", for people and files.
QString StationTimeText(const QDateTime &wallClock);

} // namespace record
