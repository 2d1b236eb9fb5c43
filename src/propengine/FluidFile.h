#pragma once
// The library's fluid file (".FLD"): a first line "ZMOFLD 1", then keyed
// sections, every number written as "%.17g" so a file reads back bit for bit.

#include "propengine/FluidData.h"

#include <string>
#include <string_view>

namespace propengine {

std::string WriteFluidFile(const FluidData& fluid);

// False with a text naming the line when the file is refused (unknown term
// type, missing section or key, malformed number); the fluid is then partial.
bool ReadFluidFile(std::string_view text, FluidData& fluid, std::string& error);

} // namespace propengine
