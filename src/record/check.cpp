#include "check.h"

#include "basic/wholenumber.h"
#include "header.h"
#include "sample.h"

namespace record {

bool IsDataLine(const QString &line, int lastSample)
{
    static constexpr Field Read[] = {Field::SampleNumber,   Field::Campo,    Field::Deviazione,
                                     Field::Stereo,   Field::Rds,      Field::Sovramod,
                                     Field::Variazione, Field::LivelloCampoOK};
    const FieldPlace last = Place(Field::LivelloCampoOK, MonthNumberWidth);
    if (line.size() < last.start + last.width - 1)
        return false;
    int n = -1;
    for (const Field field : Read) {
        const FieldPlace place = Place(field, MonthNumberWidth);
        int i = place.start - 1;
        const int end = i + place.width;
        // Blanks may pad a number on the left, as Val reads it.
        while (i < end - 1 && line[i] == u' ')
            ++i;
        int value = 0;
        for (; i < end; ++i) {
            if (line[i] < u'0' || line[i] > u'9')
                return false;
            value = value * 10 + (line[i].unicode() - u'0');
        }
        if (n < 0)
            n = value;
    }
    return n >= 1 && n <= lastSample;
}

CheckedRecord CheckRecord(const QStringList &List3, int lastSample)
{
    CheckedRecord checked;
    checked.List3 = List3.mid(0, 3);
    for (qsizetype i = 3; i < List3.size(); ++i) {
        if (IsDataLine(List3[i], lastSample))
            checked.List3.append(List3[i]);
        else if (!List3[i].trimmed().isEmpty())
            ++checked.badLines;
    }
    return checked;
}

QString RecordProblem(const QStringList &List3)
{
    if (List3.size() < 3)
        return QStringLiteral("fewer than three header lines");
    if (!basic::CalendarYear(ReadRecordHeader(List3).Anno))
        return QStringLiteral("no year in its third header line");
    bool otherLines = false;
    for (qsizetype i = 3; i < List3.size(); ++i) {
        if (IsDataLine(List3[i]))
            return {};
        otherLines = otherLines || !List3[i].trimmed().isEmpty();
    }
    // Only header lines is a record of a month without samples yet.
    return otherLines ? QStringLiteral("no line of it is a data line") : QString();
}

} // namespace record
