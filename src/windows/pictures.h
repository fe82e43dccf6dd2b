#pragma once
// The pictures that belong to the windows' design, drawn by the program itself.

#include <QImage>

namespace windows {

// The terms-of-use picture of the start window.
QImage termsPicture(QSize size);

// The design-time pictures of the main window's four image boxes, index 1..4.
QImage designPicture(int index, QSize size);

} // namespace windows
