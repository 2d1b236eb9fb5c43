// The entry points of transport, surface tension, dielectric constant and
// the melting and sublimation lines.

#pragma GCC visibility push(default)
#include "propengine/RefpropAbi.h"
#pragma GCC visibility pop

#include "propengine/SurfaceTension.h"
#include "propengine/abi/RefpropOutputs.h"
#include "propengine/abi/RefpropSession.h"

#include <cmath>

using propengine::PropertyContext;
using propengine::PropertyError;
using propengine::RefpropSession;
using propengine::Set;
using propengine::Zero;

namespace {

void RequireTemperature(const double* t)
{
    if (!t || !(*t > 0) || !std::isfinite(*t))
        throw PropertyError(kRefpropInputOutOfRange, "the temperature must be positive and finite");
}

enum class DomeAnswer { Inside, Outside, Unknown };

// Near a line the pressure tells the side: a rising liquid branch above the
// bubble pressure is the compressed liquid, a rising vapour branch below the
// dew pressure the superheated vapour (a liquid's pressure moves far more
// than its density).
bool ClearOfLineByPressure(PropertyContext& context, double T, double D, const propengine::Composition& z,
    const propengine::MixtureSaturationLine& bubble, const propengine::MixtureSaturationLine& dew)
{
    constexpr double kPressureScreen = 0.02;
    double p = 0, slope = 0;
    context.Mixture().PressureSlope(T, D, z, p, slope);
    if (!(slope > 0) || !std::isfinite(p))
        return false;
    const double pb = bubble.InterpolatedPressure(T), pd = dew.InterpolatedPressure(T);
    const double Dl = bubble.InterpolatedDensity(T), Dv = dew.InterpolatedDensity(T);
    const double middle = 0.5 * (Dl + Dv);
    if (D > middle)
        return p > pb * (1 + kPressureScreen) && p > pd * (1 + kPressureScreen);
    return p < pd * (1 - kPressureScreen) && p < pb * (1 - kPressureScreen);
}

// Above the lines' highest samples the dome narrows towards its critical
// point: its densities there lie between the samples' liquid and vapour.
DomeAnswer AboveHighestSamples(double T, double D, const propengine::MixtureSaturationLine& bubble,
    const propengine::MixtureSaturationLine& dew, double screen)
{
    const propengine::MixtureSaturation* liquid = bubble.HighestSample();
    const propengine::MixtureSaturation* vapor = dew.HighestSample();
    if (!liquid || !vapor || !(T > liquid->T) || !(T > vapor->T))
        return DomeAnswer::Unknown;
    return D > liquid->Dl * (1 + screen) || D < vapor->Dv * (1 - screen) ? DomeAnswer::Outside : DomeAnswer::Unknown;
}

// A mixture's dome at T from its kept bubble and dew lines: a density well
// beyond the lines' interpolated ends decides at once, one near them by the
// ends solved at T (the margin as the flash's own test has it).
DomeAnswer MixtureDomeByLines(PropertyContext& context, double T, double D, const propengine::Composition& z)
{
    constexpr double kDomeScreen = 0.05;
    using propengine::kSaturatedMargin;
    const PropertyContext::Present present = PropertyContext::PresentIn(z);
    if (present.indices.size() < 2)
        return DomeAnswer::Unknown;
    try {
        const propengine::MixtureSaturationLine& bubble = context.SaturationLine(present, 1);
        const propengine::MixtureSaturationLine& dew = context.SaturationLine(present, 2);
        // Above the dew line's highest temperature no state splits.
        constexpr double kTopScreen = 0.01;
        if (T > dew.HighestTemperature() * (1 + kTopScreen))
            return DomeAnswer::Outside;
        double Dl = bubble.InterpolatedDensity(T), Dv = dew.InterpolatedDensity(T);
        if (!std::isfinite(Dl) || !std::isfinite(Dv))
            return AboveHighestSamples(T, D, bubble, dew, kDomeScreen);
        if (D > Dl * (1 + kDomeScreen) || D < Dv * (1 - kDomeScreen))
            return DomeAnswer::Outside;
        if (D < Dl * (1 - kDomeScreen) && D > Dv * (1 + kDomeScreen))
            return DomeAnswer::Inside;
        if (present.All(z) && ClearOfLineByPressure(context, T, D, z, bubble, dew))
            return DomeAnswer::Outside;
        Dl = bubble.DensityAt(T);
        Dv = dew.DensityAt(T);
        if (!std::isfinite(Dl) || !std::isfinite(Dv))
            return DomeAnswer::Unknown;
        return D < Dl * (1 - kSaturatedMargin) && D > Dv * (1 + kSaturatedMargin) ? DomeAnswer::Inside
                                                                                : DomeAnswer::Outside;
    } catch (const PropertyError&) {
        return DomeAnswer::Unknown;
    }
}

bool MixtureWithinDome(PropertyContext& context, double T, double D, const double* x)
{
    const propengine::Composition z = context.CompositionOf(x);
    const DomeAnswer answer = MixtureDomeByLines(context, T, D, z);
    if (answer != DomeAnswer::Unknown)
        return answer == DomeAnswer::Inside;
    return context.MixtureFlashes().WithinDome(T, D, z);
}

// The two-phase state has no transport of its own.
void RequireSinglePhase(PropertyContext& context, double T, double D, const double* x)
{
    if (D == 0)
        return;
    const bool inside = context.IsMixture() ? MixtureWithinDome(context, T, D, x) : context.Flashes().WithinDome(T, D);
    if (inside)
        throw PropertyError(kRefpropTransportInDome, "the state lies inside the two-phase dome");
}

bool Extrapolated(PropertyContext& context, double T, double D)
{
    if (context.IsMixture())
        return false;
    const propengine::FluidData& data = context.Fluid().Data();
    return T < data.Tmin || T > data.Tmax || D > data.Dmax;
}

} // namespace

extern "C" {

void TRNPRPdll(double* t, double* D, double* x, double* eta, double* tcx, int* ierr, char* herr, int lerr)
{
    Zero(eta);
    Zero(tcx);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireTemperature(t);
        if (!D || !(*D >= 0) || !std::isfinite(*D))
            throw PropertyError(kRefpropInputOutOfRange, "the density must be finite and not negative");
        context.Margins(x).RequireTemperature(*t);
        RequireSinglePhase(context, *t, *D, x);
        const propengine::TransportValues values = context.IsMixture()
            ? context.MixtureTransports().At(*t, *D, context.CompositionOf(x))
            : context.Transport().At(*t, *D);
        Set(eta, values.eta);
        Set(tcx, values.tcx);
        if (values.code != 0)
            throw PropertyError(values.code, values.text);
        return Extrapolated(context, *t, *D) ? kRefpropExtrapolated : 0;
    });
}

void SURFTdll(double* t, double* Dl, double* x, double* sigma, int* ierr, char* herr, int lerr)
{
    (void)Dl;
    Zero(sigma);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireTemperature(t);
        if (!context.IsMixture()) {
            Set(sigma, propengine::SurfaceTension(context.Fluid().Data()).At(*t));
            return 0;
        }
        std::vector<const propengine::FluidData*> components;
        for (size_t i = 0; i < context.Mixture().Count(); ++i)
            components.push_back(&context.Mixture().Component(i).Data());
        Set(sigma, propengine::SurfaceTension::OfMixture(components, context.CompositionOf(x), *t));
        return 0;
    });
}

void DIELECdll(double* t, double* D, double* x, double* de)
{
    (void)t, (void)D, (void)x;
    Zero(de);
}

void MELTTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr)
{
    (void)x;
    Zero(p);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireTemperature(t);
        Set(p, context.Melting().Pressure(*t));
        return 0;
    });
}

void MELTPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr)
{
    (void)x;
    Zero(t);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (!p || !(*p > 0) || !std::isfinite(*p))
            throw PropertyError(kRefpropInputOutOfRange, "the pressure must be positive and finite");
        Set(t, context.Melting().Temperature(*p));
        return 0;
    });
}

void SUBLTdll(double* t, double* x, double* p, int* ierr, char* herr, int lerr)
{
    (void)x;
    Zero(p);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        RequireTemperature(t);
        Set(p, context.Sublimation().Pressure(*t));
        return 0;
    });
}

void SUBLPdll(double* p, double* x, double* t, int* ierr, char* herr, int lerr)
{
    (void)x;
    Zero(t);
    RefpropSession::Instance().Run(ierr, herr, lerr, [&](PropertyContext& context) {
        if (!p || !(*p > 0) || !std::isfinite(*p))
            throw PropertyError(kRefpropInputOutOfRange, "the pressure must be positive and finite");
        Set(t, context.Sublimation().Temperature(*p));
        return 0;
    });
}

} // extern "C"
