/*
 * Copies the text and replaces each C0, DEL or C1 UTF-16 unit with U+FFFD.
 */
#include "terminaltext.h"

namespace cli {

QString TerminalText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = QChar::ReplacementCharacter;
    return out;
}

} // namespace cli
