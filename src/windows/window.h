/*
 * Gives every window three inline helpers: placing a widget by a rectangle in twips, fixing its
 * client size in twips, and setting its background and text colours, with the shared grey and blue
 * colours converted through vbColor.
 */
#pragma once
// Small helpers every window uses to lay itself out in twips.

#include "basic/twips.h"
#include "basic/vbcolor.h"

#include <QWidget>

namespace windows {

// The windows' colours.
inline const QColor FormGrey = basic::vbColor(0xC0C0C0);
inline const QColor DarkBlue = basic::vbColor(0x800000);
inline const QColor LightBlue = basic::vbColor(0xFFC0C0);

inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(basic::twipsRect(left, top, width, height));
}

inline void setColors(QWidget *w, const QColor &back, const QColor &fore)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Text, fore);
    w->setPalette(pal);
    // Without auto-fill, the Window colour set above is not painted as the widget's own
    // background.
    w->setAutoFillBackground(true);
}

inline void setClientTwips(QWidget *w, int width, int height)
{
    w->setFixedSize(basic::twipsToPixels(width), basic::twipsToPixels(height));
}

} // namespace windows
