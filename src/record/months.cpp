/*
 * Gives a month's Italian name, its two-digit form and its server folder name, and reads a folder
 * name back into a month. MonthFolderName and MonthFolderNumber share MonthMark, so "03M"
 * round-trips.
 */
#include "months.h"

#include "basic/vbtext.h"
#include "basic/wholenumber.h"

#include <array>

namespace record {

QString MonthName(int month)
{
    static const std::array<QString, 12> names = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"),  QStringLiteral("Marzo"),   QStringLiteral("Aprile"),
        QStringLiteral("Maggio"),  QStringLiteral("Giugno"),    QStringLiteral("Luglio"),  QStringLiteral("Agosto"),
        QStringLiteral("Settembre"), QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    // A month outside 1..12, 0 included, gives an empty string instead of indexing the array.
    return month >= 1 && month <= 12 ? names[size_t(month - 1)] : QString();
}

QString MonthDigits(int month)
{
    return basic::Format(month, QStringLiteral("00"));
}

QString MonthFolderName(int month)
{
    return MonthDigits(month) + MonthMark;
}

int MonthFolderNumber(QStringView name)
{
    // Only three-character names ending in the mark are read: "12M" passes "12" on, while "1M" and
    // "12X" give 0.
    return name.size() == 3 && name.endsWith(MonthMark) ? basic::MonthNumber(name.left(2)) : 0;
}

} // namespace record
