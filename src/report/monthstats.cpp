#include "monthstats.h"

#include "record/check.h"
#include "record/sample.h"

#include <algorithm>

namespace report {

void SampleStats::add(const record::Sample &s, int fieldOkLevel)
{
    const int campo = s.Campo.value();
    campoMin = present ? std::min(campoMin, campo) : campo;
    campoMax = present ? std::max(campoMax, campo) : campo;
    campoSum += campo;
    fieldOk += s.flagged;
    deviationMax = std::max(deviationMax, int(s.Deviazione.value()));
    overLimit += s.Deviazione.value() > DeviationLimitKhz;
    overmodSum += s.Sovramod.value();
    overmodMax = std::max(overmodMax, int(s.Sovramod.value()));
    variationSum += s.Variazione.value();
    variationMax = std::max(variationMax, int(s.Variazione.value()));
    stereo += s.Stereo.value() > 7;
    rds += s.Rds.value() > 19;
    belowLevel += fieldOkLevel > 0 && campo > fieldOkLevel;
    ++present;
}

void SampleStats::add(const SampleStats &o)
{
    expected += o.expected;
    if (o.present) {
        campoMin = present ? std::min(campoMin, o.campoMin) : o.campoMin;
        campoMax = present ? std::max(campoMax, o.campoMax) : o.campoMax;
    }
    present += o.present;
    campoSum += o.campoSum;
    fieldOk += o.fieldOk;
    deviationMax = std::max(deviationMax, o.deviationMax);
    overLimit += o.overLimit;
    overmodSum += o.overmodSum;
    overmodMax = std::max(overmodMax, o.overmodMax);
    variationSum += o.variationSum;
    variationMax = std::max(variationMax, o.variationMax);
    stereo += o.stereo;
    rds += o.rds;
    belowLevel += o.belowLevel;
}

MonthStats MonthStatistics(const QStringList &List3, int days, int fieldOkLevel)
{
    MonthStats stats;
    days = std::clamp(days, 0, 31);
    // The first line of each sample number; the 00:00 sample after the last
    // day belongs to the next month.
    std::vector<record::Sample> samples(size_t(record::LastMonthSample) + 1);
    std::vector<bool> seen(samples.size(), false);
    for (qsizetype i = 3; i < List3.size(); ++i) {
        const record::Sample sample = record::ReadMonthSample(List3[i]);
        const int n = sample.n.value();
        if (n < 1 || n > record::LastMonthSample)
            continue;
        if (seen[size_t(n)]) {
            ++stats.repeated;
            continue;
        }
        seen[size_t(n)] = true;
        samples[size_t(n)] = sample;
    }
    for (int d = 1; d <= days; ++d) {
        SampleStats day;
        day.expected = 144;
        for (int n = (d - 1) * 144 + 1; n <= d * 144; ++n)
            if (seen[size_t(n)] && samples[size_t(n)].Campo.value() != 0)
                day.add(samples[size_t(n)], fieldOkLevel);
        stats.month.add(day);
        stats.days.push_back(day);
    }
    return stats;
}

} // namespace report
