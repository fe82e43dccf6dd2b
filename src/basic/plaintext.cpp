/*
 * Replaces control characters for terminal output, and shortens texts by UTF-16 units without
 * leaving half a surrogate pair.
 */
#include "plaintext.h"

namespace basic {

QString TerminalText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            c = QChar::ReplacementCharacter;
    return out;
}

QString TextPrefix(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // Cutting before a high surrogate drops the whole pair.
    return text.left(length > 0 && text[length - 1].isHighSurrogate() ? length - 1 : length);
}

} // namespace basic
