#include "recordmodel.h"

#include "basic/int16.h"
#include "basic/vbtext.h"
#include "record/sample.h"

#include <utility>
#include <vector>

namespace report {

using basic::Int16;
using basic::Mid;

namespace {

using record::Field;

QString DayNumber(const QString &line)
{
    return record::RawField(line, Field::SampleNumber, record::DayNumberWidth);
}

// Inserts fillers for the samples missing from the day list, as the scan of
// each sample number 1..144 finds them. The numbers of the items are kept
// beside the list so that the scans compare numbers instead of reading texts.
void FillGaps(QStringList &day)
{
    std::vector<double> numbers;
    numbers.reserve(size_t(day.size()) + 145);
    for (const QString &line : std::as_const(day))
        numbers.push_back(basic::Val(DayNumber(line)));

    for (int k = 1; k <= 144; ++k) {
        const qsizetype c = day.size();
        for (qsizetype j = 0; j < c; ++j) {
            const double v = numbers[size_t(j)];
            if (v == k)
                break;
            if (v > k) {
                day.insert(k - 1, record::FillerDayLine(k));
                numbers.insert(numbers.begin() + (k - 1), k);
                break;
            }
        }
        if (day.size() == k) {
            day.append(record::FillerDayLine(k + 1));
            numbers.push_back(k + 1);
        }
    }
}

} // namespace

bool LoadDayData(const QStringList &List3, int16_t giorno, RecordModel &model)
{
    try {
        model.lst_item_month.clear();
        model.lst_item_day.clear();

        const Int16 lo = (Int16(giorno) - Int16(1)) * Int16(144);
        const Int16 hi = Int16(giorno) * Int16(144) + Int16(2);

        model.header = record::ReadRecordHeader(List3);

        model.lst_item_month.reserve(List3.size());
        for (qsizetype i = 3; i < List3.size(); ++i) {
            const QString &line = List3[i];
            model.lst_item_month.append(line);
            const Int16 n = basic::CInt(basic::Val(record::RawField(line, Field::SampleNumber, record::MonthNumberWidth)));
            if (lo < n && n < hi)
                model.lst_item_day.append(basic::Format(int((n - lo).value()), QStringLiteral("000"))
                                          + Mid(line, record::MonthNumberWidth + 1));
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
        const double n = basic::Val(DayNumber(model.lst_item_day[j]));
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
