#pragma once
// The handshake between an XY graph and the worker that redraws its history
// picture: the worker sets running (with its start tick) while it draws and
// stops early once abort is set. Whoever frees or replaces what the worker
// draws with first stops it and waits for its end.

#include "win/kernel/WinTypes.h"

#include <atomic>

class XyRebuildFlags {
public:
    // Sets abort, waits until running is clear, then clears abort; at once when no worker runs.
    void StopAndWait();

    std::atomic<int> Running { 0 };
    std::atomic<DWORD> StartTick { 0 };
    std::atomic<int> Started { 0 };
    std::atomic<int> Abort { 0 };
};
