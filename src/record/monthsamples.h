#pragma once
// A month's samples by sample number, as the statistics read them: the first
// line of each number counts, a later one is a repeat.

#include "sample.h"

#include <vector>

namespace record {

// One every ten minutes.
inline constexpr int SamplesPerDay = 144;

// The highest month sample number: the 00:00 sample after day 31.
inline constexpr int LastMonthSample = 31 * SamplesPerDay + 1;

class MonthSamples {
public:
    MonthSamples();
    // A sample numbered outside 1..LastMonthSample is left out.
    void add(const Sample &sample);
    // Sample n, or nothing when no line had it.
    const Sample *find(int n) const;
    int repeated() const { return m_repeated; }
    // The highest number any sample had, 0 when there is none.
    int highest() const { return m_highest; }

private:
    std::vector<Sample> m_samples; // by number; index 0 unused
    std::vector<bool> m_seen;
    int m_repeated = 0;
    int m_highest = 0;
};

} // namespace record
