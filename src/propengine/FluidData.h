#pragma once
// One pure fluid (or a blend's pseudo-pure equation) as a fluid file holds it,
// in the library's units: K, kPa, mol/dm3, J/mol, J/(mol K), g/mol, and for
// transport uPa s, W/(m K), N/m and lengths in nm.

#include <string>
#include <utility>
#include <vector>

namespace propengine {

// A typed term list of the Helmholtz energy: its coefficient lists by name,
// in the order the file gives them.
struct TermData {
    std::string type;
    std::vector<std::pair<std::string, std::vector<double>>> lists;

    const std::vector<double>* Find(const std::string& name) const
    {
        for (const auto& [key, values] : lists)
            if (key == name)
                return &values;
        return nullptr;
    }
};

// A saturation ancillary: the exponential and polynomial forms (pS, pL, pV,
// rhoL, rhoV) use form, T_r, reducing value, using_tau_r, n and t; the
// rational form (hL, hLV, sL, sLV) uses A and B.
struct AncillaryData {
    std::string name;
    std::string form;
    double reducingT = 0;
    double reducingValue = 0;
    bool usingTauR = false;
    std::vector<double> n;
    std::vector<double> t;
    std::vector<double> a;
    std::vector<double> b;
};

// A state of the data set with the quantities its equation reproduces.
struct CheckState {
    std::string name;
    double T = 0;
    double D = 0;
    double p = 0;
    double h = 0;
    double s = 0;
    std::vector<std::string> verified;
};

struct SaturationCheck {
    double T = 0;
    double p = 0;
    double Dl = 0;
    double Dv = 0;
};

// One part of a transport model or of a melting line: its role in the model
// ("dilute", "residual", "critical" ...; empty for a melting-line part), its
// form in terms.type ("coded" for a part whose figures the data do not give)
// and its coefficient lists, in the library's units.
struct ModelPart {
    std::string role;
    TermData terms;
};

// A viscosity or thermal-conductivity model: "composite" (the sum of its
// parts), "ECS" (corresponding states with the reference fluid file named),
// "IAPWS" (water's formulations) or "coded" (the data give only a reference
// to the model, no figures).
struct TransportModelData {
    std::string form;
    std::string reference;
    std::vector<ModelPart> parts;

    bool Present() const { return !form.empty(); }
    const ModelPart* Find(const std::string& role) const
    {
        for (const auto& part : parts)
            if (part.role == role)
                return &part;
        return nullptr;
    }
};

// sigma = sum a (1 - T/Tc)^n in N/m.
struct SurfaceTensionData {
    double Tc = 0;
    std::vector<double> a;
    std::vector<double> n;

    bool Present() const { return !a.empty(); }
};

struct FluidData {
    std::string name;
    std::string refrigerant;
    std::vector<std::string> aliases;
    std::string cas;
    bool pseudoPure = false;
    // "none", or the offset term's reference ("IIR", "OTH", "CUSTOM").
    std::string reference = "none";
    double molarMass = 0;
    double Tc = 0;
    double pc = 0;
    double Dc = 0;
    double Ttriple = 0;
    double ptriple = 0;
    double DtripleLiquid = 0;
    double DtripleVapor = 0;
    double acentric = 0;
    double gasConstant = 0;

    double Tmin = 0;
    double Tmax = 0;
    double pmax = 0;
    double Dmax = 0;

    double reducingT = 0;
    double reducingD = 0;

    std::vector<TermData> alpha0;
    std::vector<TermData> alphar;
    std::vector<AncillaryData> ancillaries;
    // The enthalpy and entropy the hL and sL ancillaries are measured from.
    double anchorH = 0;
    double anchorS = 0;

    std::vector<CheckState> states;
    std::vector<SaturationCheck> saturationChecks;

    // Absent parts are empty: no model, no block, no line.
    TransportModelData viscosity;
    TransportModelData conductivity;
    SurfaceTensionData surfaceTension;
    // The melting line's parts in the data's order, each over its own range.
    std::vector<ModelPart> meltingLine;
    // The sublimation line: one part, or none.
    std::vector<ModelPart> sublimationLine;

    const AncillaryData* FindAncillary(const std::string& ancillary) const
    {
        for (const auto& entry : ancillaries)
            if (entry.name == ancillary)
                return &entry;
        return nullptr;
    }
};

} // namespace propengine
