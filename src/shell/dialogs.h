#pragma once

namespace shell {

// Routes message boxes to real dialogs.
void installDialogs();

} // namespace shell
