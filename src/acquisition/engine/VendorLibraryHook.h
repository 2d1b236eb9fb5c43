#pragma once
// A library from an instrument's maker that a device kind needs bound before
// the program starts: the program binds it at start-up when its device-type
// table holds the kind, refuses to start when that fails, and frees it at exit.

#include <string>

struct VendorLibraryHook {
    bool (*Load)() = nullptr;
    const std::string& (*LoadErrorText)() = nullptr;
    void (*Free)() = nullptr;
    // The start-up's message for a failed load; "%s" takes the error text.
    const char* MessageFormat = "";
};
