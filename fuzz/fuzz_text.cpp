// The text conversions on any text and any positions: results as the rules
// say, a run-time error only where the rules raise one.

#include "basic/runtimeerror.h"
#include "basic/vbtext.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 4)
        return 0;
    // Two signed positions, then the text.
    const int start = int8_t(data[0]);
    const int length = int8_t(data[1]);
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    const double v = basic::Val(text);
    if (std::isnan(v))
        std::abort();
    try {
        const int16_t rounded = basic::CInt(v);
        if (std::fabs(double(rounded) - v) > 0.5)
            std::abort();
    } catch (const basic::RuntimeError &e) {
        if (e.code() != basic::RuntimeError::Overflow || std::fabs(v) < 32767.5)
            std::abort();
    }
    if (basic::Int(v) > v)
        std::abort();
    const QString str = basic::Str(v);
    if (str.isEmpty() || (v >= 0) != (str[0] == u' '))
        std::abort();
    basic::Format(v, QStringLiteral("000"));
    basic::Format(static_cast<long long>(std::clamp(v, -9e18, 9e18)), QStringLiteral("0000"));

    // Mid, Left and Right raise an invalid call for a start below 1 or a negative length only.
    try {
        const QString mid = basic::Mid(text, start, length);
        if (start < 1 || mid.size() > text.size())
            std::abort();
    } catch (const basic::RuntimeError &) {
        if (start >= 1 && length >= 0)
            std::abort();
    }
    try {
        if (basic::Left(text, length).size() > text.size() || basic::Right(text, length).size() > text.size())
            std::abort();
    } catch (const basic::RuntimeError &) {
        if (length >= 0)
            std::abort();
    }
    return 0;
}
