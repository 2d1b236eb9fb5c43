#pragma once
// What a driver's settings dialog asks of the program: the working copy it
// edits, a new driver of the kind from the program's factory (a plain one
// without a factory), and whether a measurement runs, when the dialog must
// leave the driver alone.

#include "acquisition/engine/CV4Logger.h"
#include "drivers/common/CDriverHost.h"

#include <memory>

template <class Driver> std::unique_ptr<Driver> NewWorkingCopy(int kind)
{
    CDriverHost* host = GetDriverHost();
    CV4Logger* made = host != nullptr ? host->CreateLogger(kind) : nullptr;
    std::unique_ptr<Driver> copy(dynamic_cast<Driver*>(made));
    if (!copy) {
        delete made;
        copy = std::make_unique<Driver>();
    }
    return copy;
}

inline bool IsDriverHostMeasuring()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr && host->IsMeasuring();
}
