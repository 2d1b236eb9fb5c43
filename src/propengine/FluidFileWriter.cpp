#include "propengine/FluidFile.h"
#include "propengine/FileLines.h"

namespace propengine {

namespace {

class Writer {
public:
    void Section(const std::string& name) { text_ += "[" + name + "]\n"; }

    void Text(const std::string& key, const std::string& value) { text_ += key + " " + value + "\n"; }

    void Numbers(const std::string& key, const std::vector<double>& values)
    {
        text_ += key;
        for (double value : values)
            text_ += " " + ExactNumber(value);
        text_ += "\n";
    }

    void Number(const std::string& key, double value) { Numbers(key, { value }); }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

std::string Joined(const std::vector<std::string>& words)
{
    std::string joined;
    for (const auto& word : words)
        joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

void WriteLists(Writer& out, const TermData& terms)
{
    for (const auto& [key, values] : terms.lists)
        out.Numbers(key, values);
}

void WriteTerms(Writer& out, const std::string& section, const std::vector<TermData>& terms)
{
    out.Section(section);
    for (const auto& term : terms) {
        out.Text("term", term.type);
        WriteLists(out, term);
    }
}

void WriteAncillary(Writer& out, const AncillaryData& ancillary)
{
    out.Section("ancillary " + ancillary.name);
    out.Text("form", ancillary.form);
    if (ancillary.form == "rational_polynomial") {
        out.Numbers("A", ancillary.a);
        out.Numbers("B", ancillary.b);
        return;
    }
    out.Number("T_r", ancillary.reducingT);
    out.Number("reducing_value", ancillary.reducingValue);
    out.Text("using_tau_r", ancillary.usingTauR ? "1" : "0");
    out.Numbers("n", ancillary.n);
    out.Numbers("t", ancillary.t);
}

void WriteModel(Writer& out, const std::string& section, const TransportModelData& model)
{
    if (!model.Present())
        return;
    out.Section(section);
    out.Text("form", model.form);
    if (!model.reference.empty())
        out.Text("reference", model.reference);
    for (const auto& part : model.parts) {
        out.Text("part", part.role + " " + part.terms.type);
        WriteLists(out, part.terms);
    }
}

void WriteSurfaceTension(Writer& out, const SurfaceTensionData& block)
{
    if (!block.Present())
        return;
    out.Section("surface_tension");
    out.Number("Tc", block.Tc);
    out.Numbers("a", block.a);
    out.Numbers("n", block.n);
}

void WritePhaseLine(Writer& out, const char* section, const std::vector<ModelPart>& parts)
{
    if (parts.empty())
        return;
    out.Section(section);
    for (const auto& part : parts) {
        out.Text("part", part.terms.type);
        WriteLists(out, part.terms);
    }
}

} // namespace

std::string WriteFluidFile(const FluidData& fluid)
{
    Writer out;
    std::string text = "ZMOFLD 1\n";
    out.Section("fluid");
    out.Text("name", fluid.name);
    out.Text("refrigerant", fluid.refrigerant);
    out.Text("aliases", Joined(fluid.aliases));
    out.Text("cas", fluid.cas);
    out.Text("pseudo_pure", fluid.pseudoPure ? "1" : "0");
    out.Text("reference", fluid.reference);
    out.Number("molar_mass", fluid.molarMass);
    out.Numbers("critical", { fluid.Tc, fluid.pc, fluid.Dc });
    out.Numbers("triple", { fluid.Ttriple, fluid.ptriple, fluid.DtripleLiquid, fluid.DtripleVapor });
    out.Number("acentric", fluid.acentric);
    out.Number("gas_constant", fluid.gasConstant);
    out.Section("limits");
    out.Number("Tmin", fluid.Tmin);
    out.Number("Tmax", fluid.Tmax);
    out.Number("pmax", fluid.pmax);
    out.Number("Dmax", fluid.Dmax);
    out.Section("reducing");
    out.Number("T", fluid.reducingT);
    out.Number("D", fluid.reducingD);
    WriteTerms(out, "alpha0", fluid.alpha0);
    WriteTerms(out, "alphar", fluid.alphar);
    for (const auto& ancillary : fluid.ancillaries)
        WriteAncillary(out, ancillary);
    out.Section("anchor");
    out.Number("h", fluid.anchorH);
    out.Number("s", fluid.anchorS);
    if (!fluid.states.empty()) {
        out.Section("states");
        for (const auto& state : fluid.states) {
            out.Text("state", state.name);
            out.Numbers("Tdphs", { state.T, state.D, state.p, state.h, state.s });
            out.Text("verified", Joined(state.verified));
        }
    }
    if (!fluid.saturationChecks.empty()) {
        out.Section("saturation_checks");
        for (const auto& point : fluid.saturationChecks)
            out.Numbers("point", { point.T, point.p, point.Dl, point.Dv });
    }
    WriteModel(out, "viscosity", fluid.viscosity);
    WriteModel(out, "conductivity", fluid.conductivity);
    WriteSurfaceTension(out, fluid.surfaceTension);
    WritePhaseLine(out, "melting_line", fluid.meltingLine);
    WritePhaseLine(out, "sublimation_line", fluid.sublimationLine);
    return text + out.Take();
}

} // namespace propengine
