#pragma once
// The application-wide mouse pointer: the hourglass (11) during long
// operations, the default (0) otherwise. It is one setting, not a stack.

namespace shell {

enum MousePointerShape { Default = 0, Hourglass = 11 };

void SetMousePointer(MousePointerShape shape);
MousePointerShape MousePointer();

// Hourglass for the lifetime of the object, default afterwards.
class BusyPointer {
public:
    BusyPointer() { SetMousePointer(Hourglass); }
    ~BusyPointer() { SetMousePointer(Default); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace shell
