#pragma once
// Process-wide locks that serialise access to shared instrument buses and
// libraries. They live for the whole run of the program; a thread that holds
// one may enter it again.

#include <mutex>

using DeviceLock = std::recursive_mutex;

// Held around every GPIB transfer of any driver.
extern DeviceLock GpibBusLock;
// Held around every call into the WT family's instrument library.
extern DeviceLock TmctlLibraryLock;

void EnterLock(DeviceLock* lock);
void LeaveLock(DeviceLock* lock);
