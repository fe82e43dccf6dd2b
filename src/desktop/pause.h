#pragma once
// Short timed waits during which the window stays live and no CPU is burned.
// They space out the requests of long operations.

#include <chrono>

namespace desktop {

struct Pauses {
    // Before every picture download.
    static inline std::chrono::milliseconds picture{20};
    // After every station file of a month request.
    static inline std::chrono::milliseconds stationFile{50};
};

// Waits for the given time while handling window events; returns at once when
// the program is ending.
void Pause(std::chrono::milliseconds duration);

// Lets pending window events run once.
void DoEvents();

} // namespace desktop
