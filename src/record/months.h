#pragma once
// A month as people and the server's paths name it.

#include <QString>
#include <QStringView>

namespace record {

// "Gennaio" to "Dicembre" for 1..12; empty otherwise.
QString MonthName(int month);

// "03": two digits, as the server's paths and the file names write a month.
QString MonthDigits(int month);

// The mark after a month's two digits in the server's names: the month
// folder "11M", the month's list "BK_file_lst_11M2026.ZOK".
inline constexpr char16_t MonthMark = u'M';

// The month folder of a station's year on the server: "03M".
QString MonthFolderName(int month);

// The month a folder named as MonthFolderName names ("12M"), else 0.
int MonthFolderNumber(QStringView name);

} // namespace record
