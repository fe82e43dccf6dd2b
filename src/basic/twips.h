#pragma once
// Layouts are written in twips, exactly as designed; this is the one place
// that turns them into logical pixels (15 twips to a pixel at 100 % scale).
// Qt scales logical pixels for higher device pixel ratios by itself.

#include <QRect>
#include <cmath>

namespace basic {

constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    // Right and bottom edges are rounded too, so neighbouring controls meet.
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

} // namespace basic
