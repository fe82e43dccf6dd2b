#include "windows1252.h"

#include <QStringDecoder>
#include <array>

namespace basic {

namespace {
// The character of every byte, decoded once.
const std::array<char16_t, 256> &charactersOfBytes()
{
    static const std::array<char16_t, 256> table = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        // The system's code page tables; the five unassigned bytes keep their
        // own code point, as the server's files expect.
        QStringDecoder decoder("windows-1252");
        const QString text = decoder.decode(all);
        std::array<char16_t, 256> t;
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = text.at(b).unicode();
        return t;
    }();
    return table;
}

// The byte of every character the code page has, -1 for the others.
const std::array<int16_t, 65536> &bytesOfCharacters()
{
    static const std::array<int16_t, 65536> table = [] {
        std::array<int16_t, 65536> t;
        t.fill(-1);
        for (int b = 0; b < 256; ++b)
            t[charactersOfBytes()[size_t(b)]] = int16_t(b);
        return t;
    }();
    return table;
}
} // namespace

char16_t windows1252Char(unsigned char byte)
{
    return charactersOfBytes()[byte];
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // One character for every byte, through the table the system's decoder
    // made; a whole record passes here, so no decoder runs per byte.
    const std::array<char16_t, 256> &table = charactersOfBytes();
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = table[uchar(bytes[i])];
    return text;
}

std::optional<unsigned char> windows1252Byte(char16_t c)
{
    const int16_t byte = bytesOfCharacters()[c];
    if (byte < 0)
        return std::nullopt;
    return static_cast<unsigned char>(byte);
}

} // namespace basic
