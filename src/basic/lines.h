#pragma once
// A text's lines, split at CRLF, LF or CR alike, as views into the text.

#include <QStringList>
#include <QStringView>
#include <algorithm>

namespace basic {

// Calls take(line) for each line in turn while it returns true and fewer
// than `limit` lines (-1: no limit) have been taken; a final line break ends
// the last line rather than starting an empty one. Returns how many were taken.
template <typename Take>
qsizetype ForEachLine(QStringView text, qsizetype limit, Take &&take)
{
    const qsizetype n = text.size();
    qsizetype count = 0;
    qsizetype start = 0;
    // The next CR and LF at or after `start`, each found by a vectorised
    // search and kept until the line passes it.
    qsizetype cr = -2;
    qsizetype lf = -2;
    while (start < n && count != limit) {
        if (cr != -1 && cr < start)
            cr = text.indexOf(u'\r', start);
        if (lf != -1 && lf < start)
            lf = text.indexOf(u'\n', start);
        const qsizetype end = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        ++count;
        if (end < 0) {
            take(text.mid(start));
            break;
        }
        if (!take(text.mid(start, end - start)))
            return count;
        start = end + (end == cr && end + 1 < n && text[end + 1] == u'\n' ? 2 : 1);
    }
    return count;
}

// The lines as texts of their own; at most `limit` (-1: no limit).
inline QStringList SplitLines(QStringView text, qsizetype limit = -1)
{
    QStringList lines;
    ForEachLine(text, limit, [&](QStringView line) {
        lines.append(line.toString());
        return true;
    });
    return lines;
}

} // namespace basic
