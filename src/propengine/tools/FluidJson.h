#pragma once
// A fluid of the refrigerant data set (its JSON file) as the library's fluid
// data, in the library's units; the maximum density, which the data lack, is
// the liquid density at Tmin and pmax.

#include "propengine/FluidData.h"

#include <string>

namespace propengine {

FluidData FluidFromJson(const std::string& json);

// The base name of the fluid's file: its refrigerant number in capitals, or
// the name the programs give the fluid where they name it otherwise.
std::string FluidFileName(const FluidData& fluid);

} // namespace propengine
