// The isobar's flash guided by the kept lines against the full flash over a
// table of states of two blends: compressed liquid, vapour, the dome from
// near its bubble to near its dew end, and states near the critical point,
// where it may leave the state to the full flash but never answers another.

#include "propengine/IsobarFlash.h"
#include "propengine/PropertyContext.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using propengine::Caloric;
using propengine::Composition;
using propengine::MixtureFlashResult;

struct IsobarBlend {
    propengine::PropertyContext context;
    Composition z;

    explicit IsobarBlend(const std::string& blend)
    {
        const zmotest::MixtureFile file = zmotest::ReadMixtureFile(blend);
        std::string list;
        for (const auto& name : file.files)
            list += zmotest::FluidFolder() + "/" + name + "|";
        context.Setup(static_cast<int>(file.files.size()), list, zmotest::FluidFolder() + "/hmx.bnc");
        z = context.CompositionOf(file.fractions.data());
    }

    propengine::KeptDome Dome() const
    {
        const propengine::PropertyContext::Present present = propengine::PropertyContext::PresentIn(z);
        return { context.SaturationLine(present, 1), context.SaturationLine(present, 2) };
    }
};

// A state by temperature and either a pressure or, inside the dome, a quality.
struct IsobarCase {
    const char* where;
    double T;
    double p; // kPa; 0: two-phase at quality q
    double q;
    bool guided; // the lines must answer it themselves
};

void ExpectSameState(const MixtureFlashResult& fast, const MixtureFlashResult& full, const std::string& where)
{
    EXPECT_NEAR(fast.state.T, full.state.T, 1e-8 * full.state.T) << where;
    EXPECT_NEAR(fast.state.D, full.state.D, 1e-7 * full.state.D) << where;
    EXPECT_NEAR(fast.state.q, full.state.q, 1e-7) << where;
    EXPECT_NEAR(fast.state.h, full.state.h, 1e-6 * std::abs(full.state.h) + 1e-6) << where;
    EXPECT_NEAR(fast.state.s, full.state.s, 1e-6 * std::abs(full.state.s) + 1e-6) << where;
    ASSERT_EQ(fast.xl.size(), full.xl.size()) << where;
    for (size_t i = 0; i < full.xl.size(); ++i) {
        EXPECT_NEAR(fast.xl[i], full.xl[i], 1e-7) << where;
        EXPECT_NEAR(fast.xv[i], full.xv[i], 1e-7) << where;
    }
}

void CompareOverTable(const IsobarBlend& blend, const IsobarCase* cases, size_t count)
{
    const propengine::MixtureFlash& flash = blend.context.MixtureFlashes();
    const propengine::IsobarFlash isobar(flash, blend.Dome(), blend.z);
    for (size_t c = 0; c < count; ++c) {
        const IsobarCase& it = cases[c];
        SCOPED_TRACE(it.where);
        const MixtureFlashResult given
            = it.p > 0 ? flash.TP(it.T, it.p, blend.z) : flash.TQ(it.T, it.q, blend.z);
        for (Caloric kind : { Caloric::Enthalpy, Caloric::Entropy }) {
            const std::string where = std::string(it.where) + (kind == Caloric::Enthalpy ? " by h" : " by s");
            const double value = kind == Caloric::Enthalpy ? given.state.h : given.state.s;
            MixtureFlashResult fast;
            const bool answered = isobar.PX(given.state.p, kind, value, fast);
            EXPECT_TRUE(answered || !it.guided) << where;
            if (!answered)
                continue;
            ExpectSameState(fast, flash.PX(given.state.p, kind, value, blend.z), where);
            EXPECT_NEAR(fast.state.T, given.state.T, 1e-7 * given.state.T) << where;
        }
    }
}

TEST(IsobarFlash, AgreesWithTheFullFlashForANarrowGlideBlend)
{
    const IsobarBlend blend("R410A");
    const IsobarCase cases[] = {
        { "cold liquid", 200, 1000, 0, true },
        { "liquid near its bubble line", 280, 1000, 0, true },
        { "low-pressure vapour", 250, 50, 0, true },
        { "vapour just beyond its dew line", 282, 1000, 0, true },
        { "hot gas above the dome", 420, 2000, 0, true },
        { "dome near its bubble end", 260, 0, 0.001, true },
        { "dome at its middle", 280, 0, 0.5, true },
        { "dome near its dew end", 300, 0, 0.999, true },
        { "dome near the critical point", 336, 0, 0.5, false },
        { "liquid near the critical point", 340, 4500, 0, false },
        { "liquid above the dome's pressures", 330, 8000, 0, true },
        { "gas above the dome's pressures", 400, 8000, 0, true },
    };
    CompareOverTable(blend, cases, std::size(cases));
}

TEST(IsobarFlash, AgreesWithTheFullFlashForAWideGlideBlend)
{
    const IsobarBlend blend("R407C");
    const IsobarCase cases[] = {
        { "cold liquid", 220, 800, 0, true },
        { "vapour", 300, 300, 0, true },
        { "dome near its bubble end", 250, 0, 0.01, true },
        { "dome at its middle", 280, 0, 0.5, true },
        { "dome near its dew end", 310, 0, 0.99, true },
        { "dome near the critical point", 352, 0, 0.5, false },
    };
    CompareOverTable(blend, cases, std::size(cases));
}

// Close to the critical point the ideal-solution start of a saturation point
// lies beyond the dome (both phases alike) or ends on a rounding of the
// trivial solution: the full flash must still find the dome there, below the
// blend's critical pressure, and its PH and PS flashes must give the state
// back.
struct NearCriticalDome {
    const char* blend;
    double pc; // kPa
    double temperatures[4];
};

TEST(IsobarFlash, TheFullFlashFindsTheDomeUpToTheCriticalPoint)
{
    const NearCriticalDome domes[] = {
        { "R410A", 4901.2, { 338, 340, 342, 344 } },
        { "R404A", 3734.9, { 343.2, 343.6, 344, 344.6 } },
        { "R407C", 4639.3, { 354, 356, 357, 358 } },
    };
    for (const NearCriticalDome& dome : domes) {
        const IsobarBlend blend(dome.blend);
        const propengine::MixtureFlash& flash = blend.context.MixtureFlashes();
        for (double T : dome.temperatures) {
            double bubblePressure = 0;
            for (double q : { 0.0, 0.5, 1.0 }) {
                const std::string where
                    = std::string(dome.blend) + " at " + std::to_string(T) + " K, q " + std::to_string(q);
                MixtureFlashResult given;
                ASSERT_NO_THROW(given = flash.TQ(T, q, blend.z)) << where;
                EXPECT_LT(given.state.p, dome.pc) << where;
                EXPECT_GT(given.state.Dl, 1.2 * given.state.Dv) << where;
                if (q == 0) {
                    bubblePressure = given.state.p;
                } else {
                    EXPECT_LE(given.state.p, bubblePressure) << where;
                }
                for (Caloric kind : { Caloric::Enthalpy, Caloric::Entropy }) {
                    const double value = kind == Caloric::Enthalpy ? given.state.h : given.state.s;
                    MixtureFlashResult full;
                    ASSERT_NO_THROW(full = flash.PX(given.state.p, kind, value, blend.z)) << where;
                    EXPECT_NEAR(full.state.T, T, 1e-7 * T) << where;
                    if (q > 0 && q < 1) {
                        EXPECT_NEAR(full.state.q, q, 1e-6) << where;
                    }
                }
            }
        }
    }
}

TEST(IsobarFlash, LeavesAnEnergyAndUnusableInputsToTheFullFlash)
{
    const IsobarBlend blend("R410A");
    const propengine::IsobarFlash isobar(blend.context.MixtureFlashes(), blend.Dome(), blend.z);
    MixtureFlashResult found;
    EXPECT_FALSE(isobar.PX(1000, Caloric::Energy, 20000, found));
    EXPECT_FALSE(isobar.PX(-1, Caloric::Enthalpy, 20000, found));
    EXPECT_FALSE(isobar.PX(1000, Caloric::Enthalpy, NAN, found));
}

} // namespace
