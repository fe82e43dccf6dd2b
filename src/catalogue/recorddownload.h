#pragma once
// One record file from the server into the record buffer, through the
// temporary file in the program's tmp folder.

#include "desktop/statuslog.h"
#include "diruz/link.h"

#include <QString>
#include <QStringList>

namespace diruz {
class Transfer;
}

namespace catalogue {

enum class RecordLoad {
    LinkDown, // the transfer failed; logged
    Failed,   // an error page, or the temporary file could not be written or read
    Loaded,
};

QString TemporaryRecordPath();

// Requests the record and, on success, puts its lines from the second on and
// the closing "}" into `lines`. On failure `lines` is untouched.
RecordLoad DownloadRecord(diruz::LinkState &link, diruz::Transfer &Inet1, const QString &url,
                          desktop::StatusLog &log, QStringList &lines);

} // namespace catalogue
