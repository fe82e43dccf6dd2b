#pragma once
// A 16-bit signed integer whose arithmetic raises the program's overflow error
// instead of wrapping, as the chart coordinate code expects.

#include "runtimeerror.h"

#include <compare>
#include <concepts>
#include <utility>
#include <cstdint>

namespace basic {

class Int16 {
public:
    constexpr Int16() = default;
    constexpr Int16(int16_t v) : m_value(v) {}
    // A constant that fits, such as Int16(560); one that does not fit fails to
    // compile. Values known only at run time go through from().
    consteval Int16(int v) : m_value(checkConstant(v)) {}

    // Anything wider is checked on the way in.
    template <std::integral T>
    static Int16 from(T v)
    {
        if (std::cmp_less(v, INT16_MIN) || std::cmp_greater(v, INT16_MAX))
            throw RuntimeError(RuntimeError::Overflow, "Overflow");
        return Int16(static_cast<int16_t>(v));
    }

    constexpr int16_t value() const { return m_value; }

    friend Int16 operator+(Int16 a, Int16 b) { return from(int(a.m_value) + b.m_value); }
    friend Int16 operator-(Int16 a, Int16 b) { return from(int(a.m_value) - b.m_value); }
    friend Int16 operator*(Int16 a, Int16 b) { return from(int(a.m_value) * b.m_value); }
    // Integer division truncates towards zero; -32768 / -1 overflows.
    friend Int16 operator/(Int16 a, Int16 b)
    {
        if (b.m_value == 0)
            throw RuntimeError(RuntimeError::DivisionByZero, "Division by zero");
        return from(int(a.m_value) / b.m_value);
    }
    Int16 operator-() const { return from(-int(m_value)); }
    Int16 &operator+=(Int16 o) { return *this = *this + o; }
    Int16 &operator-=(Int16 o) { return *this = *this - o; }
    Int16 &operator*=(Int16 o) { return *this = *this * o; }
    Int16 &operator/=(Int16 o) { return *this = *this / o; }

    friend constexpr bool operator==(Int16 a, Int16 b) = default;
    friend constexpr std::strong_ordering operator<=>(Int16 a, Int16 b) = default;

private:
    static consteval int16_t checkConstant(int v)
    {
        if (v < INT16_MIN || v > INT16_MAX)
            throw "constant does not fit in 16 bits";
        return static_cast<int16_t>(v);
    }
    int16_t m_value = 0;
};

} // namespace basic
