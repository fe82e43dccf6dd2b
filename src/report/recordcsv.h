#pragma once
// A record as a table for spreadsheets (RFC 4180): one row per data line,
// each beginning with the record's station, programme and year so that the
// tables of several records can be joined.

#include "record/header.h"
#include "record/sample.h"

#include <QDate>
#include <QIODevice>
#include <QString>
#include <span>

namespace report {

// The station and programme texts lead every row: a longer one is cut to
// this many characters, so that a padded header cannot multiply the table.
constexpr qsizetype CsvHeaderTextMax = 256;

// Quoted, with its quotes doubled, when it holds a comma, a quote or a line break.
QString CsvField(const QString &text);

// True when the record's station or programme text is cut in its table.
bool CsvCutsHeader(const record::RecordHeader &header);

// Writes the header row and a row for every data line's sample, in file order
// (record::ScanRecord keeps them), each as it is made. Month sample n falls on
// firstDay plus (n - 1) / 144 days. UTF-8, CRLF after every row. False when
// the device refuses a row.
bool WriteRecordCsv(const record::RecordHeader &header, std::span<const record::Sample> samples, QDate firstDay,
                    QIODevice &out);

} // namespace report
