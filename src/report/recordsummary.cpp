#include "recordsummary.h"

#include "basic/wholenumber.h"
#include "monthstats.h"
#include "record/header.h"

#include <algorithm>
#include <vector>

namespace report {

namespace {
using record::SamplesPerDay;

constexpr qint64 SlotMinutes = 10;

struct Day {
    int number = 0; // of its month
    SampleStats stats;
};

// Minutes from the start of the month to `t`, down to the whole minute.
qint64 minutesInto(const QDate &first, const QDateTime &t)
{
    return first.daysTo(t.date()) * 1440 + t.time().msecsSinceStartOfDay() / 60000;
}

// The samples of one month's record inside the span, day by day. A slot is
// due once its ten minutes are over; one whose sample is in already counts
// as due, so that present never exceeds expected.
void tally(const record::ScannedRecord &scan, const QDate &first, const Span &span, int level, std::vector<Day> &days)
{
    const qint64 from = minutesInto(first, span.from);
    const qint64 now = minutesInto(first, span.now);
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        Day day{d, {}};
        for (int n = (d - 1) * SamplesPerDay + 1; n <= d * SamplesPerDay; ++n) {
            const qint64 start = (n - 1) * SlotMinutes;
            // A slot that ends after the span's start is in it.
            if (start + SlotMinutes <= from || start > now)
                continue;
            const record::Sample *sample = scan.samples.find(n);
            const bool present = sample && sample->Campo.value() != 0;
            if (present)
                day.stats.add(*sample, level);
            if (present || start + SlotMinutes <= now)
                ++day.stats.expected;
        }
        if (day.stats.expected)
            days.push_back(day);
    }
}
} // namespace

Span MonthSpan(const QDate &first, const QDateTime &stationNow, int lastHours)
{
    const QDateTime start(first, QTime(0, 0), Qt::UTC);
    const QDateTime end = start.addMonths(1);
    Span span;
    span.inProgress = stationNow >= start && stationNow < end;
    span.now = std::min(stationNow, end);
    span.from = lastHours > 0 ? span.now.addSecs(-3600 * qint64(lastHours)) : start;
    return span;
}

QDate RecordMonth(const record::ScannedRecord &scan)
{
    return QDate(basic::WholeNumber(record::ReadRecordHeader(scan.header).Anno, 4), scan.month, 1);
}

bool ReachesMonthBefore(const record::ScannedRecord &scan, const QDateTime &stationNow, int lastHours)
{
    const QDate first = RecordMonth(scan);
    return first.isValid() && MonthSpan(first, stationNow, lastHours).from.date() < first;
}

namespace {
// The days of the span, the month before's first when it reaches there; a
// month with no record (`before` null) has all its samples missing.
std::vector<Day> spanDays(const record::ScannedRecord &scan, const record::ScannedRecord *before, const QDate &first,
                          const Span &span, int level)
{
    std::vector<Day> days;
    if (span.from.date() < first) {
        const record::ScannedRecord none;
        tally(before ? *before : none, first.addMonths(-1), span, level, days);
    }
    tally(scan, first, span, level, days);
    return days;
}
} // namespace

int DueSamples(const QDate &first, const QDateTime &stationNow, int lastHours)
{
    int due = 0;
    for (const Day &day : spanDays(record::ScannedRecord{}, nullptr, first, MonthSpan(first, stationNow, lastHours), 0))
        due += day.stats.expected;
    return due;
}

RecordSummary SummariseRecord(const record::ScannedRecord &scan, const QDateTime &stationNow, int lastHours,
                              const record::ScannedRecord *before)
{
    RecordSummary s;
    const QDate first = RecordMonth(scan);
    if (!first.isValid())
        return s;
    const record::RecordHeader header = record::ReadRecordHeader(scan.header);
    // sCampoOK is a minus sign and two characters; only digits make a level.
    const int level = std::max(0, basic::WholeNumber(QStringView(header.sCampoOK).mid(1), 2));
    s.fieldOkDbm = level > 0 ? -level : 0;
    s.badLines = scan.badLines;
    s.span = MonthSpan(first, stationNow, lastHours);

    SampleStats all;
    for (const Day &day : spanDays(scan, before, first, s.span, level)) {
        all.add(day.stats);
        if (day.stats.overLimit == 0)
            continue;
        ++s.overshootDays;
        // The earliest of equally bad days.
        const double share = day.stats.percent(day.stats.overLimit);
        if (share > s.worstDayPercent) {
            s.worstDay = day.number;
            s.worstDayPercent = share;
        }
    }
    s.expected = all.expected;
    s.present = all.present;
    s.overshoot = all.overLimit;
    s.deviationMax = all.deviationMax;
    s.fieldMeanDbm = all.fieldMeanDbm();
    s.belowOk = all.belowLevel;
    s.stereo = all.stereo;
    s.rds = all.rds;
    return s;
}

} // namespace report
