#pragma once
// Colours are given as &H00BBGGRR values; this turns them into QColor.

#include <QColor>
#include <cstdint>

namespace basic {

inline QColor vbColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace basic
