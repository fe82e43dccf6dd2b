#pragma once
// Every address the program asks the data server for, in one place.

#include <QString>

namespace diruz {

// The server's base URL: the build's until the program sets the one chosen
// at start; tests point it elsewhere.
QString BaseUrl();
// Returns the base URL before.
QString setBaseUrl(const QString &url);

// Percent-encodes what cannot stand in a URL path as it is; "/" stays.
QString encodePath(const QString &part);

QString PictureListUrl();
QString PictureUrl(const QString &name);
// MM is the month with format "00", YYYY the year text.
QString MonthListUrl(const QString &MM, const QString &YYYY);
QString StationFileUrl(int k, const QString &MM, const QString &YYYY);
// Cells 0..3 of a grid row; the month cell gets "M" appended.
QString RecordFileUrl(const QString &c0, const QString &c1, const QString &c2, const QString &c3);

} // namespace diruz
