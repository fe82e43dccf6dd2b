#pragma once
// What the link does with each numbered transfer state.

#include "desktop/statuslog.h"

#include <cstdint>

namespace diruz {

enum TransferState {
    NoState = 0,
    Resolving = 1,
    Resolved = 2,
    Connecting = 3,
    Connected = 4,
    Requesting = 5,
    RequestSent = 6,
    Receiving = 7,
    ResponseCompleted = 8,
    Disconnecting = 9,
    Disconnected = 10,
    Error = 11,
    Completed = 12,
};

// Raises or lowers bConnesso, writes the log and, for a lost connection, the box.
void Inet1_StateChanged(int State, int16_t &bConnesso, desktop::StatusLog &log);

} // namespace diruz
