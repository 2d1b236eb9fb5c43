#pragma once
// The binding of the MX100 unit libraries, installed by the program whose
// build holds the MX100 family: the application services link no driver.
// Start-up binds through it at the first kind-9 row of the device-type
// table; exit unbinds through it in every case.

#include <string>

struct Mx100LibraryHook {
    bool (*Load)();
    void (*Unload)();
    // Why the last Load failed.
    const std::string& (*ErrorText)();
};

// The hook stays owned by the caller; null removes it.
void SetMx100LibraryHook(const Mx100LibraryHook* hook);
const Mx100LibraryHook* GetMx100LibraryHook();
