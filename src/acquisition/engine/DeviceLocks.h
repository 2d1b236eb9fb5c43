#pragma once
// Process-wide locks that serialise access to shared instrument buses and
// libraries. They live for the whole run of the program; a thread that holds
// one may enter it again, and waiting threads take it in turn.

#include "acquisition/engine/CFairLock.h"

using DeviceLock = CFairLock;

// Held around every GPIB exchange (command and replies) of any driver.
extern DeviceLock GpibBusLock;
// Held around every call into the WT family's instrument library.
extern DeviceLock TmctlLibraryLock;

void EnterLock(DeviceLock* lock);
void LeaveLock(DeviceLock* lock);

// Holds GpibBusLock from Acquire to its end; one never acquired holds nothing,
// so a unit on another medium constructs it and never waits for the bus.
class GpibBusGuard {
public:
    GpibBusGuard() = default;
    GpibBusGuard(const GpibBusGuard&) = delete;
    GpibBusGuard& operator=(const GpibBusGuard&) = delete;
    ~GpibBusGuard();

    void Acquire();
    bool IsHolding() const { return m_holding; }

private:
    bool m_holding = false;
};
