#include "vbtext.h"

#include <cmath>

namespace basic {

double Val(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0.0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10.0 + (text[i].unicode() - u'0');
    if (i < n && text[i] == u'.') {
        double scale = 0.1;
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10.0)
            value += (text[i].unicode() - u'0') * scale;
    }
    return negative ? -value : value;
}

int16_t CInt(double value)
{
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
    const QString digits = QString::number(value < 0 ? -value : value);
    const QString padded = digits.rightJustified(pattern.size(), u'0');
    return value < 0 ? u'-' + padded : padded;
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
