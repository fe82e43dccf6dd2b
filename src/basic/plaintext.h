#pragma once
// Texts from a record or the server shown or written as plain text.

#include <QString>

namespace basic {

// The text with every control character (C0, DEL, C1) replaced by U+FFFD:
// written as it is, a header text could drive the user's terminal (clear
// it, retitle it, ring it).
QString TerminalText(const QString &text);

// The first `length` characters of the text, one fewer where the last would
// be half of a pair.
QString TextPrefix(const QString &text, qsizetype length);

} // namespace basic
