#pragma once
// A run-time error of the program (overflow, invalid call, file error). Routines
// with an error trap turn it into their status result; it must never reach the
// event loop.

#include <stdexcept>

namespace basic {

class RuntimeError : public std::runtime_error {
public:
    enum Code { InvalidCall = 5, Overflow = 6, DivisionByZero = 11, FileError = 75, InputPastEnd = 62 };
    RuntimeError(Code code, const char *what) : std::runtime_error(what), m_code(code) {}
    Code code() const { return m_code; }

private:
    Code m_code;
};

} // namespace basic
