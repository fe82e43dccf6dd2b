#include "vbtext.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace basic {

double Val(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype from = i;
    // Whole numbers of up to 15 digits are exact in a double: no parser
    // needed, and no copy, as every field of every record line comes here.
    const bool negative = i < n && text[i] == u'-';
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    long long whole = 0;
    int wholeDigits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9' && wholeDigits < 16; ++i, ++wholeDigits)
        whole = whole * 10 + (text[i].unicode() - u'0');
    if (wholeDigits >= 1 && wholeDigits <= 15 && !(i < n && (text[i] == u'.' || (text[i] >= u'0' && text[i] <= u'9'))))
        return negative ? -double(whole) : double(whole);

    // The number's own characters, converted in one go so that long numbers
    // come out correctly rounded.
    i = from;
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        number += char(text[i++].unicode());
    bool digits = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, digits = true)
        number += char(text[i].unicode());
    if (i < n && text[i] == u'.') {
        number += '.';
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, digits = true)
            number += char(text[i].unicode());
    }
    if (!digits)
        return 0.0;
    std::istringstream in(number);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail()) // beyond the range of a double
        return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

int16_t CInt(double value)
{
    // Most values are whole already: nothing to round.
    if (value >= -32768.0 && value <= 32767.0) {
        const auto whole = static_cast<int16_t>(value);
        if (double(whole) == value)
            return whole;
    }
    if (std::isnan(value))
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    const double rounded = std::nearbyint(value); // default rounding mode: half to even
    if (rounded < -32768.0 || rounded > 32767.0)
        throw RuntimeError(RuntimeError::Overflow, "Overflow");
    return static_cast<int16_t>(rounded);
}

double Int(double value)
{
    return std::floor(value);
}

QString Mid(const QString &text, qsizetype start, qsizetype length)
{
    if (start < 1)
        throw RuntimeError(RuntimeError::InvalidCall, "Invalid procedure call");
    if (start > text.size())
        return {};
    if (length < 0)
        return text.mid(start - 1);
    return text.mid(start - 1, length);
}

QString Left(const QString &text, qsizetype length)
{
    if (length < 0)
        throw RuntimeError(RuntimeError::InvalidCall, "Invalid procedure call");
    return text.left(length);
}

QString Right(const QString &text, qsizetype length)
{
    if (length < 0)
        throw RuntimeError(RuntimeError::InvalidCall, "Invalid procedure call");
    return text.right(length);
}

QString Format(long long value, const QString &pattern)
{
    // The magnitude in unsigned arithmetic: the most negative value has no positive twin.
    const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    const QString digits = QString::number(magnitude);
    const QString padded = digits.rightJustified(pattern.size(), u'0');
    return value < 0 ? u'-' + padded : padded;
}

QString Format(double value, const QString &pattern)
{
    const double whole = std::nearbyint(value);
    if (whole >= -9.2e18 && whole <= 9.2e18)
        return Format(static_cast<long long>(whole), pattern);
    if (std::isnan(whole))
        return Format(0LL, pattern);
    if (std::isinf(whole))
        return whole < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // Fifteen significant digits, as far as a double's digits are good, then zeros.
    const QString scientific = QString::number(std::fabs(whole), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    QString digits = scientific.left(e).remove(u'.');
    digits = digits.leftJustified(exponent + 1, u'0');
    return whole < 0 ? u'-' + digits : digits;
}

QString Str(double value)
{
    QString text;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        text = QString::number(static_cast<long long>(value));
    else
        text = QString::number(value, 'g', 15);
    return value < 0 ? text : u' ' + text;
}

} // namespace basic
