#pragma once
// The application-wide mouse pointer: the hourglass (11) during long
// operations, the default (0) otherwise. It is one setting, not a stack.

namespace desktop {

enum MousePointerShape { Default = 0, Hourglass = 11 };

void SetMousePointer(MousePointerShape shape);
MousePointerShape MousePointer();

} // namespace desktop
