// The binding over the build's own libRefprop.so and its fluid files, bound
// as start-up binds it.

#include "RefpropTestSupport.h"

#include "calc/refprop/RefrigerantEntry.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

using namespace refproptest;

namespace {

// Names of the files in the build's library folder that match the pattern, in the order FindFiles
// gives them. Without the extension, the name is cut at its last dot, so a dot inside a name
// survives.
std::vector<std::string> FolderNames(const std::string& pattern, bool withExtension)
{
    std::vector<std::string> names;
    for (const win::FileEntry& entry : win::FindFiles(BuildLibraryFolder() + "/" + pattern))
        names.push_back(withExtension ? entry.name : entry.name.substr(0, entry.name.rfind('.')));
    return names;
}

// Fixture that points the library folder at the build's own and installs a fresh binding as the
// global one. A test calls BindRefrigerantData first, which loads the library and fills the global
// list, and then Select before it asks for properties.
class RefpropEndToEnd : public testing::Test {
protected:
    void SetUp() override
    {
        SetPrefix(BuildLibraryFolder());
        m_binding = std::make_unique<CRefPropObj>();
        // The global holds a plain pointer while the fixture owns the object, so TearDown has to
        // take it back before the binding is destroyed.
        SetRefPropObj(m_binding.get());
        // The list is shared by the whole process and may still hold the entries of an earlier
        // test.
        g_RefrigerantList.clear();
    }
    void TearDown() override
    {
        SetRefPropObj(nullptr);
        SetPrefix("");
        g_RefrigerantList.clear();
    }
    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (const RefrigerantEntry& entry : g_RefrigerantList)
            names.push_back(entry.fileName);
        return names;
    }
    // Needs a bound library. A failed assertion here leaves this function but not the calling
    // test, whose later checks then fail as well.
    void Select(const std::string& fluid)
    {
        ASSERT_TRUE(m_binding->m_loaded);
        m_binding->SetFluid(fluid);
        ASSERT_EQ(0, m_binding->GetLastError()) << m_binding->GetLastErrorText();
    }

    std::unique_ptr<CRefPropObj> m_binding;
};

// The expected list is read from the folders themselves, so added fluid files need no change here.
// The comparison includes the order: fluids by base name first, then mixtures with their
// extension.
TEST_F(RefpropEndToEnd, StartupListsEveryFluidAndMixtureFile)
{
    BindRefrigerantData(kRefrigerantPropertiesOption);

    ASSERT_TRUE(m_binding->m_loaded);
    EXPECT_EQ(BuildLibraryFolder() + "/libRefprop.so", m_binding->LibraryPath());
    std::vector<std::string> expected = FolderNames("fluids/*.FLD", false);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    for (const std::string& mixture : FolderNames("mixtures/*.MIX", true))
        expected.push_back(mixture);
    EXPECT_EQ(expected, ListedNames());
    // Each listed name must also be accepted by the binding's own look-up, since it is what a
    // later selection passes on.
    for (const std::string& name : ListedNames())
        EXPECT_TRUE(m_binding->FluidFileExists(name)) << name;
}

// The first start-up leaves the binding unloaded, so the second one, with both bits set, shows
// that the CO2 bit takes precedence and keeps the library from being loaded.
TEST_F(RefpropEndToEnd, WithoutTheBitsNothingIsBoundAndTheCo2ModeListsCo2Alone)
{
    BindRefrigerantData(0);
    EXPECT_FALSE(m_binding->m_loaded);
    EXPECT_TRUE(ListedNames().empty());

    BindRefrigerantData(kRefrigerantPropertiesOption | kCo2TableOption);
    EXPECT_FALSE(m_binding->m_loaded);
    EXPECT_EQ(std::vector<std::string> { "CO2" }, ListedNames());
}

TEST_F(RefpropEndToEnd, SaturatedLiquidAtZeroCelsiusIsTheReferenceState)
{
    BindRefrigerantData(kRefrigerantPropertiesOption);
    Select("R134A");
    double p = 0, d = 0, h = 0, s = 0;
    // A value the call is not expected to give, so that the 0 checked below must have been written
    // by it.
    int ierr = -100;
    m_binding->GetSaturatedLiquidAtT(0, p, d, h, s, &ierr);
    EXPECT_EQ(0, ierr);
    // The library's own reference state is 1.2e-5 kJ/kg off.
    EXPECT_NEAR(200, h, 2e-5);
    EXPECT_NEAR(1, s, 1e-5);
    EXPECT_NEAR(0.29280, p, 1e-4);
    EXPECT_NEAR(1294.8, d, 0.1);
}

// A round trip: the enthalpy found from temperature and pressure goes back in with the same
// pressure and must return the starting temperature, entropy and volume. This works away from
// saturation, where temperature and pressure fix the state.
TEST_F(RefpropEndToEnd, PressureAndEnthalpyGiveTheTemperatureBack)
{
    BindRefrigerantData(kRefrigerantPropertiesOption);
    Select("R134A");
    struct Case {
        double t, p;
    };
    // The point at -20 °C and 1.0 MPa is liquid, as its pressure lies above the 0.2928 MPa at
    // which R134A already boils at 0 °C.
    for (const Case& c : { Case { 25, 0.5 }, Case { -20, 1.0 }, Case { 80, 1.2 } }) {
        double h = 0, s = 0, v = 0;
        m_binding->GetPropertiesTP(c.t, c.p, h, s, v);
        double t = 0, s2 = 0, v2 = 0;
        int ierr = -100;
        m_binding->GetPropertiesPH(c.p, h, t, s2, v2, &ierr);
        EXPECT_EQ(0, ierr) << c.t;
        EXPECT_NEAR(c.t, t, 1e-8) << c.t;
        EXPECT_NEAR(s, s2, 1e-8) << c.t;
        EXPECT_NEAR(v, v2, 1e-10) << c.t;
    }
}

TEST_F(RefpropEndToEnd, FixedPointsOfAPureFluid)
{
    BindRefrigerantData(kRefrigerantPropertiesOption);
    Select("R134A");
    double t = 0, p = 0, d = 0;
    m_binding->GetCriticalPoint(t, p, d);
    EXPECT_NEAR(101.06, t, 0.01);
    EXPECT_NEAR(4.0593, p, 1e-3);
    double tmin = 0, tmax = 0, pmax = 0, dmax = 0;
    int ierr = -100;
    m_binding->GetLimits(tmin, tmax, pmax, dmax, &ierr);
    EXPECT_EQ(0, ierr);
    // The limits are checked as loose bounds in °C and MPa, which hold without tying the test to
    // the exact range in the fluid file.
    EXPECT_LT(tmin, -100);
    EXPECT_GT(tmax, 150);
    EXPECT_GT(pmax, 50);
}

// A blend's file selects its components: at 0 °C its bubble pressure lies above its dew pressure, both near
// the blend data's own ancillary values.
TEST_F(RefpropEndToEnd, TheR410aFileSelectsABlend)
{
    BindRefrigerantData(kRefrigerantPropertiesOption);
    Select("R410A.MIX");
    double bubble = 0, dew = 0, d = 0, h = 0, s = 0;
    int ierr = -100;
    m_binding->GetSaturatedLiquidAtT(0, bubble, d, h, s, &ierr);
    // Checked before the second call, which writes to the same variable and would hide a failure
    // of the first.
    EXPECT_EQ(0, ierr);
    m_binding->GetSaturatedVaporAtT(0, dew, d, h, s, &ierr);
    EXPECT_EQ(0, ierr);
    // The 5 % margin is about 0.04 MPa, far more than the 0.0026 MPa between the two reference
    // values. It cannot tell bubble from dew, so their order has a check of its own at the end.
    EXPECT_NEAR(0.8007, bubble, 0.05 * 0.8007);
    EXPECT_NEAR(0.7981, dew, 0.05 * 0.7981);
    EXPECT_GT(bubble, dew);
}

} // namespace
