#pragma once
// The three header lines of a record, read by character position.

#include <QString>
#include <QStringList>

namespace record {

struct RecordHeader {
    QString sIntest0; // item 0, characters 1-9
    QString sCampoOK; // "-" and item 0, characters 11-12
    QString Intest1;  // item 0 from character 13
    QString Intest2;  // item 1 from character 4
    QString Anno;     // item 2, characters 7-10
};
// The header of the record's lines (the file's lines from the second on).
RecordHeader ReadRecordHeader(const QStringList &List3);

// The month the third header line names after the year ("MESE: 03"), or 0.
int HeaderMonth(const QStringList &List3);

} // namespace record
