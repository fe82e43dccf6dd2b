#pragma once
// How a month measured up against the broadcast limits: per day and for the
// whole month, from the samples as the charts read them.

#include "record/monthsamples.h"
#include "record/sample.h"

#include <QtGlobal>
#include <vector>

namespace report {

// The FM broadcast limit on deviation.
inline constexpr int DeviationLimitKhz = 75;

// Sums over the samples present; a field strength of 0 is no sample.
struct SampleStats {
    int expected = 0; // samples the period should hold
    int present = 0;
    int campoMin = 0; // magnitudes: the level is minus these, in dBm
    int campoMax = 0;
    qint64 campoSum = 0;
    int fieldOk = 0;
    int deviationMax = 0;
    int overLimit = 0; // deviation above DeviationLimitKhz
    qint64 overmodSum = 0;
    int overmodMax = 0;
    qint64 variationSum = 0;
    int variationMax = 0;
    int stereo = 0; // pilot present, as the charts draw it
    int rds = 0;
    int belowLevel = 0; // field strength below the level MonthStatistics was given

    // fieldOkLevel: a magnitude, as Campo; 0 counts nothing below it.
    void add(const record::Sample &sample, int fieldOkLevel = 0);
    void add(const SampleStats &other);

    double fieldMeanDbm() const { return mean(-campoSum); }
    double overmodMean() const { return mean(overmodSum); }
    double variationMean() const { return mean(variationSum); }
    // Of the samples present.
    double percent(int count) const { return mean(100.0 * count); }

private:
    double mean(double sum) const { return present ? sum / present : 0.0; }
};

struct MonthStats {
    std::vector<SampleStats> days; // day 1 first
    SampleStats month;
    int repeated = 0; // data lines of a sample number met before, left out
};

// Days 1..days of the record, 144 samples each, from the data lines' samples
// gathered by number (record::ScanRecord). days is at most 31. Samples weaker
// than -fieldOkLevel dBm are counted in belowLevel.
MonthStats MonthStatistics(const record::MonthSamples &samples, int days, int fieldOkLevel = 0);

} // namespace report
