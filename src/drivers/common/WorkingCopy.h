#pragma once
// The working copy a unit settings dialog edits: a new driver of the kind
// from the host's factory, or a plain one of the family without a host.

#include "drivers/common/CDriverHost.h"

#include <memory>

template <class Driver> std::unique_ptr<Driver> NewWorkingCopy(int kind)
{
    CDriverHost* host = GetDriverHost();
    CV4Logger* made = host != nullptr ? host->CreateLogger(kind) : nullptr;
    if (auto* copy = dynamic_cast<Driver*>(made))
        return std::unique_ptr<Driver>(copy);
    delete made;
    return std::make_unique<Driver>();
}
