// The refrigerant calculator over the binding's stand-in library (M = 100
// g/mol): what each function hands the binding and what it gives back.

#include "calc/CRefPropCalc.h"

#include "CalcFixture.h"
#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefpropTestSupport.h"
#include "support/TestEnvironment.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using calc_fixture::CalcScan;
using namespace refproptest;

namespace {

class RefPropCalc : public FakeLibraryTest {
protected:
    void SetUp() override
    {
        FakeLibraryTest::SetUp();
        SetRefPropObj(m_binding.get());
    }
    void TearDown() override
    {
        SetRefPropObj(nullptr);
        FakeLibraryTest::TearDown();
    }
    // Compiles and evaluates the lines; the variable X.
    double Run(const std::vector<std::string>& lines)
    {
        EXPECT_EQ(0, m_scan.Compile(m_calc, lines)) << lines.back();
        EXPECT_EQ(0, m_scan.Evaluate(m_calc)) << lines.back();
        return m_calc.GetVariable("X");
    }
    std::vector<std::string> Routines() const
    {
        std::vector<std::string> names = CallNames();
        names.erase(std::remove(names.begin(), names.end(), "WMOLdll"), names.end());
        return names;
    }

    CalcScan m_scan;
    CRefPropCalc m_calc;
};

TEST_F(RefPropCalc, EveryFunctionReachesItsOperation)
{
    // t, D, Dl, Dv, q, e, s, cv, cp, w
    Answer("PHFLSHdll", { 300, 4, 10, 0.5, 998, 15000, 160, 90, 120, 150 });
    Answer("TRNPRPdll", { 12, 0.08 });
    Answer("SURFTdll", { 0.008 });
    Answer("DIELECdll", { 7.5 });
    Answer("MELTTdll", { 500 });
    Answer("SUBLPdll", { 200 });
    Answer("CRITPdll", { 350, 5000, 4 });
    Answer("INFOdll", { 100, 150 });
    Answer("SATTdll", { 2, 15, 0.01 });
    Answer("LIMITKdll", { 200, 400, 10, 60000 });
    struct Case {
        const char* call;
        double expected;
    };
    const Case cases[] = {
        { "TEMPERATURE(\"PH\",1,400)", 26.85 },
        { "PRESSURE(\"PH\",1,400)", 1 },
        { "DENSITY(\"PH\",1,400)", 400 },
        { "LIQUIDDENSITY(\"PH\",1,400)", 1000 },
        { "VAPORDENSITY(\"PH\",1,400)", 50 },
        { "VOLUME(\"PH\",1,400)", 0.0025 },
        { "ENERGY(\"PH\",1,400)", 150 },
        { "ENTHALPY(\"PH\",1,400)", 400 },
        { "ENTROPY(\"PH\",1,400)", 1.6 },
        { "ISOCHORICHEATCAPACITY(\"PH\",1,400)", 0.9 },
        { "CV(\"PH\",1,400)", 0.9 },
        { "ISOBARICHEATCAPACITY(\"PH\",1,400)", 1.2 },
        { "CP(\"PH\",1,400)", 1.2 },
        { "SPEEDOFSOUND(\"PH\",1,400)", 150 },
        { "SOUND(\"PH\",1,400)", 150 },
        { "QUALITY(\"PH\",1,400)", 998 },
        { "VISCOSITY(\"PH\",1,400)", 12 },
        { "THERMALCONDUCTIVITY(\"PH\",1,400)", 80 },
        { "SURFACETENSION(\"PH\",1,400)", 8 },
        { "DIELECTRICCONSTANT(\"PH\",1,400)", 7.5 },
        { "MELT(\"T\",0)", 0.5 },
        { "SUBLIMATION(\"P\",1)", -73.15 },
        { "CRITICALPOINT(\"D\")", 400 },
        { "CRITICALPOINT(\"\")", 76.85 },
        { "TRIPLEPOINT(\"P\",0,0)", 0.002 },
        { "MOLARMASS(\"\",0,0)", 100 },
        { "EOSMAX(\"P\",0,0)", 60 },
        { "EOSMIN(\"T\",0,0)", -73.15 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, Run({ std::string("X=") + c.call }), 1e-9) << c.call;
}

TEST_F(RefPropCalc, TemperatureFromPressureAndEnthalpyInTheDefaultUnits)
{
    Answer("PHFLSHdll", { 300 });
    EXPECT_NEAR(26.85, Run({ "X=TEMPERATURE(\"PH\",1,400)" }), 1e-9);
    EXPECT_EQ((std::vector<double> { 1000, 40000 }), LastCall("PHFLSHdll").doubles) << "kPa and J/mol";
    EXPECT_EQ("R134A", m_calc.GetFluid());
    EXPECT_EQ(FluidsFolder() + "R134A.fld", LastCall("SETUPdll").texts[0]);
}

TEST_F(RefPropCalc, TheSetupSelectsTheFluidAndTheUpperCasedUnitText)
{
    // D, Dl, Dv, q, e, h
    Answer("TPFLSHdll", { 0, 0, 0, 0, 0, 20000 });
    EXPECT_DOUBLE_EQ(200, Run({ "REFPROPSETUP(\"R410A\")", "X=ENTHALPY(\"TP\",25,1)" }));
    EXPECT_EQ(FluidsFolder() + "R410A.fld", LastCall("SETUPdll").texts[0]);
    EXPECT_EQ((std::vector<double> { 298.15, 1000 }), LastCall("TPFLSHdll").doubles);
    EXPECT_EQ("R410A", m_calc.GetFluid());
    EXPECT_EQ("", m_calc.GetUnits());

    EXPECT_DOUBLE_EQ(200, Run({ "REFPROPSETUP(\"R32\",\"cgs\")", "X=ENTHALPY(\"tp\",300,1)" })) << "J/g";
    EXPECT_EQ("CGS", m_calc.GetUnits());
    EXPECT_EQ((std::vector<double> { 300, 1000 }), LastCall("TPFLSHdll").doubles) << "K and MPa";
    Run({ "REFPROPSETUP(\"R32\",\"mks\")", "X=ENTHALPY(\"TP\",25,1000)" });
    EXPECT_EQ((std::vector<double> { 298.15, 1000 }), LastCall("TPFLSHdll").doubles) << "kPa";

    EXPECT_EQ(0, Run({ "REFPROPSETUP(\"R32\",5)", "X=0" }));
    EXPECT_EQ("", m_calc.GetUnits()) << "a second argument that is no literal";
}

TEST_F(RefPropCalc, AFirstArgumentThatIsNoLiteralOrAnUnknownCodeGivesZero)
{
    Answer("PHFLSHdll", { 300 });
    Run({ "REFPROPSETUP(\"R32\")" });
    m_control->calls.clear();
    for (const char* call : { "TEMPERATURE(1,1,400)", "TEMPERATURE(-2,1,400)", "TEMPERATURE(0.6+3,1,400)",
             "CRITICALPOINT(7)", "REFPROPSETUP(2)" }) {
        EXPECT_EQ(0, Run({ "Y=\"PH\"", std::string("X=") + call })) << call;
        EXPECT_TRUE(CallNames().empty()) << call;
    }
    EXPECT_EQ("R32", m_calc.GetFluid());
    EXPECT_EQ(0, Run({ "X=TEMPERATURE(\"ZZ\",1,400)" }));
    EXPECT_TRUE(Routines().empty());
    EXPECT_NEAR(26.85, Run({ "Y=\"A\"", "Z=\"PH\"", "X=TEMPERATURE(0.6,1,400)" }), 1e-9) << "0.6 names literal 1";
    EXPECT_EQ(0, Run({ "Y=\"A\"", "Z=\"PH\"", "X=TEMPERATURE(0.5,1,400)" })) << "0.5 names literal 0";
}

// A condition file cannot point the library outside its folders.
TEST_F(RefPropCalc, ASetupWithAPathSelectsNothing)
{
    Answer("TPFLSHdll", { 0, 0, 0, 0, 0, 20000 });
    for (const char* fluid : { "../R32", "sub/R32", "sub\\R32", "..\\R32" }) {
        m_control->calls.clear();
        const std::string setup = std::string("REFPROPSETUP(\"") + fluid + "\")";
        EXPECT_EQ(0, Run({ setup, "X=ENTHALPY(\"TP\",25,1)" })) << fluid;
        EXPECT_TRUE(Routines().empty()) << fluid;
    }
}

// The Mollier chart's computations and the calculator's never interleave;
// the calculator's own messages may take the lock again on its thread.
struct LockProbe : public win::CWnd {
    std::recursive_mutex* lock = nullptr;
    bool otherThreadTook = true;
    bool sameThreadTook = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CCalc::kSetChannelUnitMessage) {
            std::thread other([this] {
                otherThreadTook = lock->try_lock();
                if (otherThreadTook)
                    lock->unlock();
            });
            other.join();
            sameThreadTook = lock->try_lock();
            if (sameThreadTook)
                lock->unlock();
        }
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(RefPropCalc, AnEvaluationHoldsTheLibraryLock)
{
    win::CWinApp app("calc");
    LockProbe window;
    window.lock = &m_binding->RefpropLock;
    ASSERT_TRUE(window.Create("main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    app.m_pMainWnd = &window;
    ASSERT_EQ(0,
        m_calc.Compile(
            { "SETUNITSTR(1,\"kPa\")" }, calc_fixture::kMeasured, nullptr, &m_scan.store, window.GetSafeHwnd(), 0));
    ASSERT_EQ(0, m_scan.Evaluate(m_calc));
    EXPECT_FALSE(window.otherThreadTook) << "another thread waits for the evaluation";
    EXPECT_TRUE(window.sameThreadTook);
    bool tookAfter = false;
    std::thread after([&] {
        tookAfter = m_binding->RefpropLock.try_lock();
        if (tookAfter)
            m_binding->RefpropLock.unlock();
    });
    after.join();
    EXPECT_TRUE(tookAfter);
    app.m_pMainWnd = nullptr;
}

TEST(RefPropCalcWithoutLibrary, EveryFunctionGivesZeroAndTheSetupChangesNothing)
{
    CRefPropObj unloaded;
    SetRefPropObj(&unloaded);
    CalcScan scan;
    CRefPropCalc calc;
    ASSERT_EQ(0,
        scan.Compile(calc, { "REFPROPSETUP(\"R32\",\"E\")", "X=TEMPERATURE(\"PH\",1,400)", "Y=MOLARMASS(\"\",0,0)" }));
    EXPECT_EQ(0, scan.Evaluate(calc));
    EXPECT_EQ(0, calc.GetVariable("X"));
    EXPECT_EQ(0, calc.GetVariable("Y"));
    EXPECT_EQ("R134A", calc.GetFluid());
    EXPECT_EQ("", calc.GetUnits());
    SetRefPropObj(nullptr);
}

} // namespace
