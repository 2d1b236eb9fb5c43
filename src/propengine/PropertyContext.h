#pragma once
// One set-up of the library: the fluid read from its file with the solvers
// over it. Contexts are independent, so fluids can be worked side by side;
// the entry points keep one behind a lock.

#include "propengine/EquationMargins.h"
#include "propengine/Flash.h"
#include "propengine/FluidTransport.h"
#include "propengine/MeltingLine.h"
#include "propengine/MixtureFlash.h"
#include "propengine/MixtureModel.h"
#include "propengine/MixtureSaturationLine.h"
#include "propengine/MixtureTransport.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationCurve.h"
#include "propengine/SublimationLine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace propengine {

class PropertyContext {
public:
    PropertyContext();
    ~PropertyContext();

    // The fluid files of a "|"-separated list, each path's last component
    // matched without case in its folder (a corresponding-states reference
    // fluid's file beside it), and for more than one component the pairs of
    // the mixing-rule file. Throws PropertyError; the context
    // then holds no fluid. Returns 0, or the warning of pairs the rules lack
    // (PairWarning names them).
    int Setup(int components, const std::string& fileList, const std::string& mixingRules);
    // reference(s): the data of the reference fluid each fluid's transport
    // models name, or none.
    void Load(const FluidData& fluid, const FluidData* reference = nullptr);
    void LoadMixture(const std::vector<FluidData>& fluids, const std::vector<std::string>& files,
        const MixingRuleData& rules, const std::vector<const FluidData*>& references = {});
    void Clear();

    // Only the reference state the data give ("DEF") is known.
    void SetReference(const std::string& code) const;

    bool Ready() const { return loaded_ != nullptr || mixture_ != nullptr; }
    bool IsMixture() const { return mixture_ != nullptr; }
    const std::string& PairWarning() const { return pairWarning_; }
    // Throw PropertyError (no fluid) before a set-up; Fluid and the pure
    // fluid's solvers also for a mixture.
    const PureFluid& Fluid() const;
    const SaturationCurve& Curve() const;
    const Flash& Flashes() const;
    const FluidTransport& Transport() const;
    const MeltingLine& Melting() const;
    const SublimationLine& Sublimation() const;
    const MixtureModel& Mixture() const;
    const MixtureFlash& MixtureFlashes() const;
    const MixtureTransport& MixtureTransports() const;
    // Component icomp (1-based) of the set-up; PropertyError outside 1..nc.
    const PureFluid& Component(int icomp) const;
    // The first nc fractions of x, divided by their sum; PropertyError for
    // a negative or non-finite fraction or a sum of 0.
    Composition CompositionOf(const double* x) const;

    // The margins of the fluid's limits, or of a mixture's at composition x
    // (the components' weighted by their mole fractions).
    EquationMargins Margins(const double* x) const;

    // The components of z above 0 (0-based) and z over them alone: a
    // component at 0 drops out of every phase-equilibrium calculation.
    struct Present {
        std::vector<size_t> indices;
        Composition z;
        bool All(const Composition& full) const { return indices.size() == full.size(); }
    };
    static Present PresentIn(const Composition& z);
    // The flashes of one component alone (0-based), and of the mixture of
    // some components alone, each set up on its first use.
    const Flash& ComponentFlashes(size_t component) const;
    const SaturationCurve& ComponentCurve(size_t component) const;
    const MixtureFlash& PartFlashes(const std::vector<size_t>& components) const;
    // The bubble (kph 1) or dew (kph 2) line of the present components at
    // their fractions, followed once and kept for the set-up.
    const MixtureSaturationLine& SaturationLine(const Present& present, int kph) const;

    // The normal boiling point (101.325 kPa), 0 where the saturation line
    // does not reach that pressure.
    static double NormalBoilingPoint(const PureFluid& fluid);

private:
    struct Loaded;
    struct LoadedMixture;
    const Loaded& Current() const;
    const LoadedMixture& CurrentMixture() const;
    const Loaded& Alone(size_t component) const;
    const LoadedMixture& Part(const std::vector<size_t>& components) const;

    std::unique_ptr<Loaded> loaded_;
    std::unique_ptr<LoadedMixture> mixture_;
    std::string pairWarning_;
};

} // namespace propengine
