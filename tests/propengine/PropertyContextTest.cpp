// Contexts are independent: two fluids worked side by side, call for call,
// give what each gives alone.

#include "propengine/PropertyContext.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

namespace {

propengine::FlashResult PhOf(const propengine::PropertyContext& context, double p, double h)
{
    return context.Flashes().PX(p, propengine::Caloric::Enthalpy, h);
}

TEST(PropertyContext, TwoFluidsSideBySideGiveWhatEachGivesAlone)
{
    propengine::PropertyContext r134a, co2, alone;
    r134a.Load(zmotest::ReadFluid("R134A"));
    co2.Load(zmotest::ReadFluid("CO2"));
    struct Step {
        const propengine::PropertyContext* context;
        const char* name;
        double p, h;
    };
    const Step steps[] = { { &r134a, "R134A", 500, 30000 }, { &co2, "CO2", 5000, 20000 },
        { &r134a, "R134A", 2000, 45000 }, { &co2, "CO2", 9000, 15000 } };
    for (const Step& step : steps) {
        const propengine::FlashResult together = PhOf(*step.context, step.p, step.h);
        alone.Load(zmotest::ReadFluid(step.name));
        const propengine::FlashResult single = PhOf(alone, step.p, step.h);
        EXPECT_EQ(together.T, single.T) << step.name;
        EXPECT_EQ(together.D, single.D) << step.name;
        EXPECT_EQ(together.q, single.q) << step.name;
    }
    EXPECT_NE(PhOf(r134a, 500, 30000).T, PhOf(co2, 500, 30000).T);
}

TEST(PropertyContext, WithoutAFluidEveryCallIsRefused)
{
    const propengine::PropertyContext empty;
    EXPECT_FALSE(empty.Ready());
    try {
        empty.Fluid();
        ADD_FAILURE() << "no error";
    } catch (const propengine::PropertyError& error) {
        EXPECT_EQ(error.Code(), kRefpropNoFluid);
    }
}

} // namespace
