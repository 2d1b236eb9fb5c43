// The C entry points of libRefprop.so: each unpacks its arguments, runs the
// context's operation and writes the outputs back.

#pragma GCC visibility push(default)
#include "propengine/RefpropAbi.h"
#pragma GCC visibility pop

#include "propengine/Flash.h"
#include "propengine/IsobarFlash.h"
#include "propengine/KeptDome.h"
#include "propengine/MixtureDensitySolver.h"
#include "propengine/MixtureCritical.h"
#include "propengine/MixtureSaturationLine.h"
#include "propengine/SaturationSolver.h"
#include "propengine/abi/RefpropOutputs.h"
#include "propengine/abi/RefpropSession.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

using propengine::ArgumentText;
using propengine::Caloric;
using propengine::Composition;
using propengine::MixtureFlash;
using propengine::MixtureFlashResult;
using propengine::FlashResult;
using propengine::PropertyContext;
using propengine::PropertyError;
using propengine::ErrorNumber;
using propengine::RefpropSession;
using propengine::Set;
using propengine::SideOfDome;
using propengine::Zero;

namespace {

constexpr int kCompositionSize = 20;

void ZeroComposition(double* x)
{
    if (x)
        std::fill(x, x + kCompositionSize, 0.0);
}

void PureComposition(double* x)
{
    ZeroComposition(x);
    if (x)
        x[0] = 1;
}

void WriteComposition(double* target, const Composition& x)
{
    ZeroComposition(target);
    if (target)
        std::copy(x.begin(), x.end(), target);
}

propengine::Root RootOf(const int* flag)
{
    if (flag && *flag == 1)
        return propengine::Root::Denser;
    if (flag && *flag == 2)
        return propengine::Root::Lighter;
    return propengine::Root::Stable;
}

// The outputs of one flash row; those that are the row's inputs stay null.
struct FlashOutputs {
    double* T = nullptr;
    double* p = nullptr;
    double* D = nullptr;
    double* Dl = nullptr;
    double* Dv = nullptr;
    double* xl = nullptr;
    double* xv = nullptr;
    double* q = nullptr;
    double* e = nullptr;
    double* h = nullptr;
    double* s = nullptr;
    double* cv = nullptr;
    double* cp = nullptr;
    double* w = nullptr;

    void Clear() const
    {
        for (double* value : { T, p, D, Dl, Dv, q, e, h, s, cv, cp, w })
            Zero(value);
        ZeroComposition(xl);
        ZeroComposition(xv);
    }

    int Write(const FlashResult& r) const
    {
        Set(T, r.T);
        Set(p, r.p);
        Set(D, r.D);
        Set(Dl, r.Dl);
        Set(Dv, r.Dv);
        Set(q, r.q);
        Set(e, r.e);
        Set(h, r.h);
        Set(s, r.s);
        Set(cv, r.cv);
        Set(cp, r.cp);
        Set(w, r.w);
        PureComposition(xl);
        PureComposition(xv);
        return r.warning;
    }

    int Write(const MixtureFlashResult& r) const
    {
        const int warning = Write(r.state);
        WriteComposition(xl, r.xl);
        WriteComposition(xv, r.xv);
        return warning;
    }
};

void WriteSaturation(const propengine::MixtureSaturation& state, double* t, double* p, double* Dl, double* Dv,
    double* xl, double* xv)
{
    Set(t, state.T);
    Set(p, state.p);
    Set(Dl, state.Dl);
    Set(Dv, state.Dv);
    WriteComposition(xl, state.xl);
    WriteComposition(xv, state.xv);
}

using PureFlashCall = std::function<FlashResult(const propengine::Flash&)>;
using MixtureFlashCall = std::function<MixtureFlashResult(const MixtureFlash&, const Composition&)>;

// The answer of a flash, which its searches may have passed far beyond the
// equation's limits: past the margins it is an error, not a number.
const FlashResult& WithinMargins(const FlashResult& r, const propengine::EquationMargins& margins)
{
    margins.RequireTemperature(r.T);
    margins.RequirePressure(r.p);
    return r;
}

// A composition over the components present, back at its full length.
Composition FullComposition(const Composition& part, const PropertyContext::Present& present, size_t count)
{
    Composition full(count, 0.0);
    for (size_t k = 0; k < present.indices.size() && k < part.size(); ++k)
        full[present.indices[k]] = part[k];
    return full;
}

// A mixture's flash over the components present: one alone is that pure
// fluid, with both phases of it alone.
int WriteMixtureFlash(const FlashOutputs& out, PropertyContext& context, const double* x, const PureFlashCall& pure,
    const MixtureFlashCall& mixture)
{
    const Composition z = context.CompositionOf(x);
    const propengine::EquationMargins margins = context.Margins(x);
    const PropertyContext::Present present = PropertyContext::PresentIn(z);
    if (present.All(z)) {
        const MixtureFlashResult all = mixture(context.MixtureFlashes(), z);
        WithinMargins(all.state, margins);
        return out.Write(all);
    }
    if (present.indices.size() == 1) {
        const FlashResult alone = pure(context.ComponentFlashes(present.indices.front()));
        return out.Write(MixtureFlashResult { WithinMargins(alone, margins), z, z });
    }
    MixtureFlashResult part = mixture(context.PartFlashes(present.indices), present.z);
    WithinMargins(part.state, margins);
    part.xl = FullComposition(part.xl, present, z.size());
    part.xv = FullComposition(part.xv, present, z.size());
    return out.Write(part);
}

void RunFlash(const FlashOutputs& out, const double* x, int* ierr, char* herr, int lerr, const PureFlashCall& pure,
    const MixtureFlashCall& mixture)
{
    out.Clear();
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture())
            return WriteMixtureFlash(out, context, x, pure, mixture);
        return out.Write(WithinMargins(pure(context.Flashes()), context.Margins(x)));
    });
}

using PureSaturationCall = std::function<propengine::SaturationState(const propengine::PureFluid&)>;
using MixtureSaturationCall
    = std::function<propengine::MixtureSaturation(const propengine::PhaseEquilibrium&, const Composition&)>;

// A mixture's saturation over the components present, as its flashes.
propengine::MixtureSaturation SaturationPresent(
    PropertyContext& context, const double* x, const PureSaturationCall& pure, const MixtureSaturationCall& mixture)
{
    const Composition z = context.CompositionOf(x);
    const PropertyContext::Present present = PropertyContext::PresentIn(z);
    if (present.All(z))
        return mixture(context.MixtureFlashes().Equilibrium(), z);
    if (present.indices.size() == 1) {
        const propengine::SaturationState state = pure(context.Mixture().Component(present.indices.front()));
        return { state.T, state.p, 0, state.Dl, state.Dv, z, z };
    }
    propengine::MixtureSaturation part = mixture(context.PartFlashes(present.indices).Equilibrium(), present.z);
    part.xl = FullComposition(part.xl, present, z.size());
    part.xv = FullComposition(part.xv, present, z.size());
    return part;
}

// kph 1 the bubble point (vapour fraction 0), 2 the dew point (1).
double VaporFractionOf(const int* kph)
{
    if (!kph || (*kph != 1 && *kph != 2))
        throw PropertyError(kRefpropInputOutOfRange, "a mixture's saturation needs kph 1 (bubble) or 2 (dew)");
    return *kph == 1 ? 0 : 1;
}

void RunSaturation(double* p, double* t, double* Dl, double* Dv, double* xl, double* xv, int* ierr, char* herr,
    int lerr, const std::function<propengine::SaturationState(const propengine::PureFluid&)>& solve,
    const std::function<propengine::MixtureSaturation(PropertyContext&)>& mixture)
{
    for (double* value : { p, t, Dl, Dv })
        Zero(value);
    ZeroComposition(xl);
    ZeroComposition(xv);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture()) {
            WriteSaturation(mixture(context), t, p, Dl, Dv, xl, xv);
            return 0;
        }
        const propengine::SaturationState state = solve(context.Fluid());
        if (!std::isfinite(state.T + state.p + state.Dl + state.Dv))
            throw PropertyError(kRefpropNonFinite, "the saturation state has no finite properties");
        Set(p, state.p);
        Set(t, state.T);
        Set(Dl, state.Dl);
        Set(Dv, state.Dv);
        PureComposition(xl);
        PureComposition(xv);
        return 0;
    });
}

void RequireEosLimits(const char* htyp, int ltyp)
{
    std::string type = ArgumentText(htyp, ltyp);
    type.erase(type.find_last_not_of(' ') + 1);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    if (type != "EOS")
        throw PropertyError(kRefpropLimitType, "limits of type '" + type + "' are not available (EOS only)");
}

void WriteLimits(const propengine::FluidData& data, double* tmin, double* tmax, double* Dmax, double* pmax)
{
    Set(tmin, data.Tmin);
    Set(tmax, data.Tmax);
    Set(Dmax, data.Dmax);
    Set(pmax, data.pmax);
}

// A mixture's limits: the components' weighted by their mole fractions.
void WriteMixtureLimits(const PropertyContext& context, const double* x, double* tmin, double* tmax, double* Dmax,
    double* pmax)
{
    const Composition z = context.CompositionOf(x);
    propengine::FluidData limits;
    for (size_t i = 0; i < z.size(); ++i) {
        const propengine::FluidData& data = context.Mixture().Component(i).Data();
        limits.Tmin += z[i] * data.Tmin;
        limits.Tmax += z[i] * data.Tmax;
        limits.Dmax += z[i] * data.Dmax;
        limits.pmax += z[i] * data.pmax;
    }
    WriteLimits(limits, tmin, tmax, Dmax, pmax);
}


// The roots of a saturation search by enthalpy or entropy, as many as the caller has outputs for.
struct SaturationRootOutputs {
    int* count;
    std::vector<int*> phases;
    std::vector<double*> temperatures;
    std::vector<double*> pressures;
    std::vector<double*> densities;
};

std::vector<propengine::SaturationRoot> SaturationRootsAt(
    PropertyContext& context, Caloric caloric, double value, const int* kph, const char* noneText)
{
    std::vector<propengine::SaturationRoot> roots;
    try {
        roots = context.Curve().AtCaloric(caloric, value, kph ? *kph : 0);
    } catch (const PropertyError& error) {
        throw PropertyError(
            kRefpropNoSaturationRoot, std::string("the saturation search found no root: ") + error.what());
    }
    if (roots.empty())
        throw PropertyError(kRefpropNoSaturationState, noneText);
    return roots;
}

// A mixture's saturated states of that value on the bubble (kph 1) or the dew line (kph 2).
std::vector<propengine::SaturationRoot> MixtureRootsAt(
    PropertyContext& context, const double* x, Caloric caloric, double value, const int* kph, const char* noneText)
{
    VaporFractionOf(kph);
    const Composition z = context.CompositionOf(x);
    const PropertyContext::Present present = PropertyContext::PresentIn(z);
    const std::vector<propengine::SaturationRoot> roots = present.indices.size() == 1
        ? context.ComponentCurve(present.indices.front()).AtCaloric(caloric, value, 0)
        : context.SaturationLine(present, *kph).AtCaloric(caloric, value);
    if (roots.empty())
        throw PropertyError(kRefpropNoSaturationState, noneText);
    return roots;
}

// Every output starts at 0; the search's roots fill them in order.
template <class Search>
void RunSaturationRoots(const SaturationRootOutputs& out, int* ierr, char* herr, int lerr, Search search)
{
    if (out.count)
        *out.count = 0;
    for (std::size_t i = 0; i < out.phases.size(); ++i) {
        if (out.phases[i])
            *out.phases[i] = 0;
        Zero(out.temperatures[i]);
        Zero(out.pressures[i]);
        Zero(out.densities[i]);
    }
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        const std::vector<propengine::SaturationRoot> roots = search(context);
        if (out.count)
            *out.count = static_cast<int>(roots.size());
        for (std::size_t i = 0; i < std::min(roots.size(), out.phases.size()); ++i) {
            if (out.phases[i])
                *out.phases[i] = roots[i].phase;
            Set(out.temperatures[i], roots[i].T);
            Set(out.pressures[i], roots[i].p);
            Set(out.densities[i], roots[i].D);
        }
        return 0;
    });
}

void RequireMolarBasis(const int* kq)
{
    if (!kq || (*kq != 1 && *kq != 2))
        throw PropertyError(kRefpropQuality, "the quality basis must be 1 (molar) or 2 (mass)");
}

} // namespace

extern "C" {

void SETUPdll(int* nc, char* hfld, char* hmx, char* hrf, int* ierr, char* herr, int lfld, int lmx, int lrf, int lerr)
{
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        context.Clear();
        context.SetReference(ArgumentText(hrf, lrf));
        return context.Setup(nc ? *nc : 0, ArgumentText(hfld, lfld), ArgumentText(hmx, lmx));
    });
}

void SETREFdll(char* hrf, int* ixflag, double* x, double* h0, double* s0, double* t0, double* p0, int* ierr, char* herr,
    int lrf, int lerr)
{
    (void)ixflag, (void)x, (void)h0, (void)s0, (void)t0, (void)p0;
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        context.SetReference(ArgumentText(hrf, lrf));
        return 0;
    });
}

void WMOLdll(double* x, double* wm)
{
    Zero(wm);
    RefpropSession::Instance().RunQuietly([&](PropertyContext& context) {
        Set(wm, context.IsMixture() ? context.Mixture().MolarMass(context.CompositionOf(x)) : context.Fluid().MolarMass());
    });
}

void INFOdll(int* icomp, double* wm, double* ttrp, double* tnbp, double* tc, double* pc, double* dc, double* zc,
    double* acf, double* dip, double* rgas)
{
    for (double* value : { wm, ttrp, tnbp, tc, pc, dc, zc, acf, dip, rgas })
        Zero(value);
    if (!icomp)
        return;
    RefpropSession::Instance().RunQuietly([&](PropertyContext& context) {
        const propengine::PureFluid& fluid = context.Component(*icomp);
        Set(wm, fluid.MolarMass());
        Set(ttrp, fluid.Data().Ttriple);
        Set(tnbp, PropertyContext::NormalBoilingPoint(fluid));
        Set(tc, fluid.DomeTc());
        Set(pc, fluid.DomePc());
        Set(dc, fluid.DomeDc());
        Set(zc, fluid.DomePc() / (fluid.DomeDc() * fluid.R() * fluid.DomeTc()));
        Set(acf, fluid.Data().acentric);
        Set(rgas, fluid.R());
    });
}

void CRITPdll(double* x, double* tc, double* pc, double* dc, int* ierr, char* herr, int lerr)
{
    for (double* value : { tc, pc, dc })
        Zero(value);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture()) {
            const Composition z = context.CompositionOf(x);
            const PropertyContext::Present present = PropertyContext::PresentIn(z);
            if (present.indices.size() == 1) {
                const propengine::PureFluid& fluid = context.Mixture().Component(present.indices.front());
                Set(tc, fluid.DomeTc());
                Set(pc, fluid.DomePc());
                Set(dc, fluid.DomeDc());
                return 0;
            }
            const propengine::MixtureModel& model
                = present.All(z) ? context.Mixture() : context.PartFlashes(present.indices).Model();
            const propengine::MixtureCriticalPoint critical = propengine::MixtureCritical(model).Find(present.z);
            Set(tc, critical.T);
            Set(pc, critical.p);
            Set(dc, critical.D);
            return critical.found ? 0 : kRefpropPseudoCritical;
        }
        const propengine::PureFluid& fluid = context.Fluid();
        Set(tc, fluid.DomeTc());
        Set(pc, fluid.DomePc());
        Set(dc, fluid.DomeDc());
        return 0;
    });
}

void LIMITKdll(char* htyp, int* icomp, double* t, double* D, double* p, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr)
{
    (void)t, (void)D, (void)p;
    for (double* value : { tmin, tmax, Dmax, pmax })
        Zero(value);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireEosLimits(htyp, ltyp);
        WriteLimits(context.Component(icomp ? *icomp : 0).Data(), tmin, tmax, Dmax, pmax);
        return 0;
    });
}

void LIMITXdll(char* htyp, double* t, double* D, double* p, double* x, double* tmin, double* tmax, double* Dmax,
    double* pmax, int* ierr, char* herr, int ltyp, int lerr)
{
    (void)t, (void)D, (void)p;
    for (double* value : { tmin, tmax, Dmax, pmax })
        Zero(value);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireEosLimits(htyp, ltyp);
        if (context.IsMixture())
            WriteMixtureLimits(context, x, tmin, tmax, Dmax, pmax);
        else
            WriteLimits(context.Fluid().Data(), tmin, tmax, Dmax, pmax);
        return 0;
    });
}

void SATTdll(double* t, double* x, int* kph, double* p, double* Dl, double* Dv, double* xl, double* xv, int* ierr,
    char* herr, int lerr)
{
    const PureSaturationCall pure = [&](const propengine::PureFluid& fluid) {
        return propengine::SaturationSolver(fluid).LineAtTemperature(*t, kph ? *kph : 1);
    };
    RunSaturation(p, nullptr, Dl, Dv, xl, xv, ierr, herr, lerr, pure, [&](PropertyContext& context) {
        const double beta = VaporFractionOf(kph);
        return SaturationPresent(context, x, pure, [&](const propengine::PhaseEquilibrium& equilibrium,
                                                       const Composition& z) { return equilibrium.AtTemperature(*t, beta, z); });
    });
}

void SATPdll(double* p, double* x, int* kph, double* t, double* Dl, double* Dv, double* xl, double* xv, int* ierr,
    char* herr, int lerr)
{
    const PureSaturationCall pure = [&](const propengine::PureFluid& fluid) {
        return propengine::SaturationSolver(fluid).LineAtPressure(*p, kph ? *kph : 1);
    };
    RunSaturation(nullptr, t, Dl, Dv, xl, xv, ierr, herr, lerr, pure, [&](PropertyContext& context) {
        const double beta = VaporFractionOf(kph);
        return SaturationPresent(context, x, pure, [&](const propengine::PhaseEquilibrium& equilibrium,
                                                       const Composition& z) { return equilibrium.AtPressure(*p, beta, z); });
    });
}

void SATDdll(double* D, double* x, int* kph, int* kr, double* t, double* p, double* Dl, double* Dv, double* xl,
    double* xv, int* ierr, char* herr, int lerr)
{
    if (kr)
        *kr = 0;
    for (double* value : { t, p, Dl, Dv })
        Zero(value);
    ZeroComposition(xl);
    ZeroComposition(xv);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture()) {
            const Composition z = context.CompositionOf(x);
            const MixtureFlash& flash = context.MixtureFlashes();
            const double beta = VaporFractionOf(kph);
            const propengine::SaturationRoot root = propengine::MixtureSaturationLine(flash, z, *kph).AtDensity(*D);
            const propengine::MixtureSaturation state = flash.Equilibrium().AtTemperature(root.T, beta, z);
            if (kr)
                *kr = root.phase;
            WriteSaturation(state, t, p, Dl, Dv, xl, xv);
            return 0;
        }
        const propengine::PureFluid& fluid = context.Fluid();
        try {
            const propengine::SaturationRoot root = context.Curve().AtDensity(*D);
            const propengine::SaturationState state = propengine::SaturationSolver(fluid).AtTemperature(root.T);
            if (kr)
                *kr = root.phase;
            Set(t, root.T);
            Set(p, root.p);
            Set(Dl, state.Dl);
            Set(Dv, state.Dv);
            PureComposition(xl);
            PureComposition(xv);
            return 0;
        } catch (const PropertyError& error) {
            if (error.Code() == kRefpropNoSaturationRoot && *D > 0) {
                Set(t, fluid.Data().Tmin);
                Set(p, fluid.Pressure(fluid.Data().Tmin, *D));
            }
            throw;
        }
    });
}

void SATHdll(double* h, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* ierr, char* herr, int lerr)
{
    const SaturationRootOutputs out { nroot, { k1, k2 }, { t1, t2 }, { p1, p2 }, { D1, D2 } };
    RunSaturationRoots(out, ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture())
            return MixtureRootsAt(context, x, Caloric::Enthalpy, *h, kph, "no saturated state has this enthalpy");
        const auto& samples = context.Curve().Samples();
        double lowest = samples.front().liquid.h;
        for (const auto& sample : samples)
            lowest = std::min({ lowest, sample.liquid.h, sample.vapor.h });
        if (*h < lowest)
            throw PropertyError(
                kRefpropBelowSaturatedMinimum, "enthalpy below the lowest saturated enthalpy, min = " + ErrorNumber(lowest));
        return SaturationRootsAt(context, Caloric::Enthalpy, *h, kph, "no saturated state has this enthalpy");
    });
}

void SATSdll(double* s, double* x, int* kph, int* nroot, int* k1, double* t1, double* p1, double* D1, int* k2,
    double* t2, double* p2, double* D2, int* k3, double* t3, double* p3, double* D3, int* ierr, char* herr, int lerr)
{
    const SaturationRootOutputs out { nroot, { k1, k2, k3 }, { t1, t2, t3 }, { p1, p2, p3 }, { D1, D2, D3 } };
    RunSaturationRoots(out, ierr, herr, lerr, [&](PropertyContext& context) {
        if (context.IsMixture())
            return MixtureRootsAt(context, x, Caloric::Entropy, *s, kph, "no saturated state has this entropy");
        return SaturationRootsAt(context, Caloric::Entropy, *s, kph, "no saturated state has this entropy");
    });
}

void THERMdll(double* t, double* D, double* x, double* p, double* e, double* h, double* s, double* cv, double* cp,
    double* w, double* hjt)
{
    double* outputs[] = { p, e, h, s, cv, cp, w, hjt };
    for (double* value : outputs)
        Zero(value);
    if (!t || !D || !(*t > 0) || !(*D > 0) || !std::isfinite(*t) || !std::isfinite(*D))
        return;
    RefpropSession::Instance().RunQuietly([&](PropertyContext& context) {
        const propengine::EquationMargins margins = context.Margins(x);
        margins.RequireTemperature(*t);
        const propengine::ThermoState state = context.IsMixture()
            ? context.Mixture().State(*t, *D, context.CompositionOf(x))
            : context.Fluid().State(*t, *D);
        const double values[] = { state.p, state.e, state.h, state.s, state.cv, state.cp, state.w, state.hjt };
        for (double value : values)
            if (!std::isfinite(value))
                return;
        margins.RequirePressure(state.p);
        for (int i = 0; i < 8; ++i)
            Set(outputs[i], values[i]);
    });
}

void TPRHOdll(double* t, double* p, double* x, int* kph, int* kguess, double* D, int* ierr, char* herr, int lerr)
{
    const double guess = D && kguess && *kguess == 1 ? *D : 0;
    Zero(D);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        const propengine::Phase phase = kph && *kph == 1 ? propengine::Phase::Liquid : propengine::Phase::Vapor;
        if (*t > 0 && *p > 0) {
            context.Margins(x).RequireTemperature(*t);
            context.Margins(x).RequirePressure(*p);
        }
        if (context.IsMixture()) {
            if (!(*t > 0) || !(*p > 0) || !std::isfinite(*t + *p))
                throw PropertyError(kRefpropInputOutOfRange, "the temperature and the pressure must be above 0");
            const Composition z = context.CompositionOf(x);
            Set(D, propengine::MixtureDensitySolver(context.Mixture()).Solve(*t, *p, z, phase, guess));
            return 0;
        }
        const propengine::PureFluid& fluid = context.Fluid();
        const propengine::DensitySolver solver(fluid);
        const double density = guess > 0 ? solver.Solve(*t, *p, phase, guess) : solver.Solve(*t, *p, phase);
        Set(D, density);
        const propengine::FluidData& data = fluid.Data();
        return *t < data.Tmin || *t > data.Tmax || *p > data.pmax ? kRefpropExtrapolated : 0;
    });
}

namespace {

// The kept lines of a composition of every component of the set-up; null
// for a part of them, whose flashes decide alone.
std::optional<propengine::KeptDome> DomeOf(PropertyContext& context, const Composition& z)
{
    const PropertyContext::Present present = PropertyContext::PresentIn(z);
    if (present.indices.size() < 2 || present.indices.size() != context.Mixture().Count() || !present.All(z))
        return std::nullopt;
    return propengine::KeptDome(context.SaturationLine(present, 1), context.SaturationLine(present, 2));
}

// Clear of the kept bubble and dew lines a state is one phase; near them,
// between their ends and the dew line's highest temperature and for a part
// of the set-up's components the flash's own stability test decides. The
// saturated liquid's density at T starts the liquid's root.
MixtureFlashResult MixtureTP(PropertyContext& context, const MixtureFlash& flash, double T, double p, const Composition& z)
{
    try {
        const std::optional<propengine::KeptDome> dome = DomeOf(context, z);
        switch (dome ? dome->Side(T, p) : SideOfDome::Unknown) {
        case SideOfDome::Liquid:
            return flash.TPOfPhase(T, p, z, propengine::Phase::Liquid, dome->Bubble().InterpolatedDensity(T));
        case SideOfDome::Vapor:
            return flash.TPOfPhase(T, p, z, propengine::Phase::Vapor);
        case SideOfDome::AboveDome:
            return flash.TPUnsplit(T, p, z);
        case SideOfDome::Unknown:
            break;
        }
    } catch (const PropertyError&) {
    }
    return flash.TP(T, p, z);
}

// The isobar's flash guided by the kept lines; the full flash where they
// cannot guide.
MixtureFlashResult MixturePX(PropertyContext& context, const MixtureFlash& flash, double p, Caloric kind, double value,
    const Composition& z)
{
    try {
        const std::optional<propengine::KeptDome> dome = DomeOf(context, z);
        MixtureFlashResult found;
        if (dome && propengine::IsobarFlash(flash, *dome, z).PX(p, kind, value, found))
            return found;
    } catch (const PropertyError&) {
    }
    return flash.PX(p, kind, value, z);
}

// PH and PS: a mixture's through the kept lines first.
void RunIsobarFlash(const FlashOutputs& out, const double* x, int* ierr, char* herr, int lerr, const double* p,
    Caloric kind, const double* value)
{
    out.Clear();
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        const PureFlashCall pure = [&](const propengine::Flash& flash) { return flash.PX(*p, kind, *value); };
        if (context.IsMixture())
            return WriteMixtureFlash(out, context, x, pure, [&](const MixtureFlash& m, const Composition& z) {
                return MixturePX(context, m, *p, kind, *value, z);
            });
        return out.Write(WithinMargins(pure(context.Flashes()), context.Margins(x)));
    });
}

} // namespace

void TPFLSHdll(double* t, double* p, double* x, double* D, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    const FlashOutputs out { nullptr, nullptr, D, Dl, Dv, xl, xv, q, e, h, s, cv, cp, w };
    out.Clear();
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        bool undecided = false;
        if (context.IsMixture()) {
            const int warning = WriteMixtureFlash(out, context, x,
                [&](const propengine::Flash& flash) { return flash.TP(*t, *p, undecided); },
                [&](const MixtureFlash& m, const Composition& z) { return MixtureTP(context, m, *t, *p, z); });
            return undecided ? kRefpropPhaseUndecided : warning;
        }
        const int warning = out.Write(WithinMargins(context.Flashes().TP(*t, *p, undecided), context.Margins(x)));
        return undecided ? kRefpropPhaseUndecided : warning;
    });
}

void TDFLSHdll(double* t, double* D, double* x, double* p, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ nullptr, p, nullptr, Dl, Dv, xl, xv, q, e, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.TD(*t, *D); },
        [&](const MixtureFlash& m, const Composition& z) { return m.TD(*t, *D, z); });
}

void THFLSHdll(double* t, double* h, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ nullptr, p, D, Dl, Dv, xl, xv, q, e, nullptr, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.TX(*t, Caloric::Enthalpy, *h, RootOf(kr)); },
        [&](const MixtureFlash& m, const Composition& z) { return m.TX(*t, Caloric::Enthalpy, *h, RootOf(kr), z); });
}

void TSFLSHdll(double* t, double* s, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ nullptr, p, D, Dl, Dv, xl, xv, q, e, h, nullptr, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.TX(*t, Caloric::Entropy, *s, RootOf(kr)); },
        [&](const MixtureFlash& m, const Composition& z) { return m.TX(*t, Caloric::Entropy, *s, RootOf(kr), z); });
}

void TEFLSHdll(double* t, double* e, double* x, int* kr, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ nullptr, p, D, Dl, Dv, xl, xv, q, nullptr, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.TX(*t, Caloric::Energy, *e, RootOf(kr)); },
        [&](const MixtureFlash& m, const Composition& z) { return m.TX(*t, Caloric::Energy, *e, RootOf(kr), z); });
}

void TQFLSHdll(double* t, double* q, double* x, int* kq, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ nullptr, p, D, Dl, Dv, xl, xv, nullptr, e, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) {
            RequireMolarBasis(kq);
            return flash.TQ(*t, *q);
        },
        [&](const MixtureFlash& m, const Composition& z) {
            RequireMolarBasis(kq);
            return m.TQ(*t, *q, z);
        });
}

void PDFLSHdll(double* p, double* D, double* x, double* t, double* Dl, double* Dv, double* xl, double* xv, double* q,
    double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, nullptr, nullptr, Dl, Dv, xl, xv, q, e, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.PD(*p, *D); },
        [&](const MixtureFlash& m, const Composition& z) { return m.PD(*p, *D, z); });
}

void PHFLSHdll(double* p, double* h, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunIsobarFlash({ t, nullptr, D, Dl, Dv, xl, xv, q, e, nullptr, s, cv, cp, w }, x, ierr, herr, lerr, p, Caloric::Enthalpy, h);
}

void PSFLSHdll(double* p, double* s, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunIsobarFlash({ t, nullptr, D, Dl, Dv, xl, xv, q, e, h, nullptr, cv, cp, w }, x, ierr, herr, lerr, p, Caloric::Entropy, s);
}

void PEFLSHdll(double* p, double* e, double* x, double* t, double* D, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, nullptr, D, Dl, Dv, xl, xv, q, nullptr, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.PX(*p, Caloric::Energy, *e); },
        [&](const MixtureFlash& m, const Composition& z) { return m.PX(*p, Caloric::Energy, *e, z); });
}

void PQFLSHdll(double* p, double* q, double* x, int* kq, double* t, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* e, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, nullptr, D, Dl, Dv, xl, xv, nullptr, e, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) {
            RequireMolarBasis(kq);
            return flash.PQ(*p, *q);
        },
        [&](const MixtureFlash& m, const Composition& z) {
            RequireMolarBasis(kq);
            return m.PQ(*p, *q, z);
        });
}

void DHFLSHdll(double* D, double* h, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, p, nullptr, Dl, Dv, xl, xv, q, e, nullptr, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.DX(*D, Caloric::Enthalpy, *h); },
        [&](const MixtureFlash& m, const Composition& z) { return m.DX(*D, Caloric::Enthalpy, *h, z); });
}

void DSFLSHdll(double* D, double* s, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* e, double* h, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, p, nullptr, Dl, Dv, xl, xv, q, e, h, nullptr, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.DX(*D, Caloric::Entropy, *s); },
        [&](const MixtureFlash& m, const Composition& z) { return m.DX(*D, Caloric::Entropy, *s, z); });
}

void DEFLSHdll(double* D, double* e, double* x, double* t, double* p, double* Dl, double* Dv, double* xl, double* xv,
    double* q, double* h, double* s, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    RunFlash({ t, p, nullptr, Dl, Dv, xl, xv, q, nullptr, h, s, cv, cp, w }, x, ierr, herr, lerr,
        [&](const propengine::Flash& flash) { return flash.DX(*D, Caloric::Energy, *e); },
        [&](const MixtureFlash& m, const Composition& z) { return m.DX(*D, Caloric::Energy, *e, z); });
}

void HSFLSHdll(double* h, double* s, double* x, double* t, double* p, double* D, double* Dl, double* Dv, double* xl,
    double* xv, double* q, double* e, double* cv, double* cp, double* w, int* ierr, char* herr, int lerr)
{
    const FlashOutputs out { t, p, D, Dl, Dv, xl, xv, q, e, nullptr, nullptr, cv, cp, w };
    out.Clear();
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        try {
            if (context.IsMixture())
                return WriteMixtureFlash(out, context, x,
                    [&](const propengine::Flash& flash) { return flash.HS(*h, *s); },
                    [&](const MixtureFlash& m, const Composition& z) { return m.HS(*h, *s, z); });
            return out.Write(WithinMargins(context.Flashes().HS(*h, *s), context.Margins(x)));
        } catch (const PropertyError& error) {
            out.Clear();
            throw PropertyError(error.Code(), std::string("HSFLSH error: ") + error.what());
        }
    });
}

} // extern "C"
