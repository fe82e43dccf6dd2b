/*
 * Keeps one sample per number in slots 1..LastMonthSample. m_seen marks the filled slots, so the
 * first add of a number wins and later adds of it only raise the repeat count.
 */
#include "monthsamples.h"

#include <algorithm>

namespace record {

// Both vectors hold LastMonthSample + 1 entries, so number n indexes its slot directly.
MonthSamples::MonthSamples() : m_samples(size_t(LastMonthSample) + 1), m_seen(m_samples.size(), false)
{
}

void MonthSamples::add(const Sample &sample)
{
    const int n = sample.n.value();
    if (n < 1 || n > LastMonthSample)
        return;
    if (m_seen[size_t(n)]) {
        ++m_repeated;
        return;
    }
    m_seen[size_t(n)] = true;
    m_highest = std::max(m_highest, n);
    m_samples[size_t(n)] = sample;
}

const Sample *MonthSamples::find(int n) const
{
    // An unfilled slot holds a default sample, so m_seen alone decides.
    return n >= 1 && n <= LastMonthSample && m_seen[size_t(n)] ? &m_samples[size_t(n)] : nullptr;
}

} // namespace record
