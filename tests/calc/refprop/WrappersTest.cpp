#include "RefpropTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TestEnvironment.h"

using namespace refproptest;

namespace {

// The stand-in answers molar values of a fluid of M = 100 g/mol.
class Wrappers : public FakeLibraryTest {
protected:
    void SetUp() override
    {
        FakeLibraryTest::SetUp();
        m_binding->SetFluid("R32");
        // SetFluid may reach the library too, so the record is emptied to let a test's call list
        // begin with its own wrapper.
        m_control->calls.clear();
    }
};

TEST_F(Wrappers, SingleResultsConvertBothWays)
{
    struct Case {
        const char* entry;
        std::function<double(CRefPropObj&)> call;
        std::vector<double> inputs; // in the library's units
        std::vector<double> outputs;
        double expected;
    };
    // Outputs are listed in the entry point's own order, with zeros up to the one wanted. Enthalpy
    // is sixth for PDFLSHdll but seventh for PSFLSHdll, which also returns a density before it.
    // For the first row, 200 kJ/kg and 1.5 kJ/kg-K go in as 20000 and 150, and 300 K comes back as
    // 26.85 C.
    const Case cases[] = {
        { "HSFLSHdll", [](CRefPropObj& b) { return b.GetTemperatureHS(200, 1.5); }, { 20000, 150 }, { 300 },
            26.85 },
        { "PDFLSHdll", [](CRefPropObj& b) { return b.GetEnthalpyPD(1, 50); }, { 1000, 0.5 },
            { 0, 0, 0, 0, 0, 30000 }, 300 },
        { "TPFLSHdll", [](CRefPropObj& b) { return b.GetEnthalpyTP(25, 1); }, { 298.15, 1000 },
            { 0, 0, 0, 0, 0, 20000 }, 200 },
        { "PSFLSHdll", [](CRefPropObj& b) { return b.GetEnthalpyPSFlash(1, 1.2); }, { 1000, 120 },
            { 0, 0, 0, 0, 0, 0, 40000 }, 400 },
        { "TDFLSHdll", [](CRefPropObj& b) { return b.GetEnthalpyTD(0, 50); }, { 273.15, 0.5 },
            { 0, 0, 0, 0, 0, 25000 }, 250 },
        { "TDFLSHdll", [](CRefPropObj& b) { return b.GetEntropyTD(0, 50); }, { 273.15, 0.5 },
            { 0, 0, 0, 0, 0, 0, 110 }, 1.1 },
        { "PDFLSHdll", [](CRefPropObj& b) { return b.GetEntropyPD(2, 100); }, { 2000, 1 },
            { 0, 0, 0, 0, 0, 0, 120 }, 1.2 },
        { "TPFLSHdll", [](CRefPropObj& b) { return b.GetEntropyTP(-10, 0.5); }, { 263.15, 500 },
            { 0, 0, 0, 0, 0, 0, 130 }, 1.3 },
        { "THFLSHdll", [](CRefPropObj& b) { return b.GetEntropyTH(0, 200); }, { 273.15, 20000 },
            { 0, 0, 0, 0, 0, 0, 140 }, 1.4 },
    };
    for (const Case& c : cases) {
        m_control->calls.clear();
        Answer(c.entry, c.outputs);
        EXPECT_NEAR(c.expected, c.call(*m_binding), 1e-12) << c.entry;
        // The molar mass is fetched once per wrapper call, ahead of the flash, however many values
        // need it.
        EXPECT_EQ((std::vector<std::string> { "WMOLdll", c.entry }), CallNames()) << c.entry;
        ExpectValues(c.inputs, LastCall(c.entry).doubles, c.entry);
        // The single length is the size of the error text buffer.
        EXPECT_EQ(std::vector<int> { 255 }, LastCall(c.entry).lengths);
    }
    // THFLSHdll is the last row, so its call is still on record after the loop. It is asked for
    // root -1, whereas GetPropertiesTS below asks TSFLSHdll for root 1.
    EXPECT_EQ(std::vector<int> { -1 }, LastCall("THFLSHdll").ints);
}

TEST_F(Wrappers, PropertySetsConvertEveryResult)
{
    // D, Dl, Dv, q, e, h, s
    Answer("TPFLSHdll", { 2, 0, 0, 0, 0, 20000, 150 });
    double h = 0, s = 0, v = 0, d = 0;
    // The density 2 mol/dm^3 becomes 200 kg/m^3, and the volume is its reciprocal, 1 / 200 =
    // 0.005.
    m_binding->GetPropertiesTPAll(25, 1, h, s, v, d);
    EXPECT_DOUBLE_EQ(200, h);
    EXPECT_DOUBLE_EQ(1.5, s);
    EXPECT_DOUBLE_EQ(200, d);
    EXPECT_DOUBLE_EQ(0.005, v);
    EXPECT_DOUBLE_EQ(2, m_binding->ToMassBasis(200));

    // A density of 0 has no reciprocal; the volume must then be 0 and not infinity.
    Answer("TPFLSHdll", { 0, 0, 0, 0, 0, 20000, 150 });
    m_binding->GetPropertiesTP(25, 1, h, s, v);
    EXPECT_EQ(0, v);

    // t, D, Dl, Dv, q, e, s
    Answer("PHFLSHdll", { 300, 4, 0, 0, 0, 0, 160 });
    double t = 0;
    m_binding->GetPropertiesPHAll(1, 200, t, s, v, d);
    EXPECT_EQ((std::vector<double> { 1000, 20000 }), LastCall("PHFLSHdll").doubles);
    EXPECT_NEAR(26.85, t, 1e-12);
    EXPECT_DOUBLE_EQ(1.6, s);
    EXPECT_DOUBLE_EQ(400, d);
    EXPECT_DOUBLE_EQ(0.0025, v);

    // p, D, Dl, Dv, q, e, h
    Answer("TSFLSHdll", { 500, 3, 0, 0, 0, 0, 21000 });
    double p = 0;
    m_binding->GetPropertiesTS(0, 1, p, d, h);
    EXPECT_EQ(std::vector<int> { 1 }, LastCall("TSFLSHdll").ints);
    EXPECT_DOUBLE_EQ(0.5, p);
    EXPECT_DOUBLE_EQ(300, d);
    EXPECT_DOUBLE_EQ(210, h);

    // t, p, Dl, Dv, q, e, h
    Answer("DSFLSHdll", { 250, 700, 0, 0, 0, 0, 22000 });
    m_binding->GetPropertiesDS(100, 1, t, p, h);
    // The density comes first: 100 kg/m^3 is 100 / 100 = 1 mol/dm^3, and the entropy 1 becomes
    // 100.
    EXPECT_EQ((std::vector<double> { 1, 100 }), LastCall("DSFLSHdll").doubles);
    EXPECT_NEAR(-23.15, t, 1e-12);
    EXPECT_DOUBLE_EQ(0.7, p);
    EXPECT_DOUBLE_EQ(220, h);
}

TEST_F(Wrappers, ErrorsReachTheCallerAndTheStoredTextIsCleared)
{
    Answer("TPFLSHdll", {}, 5, "bad state");
    int ierr = 0;
    std::string herr;
    m_binding->GetEnthalpyTP(25, 1, &ierr, &herr);
    EXPECT_EQ(5, ierr);
    EXPECT_EQ("bad state", herr);
    // After the call the binding still holds the error number but no longer the text, so the text
    // has to be taken from the out parameter.
    EXPECT_EQ(5, m_binding->GetLastError());
    EXPECT_EQ("", m_binding->GetLastErrorText());
}

TEST_F(Wrappers, TheVaporRetryFollowsTheSaturationPressure)
{
    struct Case {
        int ierr;
        double saturation;
        std::vector<std::string> calls;
        int expectedError;
        std::string expectedText;
        double expectedDensity;
    };
    // The request is 1 MPa, or 1000 kPa. After error -16 the wrapper asks for the saturation
    // pressure: 1200 lies above the request, so the state is vapor and TPRHOdll supplies the
    // density 0.3, giving 30 kg/m^3 and a cleared error. At 800 the first answer and its error
    // stand. Without an error no saturation pressure is asked for, and the text still comes
    // through.
    const Case cases[] = {
        { -16, 1200, { "WMOLdll", "TPFLSHdll", "SATTdll", "TPRHOdll" }, 0, "", 30 },
        { -16, 800, { "WMOLdll", "TPFLSHdll", "SATTdll" }, -16, "near saturation", 200 },
        { 0, 1200, { "WMOLdll", "TPFLSHdll" }, 0, "near saturation", 200 },
    };
    for (const Case& c : cases) {
        m_control->calls.clear();
        Answer("TPFLSHdll", { 2, 10, 0.3 }, c.ierr, "near saturation");
        Answer("SATTdll", { c.saturation, 11, 0.4 });
        Answer("TPRHOdll", { 0.3 });
        double h, s, v, d, vl, vv, dl, dv;
        int ierr = 0;
        std::string herr;
        m_binding->GetPropertiesTPVapor(0, 1, h, s, v, d, vl, vv, dl, dv, &ierr, &herr);
        EXPECT_EQ(c.calls, CallNames()) << c.saturation;
        EXPECT_EQ(c.expectedError, ierr) << c.saturation;
        EXPECT_EQ(c.ierr == 0 ? "near saturation" : c.expectedText, herr) << c.saturation;
        EXPECT_DOUBLE_EQ(c.expectedDensity, d) << c.saturation;
        EXPECT_DOUBLE_EQ(1 / c.expectedDensity, v);
        // Four calls mean that the density was asked for again. It must be asked for as vapor,
        // phase 2, at the converted temperature and pressure.
        if (c.calls.size() == 4) {
            EXPECT_EQ((std::vector<double> { 273.15, 1000 }), LastCall("TPRHOdll").doubles);
            EXPECT_EQ((std::vector<int> { 2, 0 }), LastCall("TPRHOdll").ints);
            EXPECT_EQ(std::vector<int> { 2 }, LastCall("SATTdll").ints);
        }
    }
}

TEST_F(Wrappers, BothSaturatedPhasesVaporFirst)
{
    // p, Dl, Dv; then THERMdll's p, e, h, s
    Answer("SATTdll", { 500, 10, 0.5 });
    Answer("THERMdll", { 500, 0, 20000, 100 });
    SaturationPair pair;
    // THERMdll gives the same answer for both phases, so the recorded phase codes and densities
    // are what tell them apart: phase 2 with the vapor density 0.5 first, then phase 1 with the
    // liquid density 10.
    m_binding->GetSaturationBothAtT(0, pair);
    EXPECT_EQ((std::vector<std::string> { "SATTdll", "THERMdll", "WMOLdll", "SATTdll", "THERMdll", "WMOLdll" }),
        CallNames());
    EXPECT_EQ(2, m_control->calls[0].ints[0]);
    EXPECT_EQ(1, m_control->calls[3].ints[0]);
    EXPECT_EQ(0.5, m_control->calls[1].doubles[1]);
    EXPECT_EQ(10, m_control->calls[4].doubles[1]);
    EXPECT_DOUBLE_EQ(0.5, pair.pt);
    EXPECT_DOUBLE_EQ(1000, pair.dl);
    EXPECT_DOUBLE_EQ(50, pair.dv);
    EXPECT_DOUBLE_EQ(200, pair.hl);
    EXPECT_DOUBLE_EQ(1, pair.sv);
}

TEST_F(Wrappers, SaturationAtAnEntropyTakesTheFirstRootWithAPhase)
{
    FakeRefpropAnswer& answer = m_control->answers["SATSdll"];
    answer.outputs = { 250, 300, 1, 260, 700, 2, 270, 900, 3 };
    // The order is the root count, then a phase for each root. The first root has phase 0 and is
    // passed over, so the pressure is the second root's 700 kPa, or 0.7 MPa.
    answer.intOutputs = { 2, 0, 1, 1 };
    double p = -1;
    m_binding->GetSaturationAtS(1.2, p);
    EXPECT_DOUBLE_EQ(0.7, p);
    ExpectValues({ 120 }, LastCall("SATSdll").doubles, "SATSdll");

    // The pressures stay scripted while the count and phases drop to 0. With no usable root the
    // caller's p must keep its -1.
    answer.intOutputs = { 0, 0, 0, 0 };
    p = -1;
    m_binding->GetSaturationAtS(1.2, p);
    EXPECT_EQ(-1, p);
}

TEST_F(Wrappers, SaturationAtAnEnthalpyGivesItsRoots)
{
    FakeRefpropAnswer& answer = m_control->answers["SATHdll"];
    answer.outputs = { 250, 300, 1, 260, 700, 2 };
    // Two roots with phases 1 and 2. The second is read from the fourth to sixth doubles: 260 K,
    // 700 kPa and 2 mol/dm^3.
    answer.intOutputs = { 2, 1, 2 };
    std::array<SaturationRoot, 2> roots {};
    EXPECT_EQ(2, m_binding->GetSaturationAtHAny(200, roots));
    EXPECT_EQ(std::vector<double> { 20000 }, LastCall("SATHdll").doubles);
    EXPECT_EQ(std::vector<int> { 0 }, LastCall("SATHdll").ints);
    EXPECT_EQ(2, roots[1].phase);
    EXPECT_NEAR(-13.15, roots[1].t, 1e-12);
    EXPECT_DOUBLE_EQ(0.7, roots[1].p);
    EXPECT_DOUBLE_EQ(200, roots[1].d);
}

TEST_F(Wrappers, SaturationAtADensityUsesThatDensity)
{
    // t, p, Dl, Dv, and the root code 2
    FakeRefpropAnswer& answer = m_control->answers["SATDdll"];
    answer.outputs = { 280, 900, 12, 0.6 };
    answer.intOutputs = { 2 };
    Answer("THERMdll", { 900, 0, 22000, 120 });
    double t, p, h, s;
    m_binding->GetSaturationAtD(60, t, p, h, s);
    EXPECT_EQ(std::vector<double> { 0.6 }, LastCall("SATDdll").doubles);
    // The saturation call receives 60 / 100 = 0.6, and THERMdll then gets the temperature found,
    // 280 K, with that 0.6 and not the liquid density 12.
    EXPECT_EQ((std::vector<double> { 280, 0.6 }), LastCall("THERMdll").doubles);
    EXPECT_NEAR(6.85, t, 1e-12);
    EXPECT_DOUBLE_EQ(0.9, p);
    EXPECT_DOUBLE_EQ(220, h);
    EXPECT_DOUBLE_EQ(1.2, s);
}

TEST_F(Wrappers, LimitsAreAskedAtThreeHundredKelvin)
{
    // tmin, tmax, Dmax, pmax
    Answer("LIMITKdll", { 200, 400, 10, 5000 });
    Answer("LIMITXdll", { 210, 410, 11, 6000 });
    double tmin, tmax, pmax, dmax;
    // The library returns the largest density before the largest pressure, while the wrapper's
    // parameters have them the other way round. Mixing them up would show here: 5000 kPa is 5 MPa
    // and 10 mol/dm^3 is 1000 kg/m^3.
    m_binding->GetLimits(tmin, tmax, pmax, dmax);
    const FakeRefpropCall& pure = LastCall("LIMITKdll");
    EXPECT_EQ((std::vector<double> { 300, 0, 0 }), pure.doubles);
    EXPECT_EQ(std::vector<int> { 1 }, pure.ints);
    EXPECT_EQ(std::vector<std::string> { "EOS" }, pure.texts);
    EXPECT_EQ((std::vector<int> { 3, 255 }), pure.lengths);
    EXPECT_NEAR(-73.15, tmin, 1e-12);
    EXPECT_NEAR(126.85, tmax, 1e-12);
    EXPECT_DOUBLE_EQ(5, pmax);
    EXPECT_DOUBLE_EQ(1000, dmax);

    // A mixture goes to LIMITXdll in place of LIMITKdll, which takes a single component number.
    m_binding->SetFluid("R32,0.5,R125,0.5");
    m_binding->GetLimits(tmin, tmax, pmax, dmax);
    EXPECT_EQ((std::vector<double> { 300, 0, 0 }), LastCall("LIMITXdll").doubles);
    EXPECT_DOUBLE_EQ(6, pmax);
}

TEST_F(Wrappers, TheTriplePointOfAPureFluidOnly)
{
    // wm, ttrp, ...
    Answer("INFOdll", { 100, 200 });
    Answer("SATTdll", { 5, 15, 0.01 });
    double t = 0, p = 0, d = 0;
    // INFOdll's second value, 200 K, feeds SATTdll, whose liquid density 15 feeds THERMdll.
    // THERMdll has no script and answers 0, so the expected 0.005 MPa must come from SATTdll.
    m_binding->GetTriplePoint(t, p, d);
    EXPECT_EQ((std::vector<std::string> { "INFOdll", "SATTdll", "THERMdll", "WMOLdll" }), CallNames());
    EXPECT_EQ((std::vector<double> { 200, 15 }), LastCall("THERMdll").doubles);
    EXPECT_NEAR(-73.15, t, 1e-12);
    EXPECT_DOUBLE_EQ(0.005, p);
    EXPECT_DOUBLE_EQ(1500, d);

    m_binding->SetFluid("R32,0.5,R125,0.5");
    m_control->calls.clear();
    // The 7 is a marker: for a mixture the wrapper returns without a library call and leaves t
    // alone.
    t = 7;
    m_binding->GetTriplePoint(t, p, d);
    EXPECT_TRUE(CallNames().empty());
    EXPECT_EQ(7, t);
}

TEST_F(Wrappers, TheCriticalPointAndTheMeltingLineReportTheSecondError)
{
    Answer("CRITPdll", { 350, 5000, 8 }, -1, "estimated");
    double t, p, d;
    int ierr = 0;
    std::string herr;
    // Error -1 reaches the caller, yet the values are still converted and handed over.
    m_binding->GetCriticalPoint(t, p, d, &ierr, &herr);
    EXPECT_NEAR(76.85, t, 1e-12);
    EXPECT_DOUBLE_EQ(5, p);
    EXPECT_DOUBLE_EQ(800, d);
    EXPECT_EQ(-1, ierr);
    EXPECT_EQ("estimated", herr);

    Answer("MELTPdll", { 150 });
    EXPECT_NEAR(-123.15, m_binding->GetMeltingTemperatureAtP(10), 1e-12);
    EXPECT_EQ(std::vector<double> { 10000 }, LastCall("MELTPdll").doubles);
    m_control->calls.clear();
    // Zero pressure, and -273.15 C which is 0 K, are answered with 0 before the library is
    // reached.
    EXPECT_EQ(0, m_binding->GetMeltingTemperatureAtP(0));
    EXPECT_EQ(0, m_binding->GetMeltingPressureAtT(-273.15));
    EXPECT_TRUE(CallNames().empty());
}

TEST(WrappersOfAPartialLibrary, AnEmptySlotAnswersOneWithoutACall)
{
    SetPrefix(zmotest::TestFolder());
    CRefPropObj binding;
    ASSERT_TRUE(binding.BindLibrary(PartialFakeLibrary()));
    FakeRefpropControl& control = FakeControl(PartialFakeLibrary());
    // The control block belongs to the loaded library and outlives a single test, so earlier
    // scripts and calls are dropped first.
    control.Reset();
    binding.SetFluid("R32");
    control.calls.clear();

    double t = 5, p = 5, d = 5;
    int ierr = 0;
    std::string herr;
    binding.GetCriticalPoint(t, p, d, &ierr, &herr);
    EXPECT_EQ(1, ierr);
    EXPECT_EQ("CRITPdll is not in the library", herr);
    EXPECT_EQ(5, t);
    EXPECT_EQ(0, binding.GetMeltingPressureAtT(0, &ierr, &herr));
    EXPECT_EQ("MELTTdll is not in the library", herr);
    // The gap is noticed before the argument is converted, as not even WMOLdll was called.
    EXPECT_TRUE(control.calls.empty());

    // Error -16 would lead to a retry, which needs TPRHOdll. Its absence is found before SATTdll
    // is asked, and error 1 replaces the -16.
    control.answers["TPFLSHdll"].ierr = -16;
    double h, s, v, vl, vv, dl, dv;
    binding.GetPropertiesTPVapor(0, 1, h, s, v, d, vl, vv, dl, dv, &ierr, &herr);
    EXPECT_EQ(1, ierr);
    EXPECT_EQ("TPRHOdll is not in the library", herr);
    EXPECT_EQ((std::vector<std::string> { "WMOLdll", "TPFLSHdll" }), control.Names());

    control.calls.clear();
    EXPECT_EQ(0, binding.CalcMelt({ "R32", "T", "", 25, 0 }));
    EXPECT_EQ(0, binding.CalcCriticalPoint({ "R32", "", "", 0, 0 }));
    // CalcMelt converts its 25 first and only then meets the empty slot; CalcCriticalPoint adds no
    // call.
    EXPECT_EQ(std::vector<std::string> { "WMOLdll" }, control.Names()) << "the temperature's conversion";
    SetPrefix("");
}

} // namespace
