#include "recordsummary.h"

#include "basic/wholenumber.h"
#include "monthstats.h"
#include "record/header.h"

#include <QDate>
#include <algorithm>

namespace report {

namespace {
using record::SamplesPerDay;

// Samples the month should hold by `now`: none before it starts, all after it.
int expectedSamples(const QDate &first, const QDateTime &now)
{
    const QDate today = now.date();
    const int whole = first.daysInMonth() * SamplesPerDay;
    if (today < first)
        return 0;
    if (today.year() != first.year() || today.month() != first.month())
        return whole;
    const QTime time = now.time();
    return std::min(whole, (today.day() - 1) * SamplesPerDay + time.hour() * 6 + time.minute() / 10 + 1);
}
} // namespace

RecordSummary SummariseRecord(const record::ScannedRecord &scan, const QDateTime &now)
{
    RecordSummary s;
    const record::RecordHeader header = record::ReadRecordHeader(scan.header);
    const QDate first(basic::WholeNumber(header.Anno, 4), scan.month, 1);
    if (!first.isValid())
        return s;
    const int days = first.daysInMonth();
    // sCampoOK is a minus sign and two characters; only digits make a level.
    const int level = basic::WholeNumber(QStringView(header.sCampoOK).mid(1), 2);
    s.fieldOkDbm = level > 0 ? -level : 0;

    const MonthStats stats = MonthStatistics(scan.samples, days, std::max(level, 0));
    s.badLines = scan.badLines;
    s.expected = expectedSamples(first, now);
    s.present = stats.month.present;
    s.overshoot = stats.month.overLimit;
    s.deviationMax = stats.month.deviationMax;
    s.fieldMeanDbm = stats.month.fieldMeanDbm();
    s.belowOk = stats.month.belowLevel;
    s.stereo = stats.month.stereo;
    s.rds = stats.month.rds;
    for (int d = 0; d < int(stats.days.size()); ++d) {
        const SampleStats &day = stats.days[size_t(d)];
        if (day.overLimit == 0)
            continue;
        ++s.overshootDays;
        const double share = day.percent(day.overLimit);
        if (share > s.worstDayPercent) {
            s.worstDay = d + 1;
            s.worstDayPercent = share;
        }
    }
    return s;
}

} // namespace report
