#pragma once

namespace windows {

// Routes message boxes to real dialogs, whose standard buttons read as an
// Italian desktop shows them ("Sì", "No", "OK", "Annulla") from Qt's own
// Italian translation. False when that translation is not installed: the
// buttons are then Qt's English ones.
bool installDialogs();

} // namespace windows
