#pragma once
// The one sans-serif face that stands in for MS Sans Serif everywhere.

#include <QFont>

namespace basic {

inline constexpr double SmallPt = 8.25;
inline constexpr double LargePt = 9.75;

inline QFont uiFont(double points = SmallPt, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace basic
