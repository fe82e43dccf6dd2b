/*
 * Builds per-day and whole-month statistics from a record's samples. MonthStatistics walks each
 * day's sample numbers and adds each present sample to that day's SampleStats. It then folds the
 * day into the month total with the second add. In both adds, a zero `present` marks that no value
 * has been taken yet, so it seeds the minimum and maximum.
 */
#include "monthstats.h"

#include "record/sample.h"

#include <algorithm>

namespace report {

void SampleStats::add(const record::Sample &s, int fieldOkLevel)
{
    const int campo = s.Campo.value();
    // Seeding from the first sample keeps the zero default from winning the minimum.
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
    stereo += record::StereoPresent(s.Stereo);
    rds += record::RdsPresent(s.Rds);
    // Campo is a magnitude, so a larger value is weaker: with level 80, a sample of 85 (-85 dBm)
    // counts.
    belowLevel += fieldOkLevel > 0 && campo > fieldOkLevel;
    ++present;
}

void SampleStats::add(const SampleStats &o)
{
    expected += o.expected;
    // A day with no samples leaves the month's minimum and maximum alone, rather than pulling the
    // minimum to 0.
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

MonthStats MonthStatistics(const record::MonthSamples &samples, int days, int fieldOkLevel)
{
    MonthStats stats;
    stats.repeated = samples.repeated();
    days = std::clamp(days, 0, 31);
    // The 00:00 sample after the last day belongs to the next month.
    for (int d = 1; d <= days; ++d) {
        SampleStats day;
        day.expected = record::SamplesPerDay;
        // Day d covers sample numbers (d - 1) * 144 + 1 to d * 144, so day 2 is 145 to 288.
        for (int n = (d - 1) * record::SamplesPerDay + 1; n <= d * record::SamplesPerDay; ++n) {
            const record::Sample *sample = samples.find(n);
            // A missing sample or one with zero field is left out of every sum but still counts in
            // expected.
            if (sample && sample->Campo.value() != 0)
                day.add(*sample, fieldOkLevel);
        }
        stats.month.add(day);
        stats.days.push_back(day);
    }
    return stats;
}

} // namespace report
