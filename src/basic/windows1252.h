#pragma once
// The server's texts are Windows-1252.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace basic {

QString decodeWindows1252(QByteArrayView bytes);

// The character one byte stands for.
char16_t windows1252Char(unsigned char byte);

// The byte that stands for the character, or nothing when it has none.
std::optional<unsigned char> windows1252Byte(char16_t c);

} // namespace basic
