#pragma once
// Unwrapping the server's wrapped replies: a start marker, then records each
// opened by "<!-" and closed by "->".

#include "basic/sortedlist.h"
#include "desktop/statuslog.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace diruz {

// The version of the data this program understands.
inline const QString ProgramVersion = QStringLiteral("2.34");

// The month's list keeps at most this many paths, far above any real
// network, and no path longer than a file path can be, so that a runaway
// reply can neither exhaust memory nor freeze the grid.
inline constexpr qsizetype MaxListRecords = 100000;
inline constexpr qsizetype MaxPathLength = 260;

// A station reply read without side effects: whether it carries the start
// marker, whether its version record names this program's version (true when
// it has none), and its paths in the order they stand: at most
// MaxListRecords, none longer than MaxPathLength, the others counted.
struct StationReply {
    bool marked = false;
    bool currentVersion = true;
    QStringList paths;
    qsizetype dropped = 0;
};
StationReply ReadStationReply(const QString &text);

// Station reply (taken by value: a box shown on the way lets events replace
// the reply buffer): checks the version record and adds every path to List1 while
// it holds fewer than MaxListRecords; paths beyond that, and paths longer than
// MaxPathLength, are counted in `dropped`. -1 when the start marker was found,
// 0 when it was not (nothing logged).
int16_t ParseStationList(QString text, basic::SortedList &List1, desktop::StatusLog &log, qsizetype &dropped);

// Picture list: every record goes to List2. -1 when read.
int16_t ParseImageList(const QString &text, QStringList &List2, desktop::StatusLog &log);

} // namespace diruz
