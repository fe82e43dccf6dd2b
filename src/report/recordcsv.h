#pragma once
// A record as a table for spreadsheets (RFC 4180): one row per data line,
// each beginning with the record's station, programme and year so that the
// tables of several records can be joined.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace report {

// Quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
QString CsvField(const QString &text);

// The header row and a row for every line from the fourth on, in file order;
// List3 holds data lines only (see CheckRecord). Month sample n falls on
// firstDay plus (n - 1) / 144 days. UTF-8, CRLF after every row.
QByteArray RecordCsv(const QStringList &List3, QDate firstDay);

} // namespace report
