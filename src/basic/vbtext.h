#pragma once
// The text and number conversions the whole program relies on. They follow the
// classic desktop platform's rules exactly, because stored record files and the
// server's replies are laid out for them.

#include "runtimeerror.h"

#include <QString>
#include <cstdint>

namespace basic {

// Leading decimal number of a text: leading blanks skipped, optional sign,
// digits, optional fraction. 0 when there is no number.
double Val(QStringView text);

// Round half to even into a signed 16-bit integer; out of range is an overflow.
int16_t CInt(double value);

// Round down.
double Int(double value);

// 1-based substrings, clipped at the end of the text. A start below 1 or a
// negative length is an invalid call, as on the classic platform.
QString Mid(const QString &text, qsizetype start, qsizetype length = -1);
QString Left(const QString &text, qsizetype length);
QString Right(const QString &text, qsizetype length);

// Zero-padded decimal for the patterns "00", "000" and "0000" (any run of zeros).
QString Format(long long value, const QString &pattern);
inline QString Format(int value, const QString &pattern)
{
    return Format(static_cast<long long>(value), pattern);
}
// The same for a number that may lie beyond the 64-bit range; rounded to a whole number.
QString Format(double value, const QString &pattern);

// Decimal with a leading blank for values of 0 and above, "-" for negative ones.
QString Str(double value);

} // namespace basic
