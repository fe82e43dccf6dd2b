#pragma once

namespace windows {

// Routes message boxes to real dialogs.
void installDialogs();

} // namespace windows
