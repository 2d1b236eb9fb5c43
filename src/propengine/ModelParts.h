#pragma once
// Reading a transport model's parts: a part's lists and single values by
// name, and the failure of a part whose figures the data do not give.

#include "propengine/FluidData.h"

#include <string>
#include <vector>

namespace propengine {

const std::vector<double>& ListOf(const ModelPart& part, const char* name);
double ValueOf(const ModelPart& part, const char* name);
// PropertyError 181: the data give no figures for what (of the fluid).
[[noreturn]] void NoFigures(const FluidData& fluid, const std::string& what);
// The part of that role; PropertyError 181 naming the fluid where it is
// missing or coded (what: "dilute viscosity" ...).
const ModelPart& RequirePart(const TransportModelData& model, const char* role, const FluidData& fluid,
    const std::string& what);
// sum n x^t, and over a part's lists (a and t unless named).
double PowerSum(const std::vector<double>& n, const std::vector<double>& t, double x);
double PowerSum(const ModelPart& part, double x, const char* n = "a", const char* t = "t");
// sum n x^d y^t.
double PowerSum(const std::vector<double>& n, const std::vector<double>& d, double x, const std::vector<double>& t,
    double y);

} // namespace propengine
