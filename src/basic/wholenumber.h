#pragma once
// Numbers typed by a user or found in a name: plain digits and nothing else.

#include <QDate>
#include <QStringView>

namespace basic {

// The value of 1 to maxDigits ASCII digits and nothing else, or -1.
inline int WholeNumber(QStringView text, int maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// A month number 1..12 in at most two digits, or 0.
inline int MonthNumber(QStringView text)
{
    const int value = WholeNumber(text, 2);
    return value >= 1 && value <= 12 ? value : 0;
}

// Four digits that make a year the calendar has.
inline bool CalendarYear(QStringView text)
{
    const int year = text.size() == 4 ? WholeNumber(text, 4) : -1;
    return year >= 0 && QDate(year, 1, 1).isValid();
}

} // namespace basic
