#pragma once
// Unwrapping the server's wrapped replies: a start marker, then records each
// opened by "<!-" and closed by "->".

#include "basic/sortedlist.h"
#include "shell/form1vars.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace diruz {

// The version of the data this program understands.
inline const QString ProgramVersion = QStringLiteral("2.34");

// The records of a wrapped reply, in order; false when there is no start marker.
bool UnwrapRecords(const QString &text, QStringList &records);

// Station reply: checks the version record and adds every path to List1.
// -1 when the start marker was found, 0 when it was not (nothing logged).
int16_t ParseStationList(const QString &text, basic::SortedList &List1, shell::StatusLog &log);

// Picture list: every record goes to List2. -1 when read, 0 on a failure.
int16_t ParseImageList(const QString &text, QStringList &List2, shell::StatusLog &log);

} // namespace diruz
