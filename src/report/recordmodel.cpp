#include "recordmodel.h"

#include "basic/int16.h"
#include "basic/vbtext.h"
#include "basic/wholenumber.h"
#include "desktop/globals.h"

#include <utility>
#include <vector>

namespace report {

using basic::Int16;
using basic::Mid;

namespace {

const QString FillerBlock = QString(33, u'0');

QString item(const QStringList &list, qsizetype index)
{
    return index < list.size() ? list[index] : QString();
}

// Inserts fillers for the samples missing from the day list, as the scan of
// each sample number 1..144 finds them. The numbers of the items are kept
// beside the list so that the scans compare numbers instead of reading texts.
void FillGaps(QStringList &day)
{
    std::vector<double> numbers;
    numbers.reserve(size_t(day.size()) + 145);
    for (const QString &line : std::as_const(day))
        numbers.push_back(basic::Val(basic::Left(line, 3)));

    for (int k = 1; k <= 144; ++k) {
        const qsizetype c = day.size();
        for (qsizetype j = 0; j < c; ++j) {
            const double v = numbers[size_t(j)];
            if (v == k)
                break;
            if (v > k) {
                day.insert(k - 1, basic::Format(k, QStringLiteral("000")) + FillerBlock);
                numbers.insert(numbers.begin() + (k - 1), k);
                break;
            }
        }
        if (day.size() == k) {
            day.append(basic::Format(k + 1, QStringLiteral("000")) + FillerBlock);
            numbers.push_back(k + 1);
        }
    }
}

} // namespace

RecordHeader ReadRecordHeader(const QStringList &List3)
{
    const QString item0 = item(List3, 0);
    return {Mid(item0, 1, 9), u'-' + Mid(item0, 11, 2), Mid(item0, 13), Mid(item(List3, 1), 4),
            Mid(item(List3, 2), 7, 4)};
}

bool IsDataLine(const QString &line, int lastSample)
{
    // 1-based start and width of each field that is read, the sample number first.
    static constexpr std::pair<int, int> Fields[] = {{1, 4},  {5, 3},  {8, 3}, {11, 2},
                                                     {13, 2}, {22, 3}, {25, 3}, {34, 2}};
    if (line.size() < 35)
        return false;
    int n = -1;
    for (const auto &[start, width] : Fields) {
        int i = start - 1;
        const int end = i + width;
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

int HeaderMonth(const QStringList &List3)
{
    const QString line = List3.value(2);
    const qsizetype at = line.indexOf(QLatin1String("MESE"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    qsizetype from = at + 4;
    while (from < line.size() && (line[from] == u' ' || line[from] == u':'))
        ++from;
    qsizetype to = from;
    while (to < line.size() && line[to] >= u'0' && line[to] <= u'9')
        ++to;
    return basic::MonthNumber(QStringView(line).mid(from, to - from));
}

bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model)
{
    try {
        model.lst_item_month.clear();
        model.lst_item_day.clear();

        const Int16 lo = (Int16(giorno) - Int16(1)) * Int16(144);
        const Int16 hi = Int16(giorno) * Int16(144) + Int16(2);

        RecordHeader header = ReadRecordHeader(List3);
        model.sIntest0 = std::move(header.sIntest0);
        model.sCampoOK = std::move(header.sCampoOK);
        project::glb_Intest1 = std::move(header.Intest1);
        project::glb_Intest2 = std::move(header.Intest2);
        project::glb_Anno = std::move(header.Anno);

        model.lst_item_month.reserve(List3.size());
        for (qsizetype i = 3; i < List3.size(); ++i) {
            const QString &line = List3[i];
            model.lst_item_month.append(line);
            const Int16 n = basic::CInt(basic::Val(basic::Left(line, 4)));
            if (lo < n && n < hi)
                model.lst_item_day.append(basic::Format(int((n - lo).value()), QStringLiteral("000")) + Mid(line, 5));
        }

        FillGaps(model.lst_item_day);
        IndexDayList(model);
        return true;
    } catch (const basic::RuntimeError &) {
        IndexDayList(model);
        return false;
    }
}

void IndexDayList(RecordModel &model)
{
    model.daySamples.assign(146, -1);
    for (qsizetype j = 0; j < model.lst_item_day.size(); ++j) {
        const double n = basic::Val(basic::Left(model.lst_item_day[j], 3));
        if (n >= 1 && n <= 145 && model.daySamples[size_t(n)] < 0)
            model.daySamples[size_t(n)] = j;
    }
}

QString DayLineOf(const RecordModel &model, int n)
{
    if (n < 1 || n > 145 || model.daySamples.size() != 146)
        return {};
    const qsizetype j = model.daySamples[size_t(n)];
    return j >= 0 && j < model.lst_item_day.size() ? model.lst_item_day[j] : QString();
}

} // namespace report
