#pragma once
// An outline (bookmarks) added to a finished PDF as an incremental update:
// the file as it is, followed by a new catalogue, the outline's items and a
// cross-reference section for them. Qt writes no outline of its own.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>
#include <vector>

namespace cli {

struct OutlineItem {
    QString title;
    int page = 0; // 0 for the first page
};

// The bytes to append to `pdf` (a whole file with a classic cross-reference
// table, as Qt writes it), read only where the cross-reference table points;
// nothing when its trailer, catalogue or page tree cannot be found or a page
// is out of range.
std::optional<QByteArray> OutlineUpdate(QIODevice &pdf, const std::vector<OutlineItem> &items);

} // namespace cli
