#pragma once
// The transport models, the surface tension and the melting line of a fluid
// of the refrigerant data set, as the fluid file holds them: in the library's
// units, one model per property. An ECS model's reference is the data set's
// fluid name until fldgen names its file.

#include "propengine/FluidData.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace propengine {

void ReadTransport(const nlohmann::json& root, FluidData& fluid);

// The project's sublimation lines (sublimation_lines.json) given to the fluids
// they name; a line that misses one of its check states is refused.
void ReadSublimationLines(const nlohmann::json& root, std::vector<FluidData>& fluids);

// Water's IAPWS viscosity and conductivity (water_transport.json) in place of
// the data set's references to them; refused where they miss a check state.
void ReadWaterTransport(const nlohmann::json& root, std::vector<FluidData>& fluids);

} // namespace propengine
