// The calculator the application makes for the refrigerant builds, run end
// to end over the build's libRefprop.so and its fluid files.

#include "RefrigerantApp.h"
#include "TestRefrigerantBinding.h"
#include "support/TestFiles.h"

#include "calc/CRefPropCalc.h"
#include "calc/CalcFixture.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>

using calc_fixture::CalcScan;

namespace {

constexpr double kMegapascalPerPsi = 0.0068947572931683625;

class RefrigerantCalculator : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(zmotest::TestFolder());
        UseLibraryFolder(zmotest::BuildFile(ZMO_REFPROP_TEST_FOLDER));
    }
    void TearDown() override { m_binding.reset(); }
    void UseLibraryFolder(const std::string& folder)
    {
        m_binding.reset();
        m_binding = std::make_unique<TestRefrigerantBinding>(folder);
    }

    // The frame's calculator of a started application.
    static CCalc* FrameCalculator(RefrigerantApp& app)
    {
        EXPECT_TRUE(app.InitInstance());
        return app.Frame() != nullptr ? app.Frame()->GetCalculator() : nullptr;
    }
    // The lines evaluated once; the variable X.
    double Run(CCalc& calc, const std::vector<std::string>& lines)
    {
        EXPECT_EQ(0, m_scan.Compile(calc, lines)) << lines.back();
        EXPECT_EQ(0, m_scan.Evaluate(calc)) << lines.back();
        return calc.GetVariable("X");
    }

    CalcScan m_scan;
    std::unique_ptr<TestRefrigerantBinding> m_binding;
};

TEST_F(RefrigerantCalculator, TheOptionBitsChooseTheCalculator)
{
    for (const UINT bits : { 0u, kRefrigerantPropertiesOption, kRefrigerantLibraryOption }) {
        RefrigerantApp app(bits);
        const std::unique_ptr<CCalc> calc = app.CreateCalc();
        EXPECT_EQ(bits != 0, dynamic_cast<CRefPropCalc*>(calc.get()) != nullptr) << bits;
    }
}

TEST_F(RefrigerantCalculator, WithoutTheBitsTheFrameHasThePlainCalculator)
{
    RefrigerantApp app(0);
    CCalc* calc = FrameCalculator(app);
    ASSERT_NE(nullptr, calc);
    EXPECT_EQ(nullptr, dynamic_cast<CRefPropCalc*>(calc));
    EXPECT_NE(0, m_scan.Compile(*calc, { "X=TEMPERATURE(\"PH\",1,400)" })) << "no such function";
    app.Close();
}

TEST_F(RefrigerantCalculator, ProgramsComputeWhatTheBindingComputes)
{
    RefrigerantApp app(kRefrigerantPropertiesOption);
    CCalc* calc = FrameCalculator(app);
    ASSERT_NE(nullptr, dynamic_cast<CRefPropCalc*>(calc));
    CRefPropObj& binding = RefPropObj();
    ASSERT_TRUE(binding.m_loaded);
    // The binding's own answer for a fluid, under the lock as the chart takes it.
    const auto reference = [&binding](const char* fluid, const std::function<double(CRefPropObj&)>& compute) {
        const std::lock_guard<std::recursive_mutex> lock(binding.RefpropLock);
        binding.SetFluid(fluid);
        EXPECT_EQ(0, binding.GetLastError()) << fluid << ": " << binding.GetLastErrorText();
        return compute(binding);
    };
    const auto saturationPressure = [](CRefPropObj& b) {
        double p = 0, d = 0, h = 0, s = 0;
        b.GetSaturatedVaporAtT(25, p, d, h, s);
        return p;
    };
    const double temperature = reference("R134A", [](CRefPropObj& b) {
        double t = 0, s = 0, v = 0;
        b.GetPropertiesPH(1, 400, t, s, v);
        return t;
    });
    ASSERT_EQ(0, m_scan.Compile(*calc, { "REFPROPSETUP(\"R134A\")", "CH1=TEMPERATURE(\"PH\",1,400)" }));
    ASSERT_EQ(0, m_scan.Evaluate(*calc));
    EXPECT_NEAR(temperature, m_scan.scan.GetChannelValue(calc_fixture::kMeasured), 1e-9) << "CH1";
    EXPECT_GT(temperature, 20) << "the saturated mixture at 1 MPa";

    struct Case {
        const char* what;
        std::vector<std::string> lines;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        { "pseudo-pure R410A", { "REFPROPSETUP(\"R410A\")", "X=ENTHALPY(\"TP\",25,1)" },
            reference("R410A", [](CRefPropObj& b) { return b.GetEnthalpyTP(25, 1); }), 1e-9 },
        { "R410A mixture", { "REFPROPSETUP(\"R410A.MIX\")", "X=ENTHALPY(\"TP\",25,1)" },
            reference("R410A.MIX", [](CRefPropObj& b) { return b.GetEnthalpyTP(25, 1); }), 1e-9 },
        { "psia", { "REFPROPSETUP(\"R134A\",\"E\")", "X=PRESSURE(\"T\",77,0)" },
            reference("R134A", saturationPressure) / kMegapascalPerPsi, 1e-9 },
        { "deg F", { "REFPROPSETUP(\"R134A\",\"E\")", "X=TEMPERATURE(\"P\",100,0)" },
            reference("R134A", [](CRefPropObj& b) { return b.GetSaturationTemperatureAtP(100 * kMegapascalPerPsi); })
                    * 1.8
                + 32,
            1e-6 },
        { "kPa", { "REFPROPSETUP(\"R134A\",\"MKS\")", "X=PRESSURE(\"T\",25,0)" },
            reference("R134A", saturationPressure) * 1000, 1e-9 },
        { "density and volume",
            { "REFPROPSETUP(\"R134A\")", "RHO=DENSITY(\"TP\",25,1)", "VOL=VOLUME(\"TP\",25,1)", "X=RHO*VOL" }, 1,
            1e-12 },
        { "cv twice", { "REFPROPSETUP(\"R134A\")", "A=CV(\"TP\",25,1)", "X=ISOCHORICHEATCAPACITY(\"TP\",25,1)-A" }, 0,
            0 },
        { "viscosity in the dome", { "REFPROPSETUP(\"R134A\")", "X=VISCOSITY(\"PH\",1,300)" }, 0, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, Run(*calc, c.lines), c.tolerance) << c.what;
    Run(*calc, { "REFPROPSETUP(\"R134A\")", "X=QUALITY(\"PH\",1,300)", "Y=CV(\"TP\",25,1)" });
    EXPECT_GT(calc->GetVariable("X"), 0) << "h = 300 kJ/kg at 1 MPa lies in the dome";
    EXPECT_LT(calc->GetVariable("X"), 1);
    EXPECT_GT(calc->GetVariable("Y"), 0.5);
    app.Close();
}

// The library's transport and phase-line routines: an entry it lacks fails
// the case by its name.
TEST_F(RefrigerantCalculator, TransportPropertiesAndPhaseLinesOfTheLibrary)
{
    RefrigerantApp app(kRefrigerantPropertiesOption);
    CCalc* calc = FrameCalculator(app);
    ASSERT_NE(nullptr, calc);
    for (const RefpropEntry entry :
        { RefpropEntry::TRNPRPdll, RefpropEntry::SURFTdll, RefpropEntry::MELTTdll, RefpropEntry::MELTPdll,
            RefpropEntry::SUBLTdll })
        EXPECT_TRUE(RefPropObj().IsBound(entry)) << RefpropEntryName(entry) << " is not in the library";
    // R134a's liquid at 25 deg C; the saturated vapour for the surface; CO2's melting line, and its
    // sublimation line at the normal sublimation point (-78.46 deg C, 0.101325 MPa).
    struct Case {
        std::vector<std::string> lines;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        { { "REFPROPSETUP(\"R134A\")", "X=VISCOSITY(\"TP\",25,1)" }, 196, 10 },
        { { "REFPROPSETUP(\"R134A\")", "X=THERMALCONDUCTIVITY(\"TP\",25,1)" }, 81, 4 },
        { { "REFPROPSETUP(\"R134A\")", "X=SURFACETENSION(\"T\",25,0)" }, 8.05, 0.4 },
        { { "REFPROPSETUP(\"R134A\")", "X=VISCOSITY(\"PH\",1,300)" }, 0, 0 },
        { { "REFPROPSETUP(\"CO2\")", "X=MELT(\"T\",-53.15)" }, 16.719, 0.005 },
        { { "REFPROPSETUP(\"CO2\")", "X=MELT(\"P\",16.719)" }, -53.15, 0.01 },
        { { "REFPROPSETUP(\"CO2\")", "X=SUBLIMATION(\"T\",-78.46)" }, 0.101325, 0.0001 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, Run(*calc, c.lines), c.tolerance) << c.lines.back();
    app.Close();
}

TEST_F(RefrigerantCalculator, WithoutTheLibraryEveryFunctionGivesZero)
{
    UseLibraryFolder(zmotest::TestFolder());
    RefrigerantApp app(kRefrigerantPropertiesOption);
    auto* calc = dynamic_cast<CRefPropCalc*>(FrameCalculator(app));
    ASSERT_NE(nullptr, calc);
    ASSERT_FALSE(RefPropObj().m_loaded);
    EXPECT_EQ(0, Run(*calc, { "REFPROPSETUP(\"R32\",\"E\")", "X=TEMPERATURE(\"PH\",1,400)" }));
    EXPECT_EQ("R134A", calc->GetFluid());
    EXPECT_EQ("", calc->GetUnits());
    app.Close();
}

TEST_F(RefrigerantCalculator, TheSystemInformationNamesTheCalculatorsFluid)
{
    RefrigerantApp app(kRefrigerantLibraryOption);
    CCalc* calc = FrameCalculator(app);
    ASSERT_NE(nullptr, calc);
    std::string text;
    EXPECT_TRUE(app.FormatSystemInfo(15, 0, text));
    EXPECT_EQ("R134A", text);
    Run(*calc, { "REFPROPSETUP(\"R32\")" });
    text.clear();
    EXPECT_TRUE(app.FormatSystemInfo(15, 0, text));
    EXPECT_EQ("R32", text);
    app.Close();
}

} // namespace
