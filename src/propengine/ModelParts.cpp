#include "propengine/ModelParts.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

const std::vector<double>& ListOf(const ModelPart& part, const char* name)
{
    const std::vector<double>* values = part.terms.Find(name);
    if (!values)
        throw PropertyError(kRefpropFluidFileRefused, "part " + part.terms.type + " lacks '" + name + "'");
    return *values;
}

double ValueOf(const ModelPart& part, const char* name) { return ListOf(part, name).front(); }

void NoFigures(const FluidData& fluid, const std::string& what)
{
    throw PropertyError(kRefpropNoTransportData, "the data give no figures for the " + what + " of " + fluid.name);
}

const ModelPart& RequirePart(
    const TransportModelData& model, const char* role, const FluidData& fluid, const std::string& what)
{
    const ModelPart* part = model.Find(role);
    if (!part || part->terms.type == "coded")
        NoFigures(fluid, what);
    return *part;
}

double PowerSum(const std::vector<double>& n, const std::vector<double>& t, double x)
{
    double sum = 0;
    for (size_t i = 0; i < n.size(); ++i)
        sum += n[i] * std::pow(x, t[i]);
    return sum;
}

double PowerSum(const ModelPart& part, double x, const char* n, const char* t)
{
    return PowerSum(ListOf(part, n), ListOf(part, t), x);
}

double PowerSum(const std::vector<double>& n, const std::vector<double>& d, double x, const std::vector<double>& t,
    double y)
{
    double sum = 0;
    for (size_t i = 0; i < n.size(); ++i)
        sum += n[i] * std::pow(x, d[i]) * std::pow(y, t[i]);
    return sum;
}

} // namespace propengine
