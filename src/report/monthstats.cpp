#include "monthstats.h"

#include "recordmodel.h"

#include <algorithm>

namespace report {

void SampleStats::add(const charts::DaySample &s)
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
}

MonthStats MonthStatistics(const QStringList &List3, int days)
{
    MonthStats stats;
    RecordModel model;
    days = std::clamp(days, 0, 31);
    for (int d = 1; d <= days; ++d) {
        SampleStats day;
        day.expected = 144;
        LoadDayData(List3, int16_t(d), model);
        // Sample 145 is the next day's 00:00.
        for (int k = 1; k <= 144; ++k) {
            const QString line = DayLineOf(model, k);
            if (line.isEmpty())
                continue;
            const charts::DaySample sample = charts::ReadDaySample(line);
            if (sample.Campo.value() != 0)
                day.add(sample);
        }
        stats.month.add(day);
        stats.days.push_back(day);
    }
    return stats;
}

} // namespace report
