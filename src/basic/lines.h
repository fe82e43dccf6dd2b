#pragma once
// A text's lines, split at CRLF, LF or CR alike, as views into the text.

#include <QStringView>

namespace basic {

// Calls take(line) for each line in turn while it returns true and fewer
// than `limit` lines (-1: no limit) have been taken; a final line break ends
// the last line rather than starting an empty one. Returns how many were taken.
template <typename Take>
qsizetype ForEachLine(QStringView text, qsizetype limit, Take &&take)
{
    const char16_t *const begin = text.utf16();
    const qsizetype n = text.size();
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < n && count != limit; ++i) {
        const char16_t c = begin[i];
        if (c != u'\r' && c != u'\n')
            continue;
        ++count;
        if (!take(text.mid(start, i - start)))
            return count;
        if (c == u'\r' && i + 1 < n && begin[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n && count != limit) {
        ++count;
        take(text.mid(start));
    }
    return count;
}

} // namespace basic
