/*
 * Reads a record's three header lines by fixed character positions, and finds the month named on
 * the third. A missing line reads as an empty string, so a short list gives empty fields rather
 * than an out-of-range access.
 */
#include "header.h"

#include "basic/vbtext.h"
#include "basic/wholenumber.h"

namespace record {

namespace {
QString item(const QStringList &list, qsizetype index)
{
    return index < list.size() ? list[index] : QString();
}
} // namespace

RecordHeader ReadRecordHeader(const QStringList &List3)
{
    using basic::Mid;
    const QString item0 = item(List3, 0);
    // basic::Mid positions are 1-based, as the RecordHeader comments give them, and sCampoOK gets
    // a leading "-".
    return {Mid(item0, 1, 9), u'-' + Mid(item0, 11, 2), Mid(item0, 13), Mid(item(List3, 1), 4),
            Mid(item(List3, 2), 7, 4)};
}

int HeaderMonth(const QStringList &List3)
{
    const QString line = List3.value(2);
    const qsizetype at = line.indexOf(QLatin1String("MESE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    // Skips the spaces and colons after "MESE", then takes the digits that follow: "MESE: 03"
    // passes "03" to basic::MonthNumber.
    qsizetype from = at + 4;
    while (from < line.size() && (line[from] == u' ' || line[from] == u':'))
        ++from;
    qsizetype to = from;
    while (to < line.size() && line[to] >= u'0' && line[to] <= u'9')
        ++to;
    return basic::MonthNumber(QStringView(line).mid(from, to - from));
}

} // namespace record
