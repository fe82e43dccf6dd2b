#pragma once
// A 16-bit signed integer whose arithmetic raises the program's overflow error
// instead of wrapping, as the chart coordinate code expects.

#include "vbtext.h"

#include <cstdint>

namespace basic {

class Int16 {
public:
    constexpr Int16() = default;
    constexpr Int16(int16_t v) : m_value(v) {}

    // Anything wider is checked on the way in.
    static Int16 from(long long v) { return Int16(check(v)); }

    constexpr int16_t value() const { return m_value; }

    friend Int16 operator+(Int16 a, Int16 b) { return from(static_cast<long long>(a.m_value) + b.m_value); }
    friend Int16 operator-(Int16 a, Int16 b) { return from(static_cast<long long>(a.m_value) - b.m_value); }
    friend Int16 operator*(Int16 a, Int16 b) { return from(static_cast<long long>(a.m_value) * b.m_value); }
    Int16 &operator+=(Int16 o) { return *this = *this + o; }
    Int16 &operator-=(Int16 o) { return *this = *this - o; }
    Int16 &operator*=(Int16 o) { return *this = *this * o; }

private:
    static int16_t check(long long v)
    {
        if (v < INT16_MIN || v > INT16_MAX)
            throw RuntimeError(RuntimeError::Overflow, "Overflow");
        return static_cast<int16_t>(v);
    }
    int16_t m_value = 0;
};

} // namespace basic
