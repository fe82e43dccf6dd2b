#pragma once
// Text for a terminal. Header texts and names come from the record or the
// server; written as they are, a control character in them could drive the
// user's terminal (clear it, retitle it, ring it).

#include <QString>

namespace cli {

// The text with every control character (C0, DEL, C1) replaced by U+FFFD.
QString TerminalText(const QString &text);

} // namespace cli
