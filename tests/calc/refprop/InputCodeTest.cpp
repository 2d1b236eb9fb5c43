// The calculation by input code and the calculator's property functions over
// the stand-in library (M = 100 g/mol), in the default unit system unless a
// case names another.

#include "RefpropTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace refproptest;

namespace {

// The calls but the molar-mass look-ups of the conversions.
std::vector<std::string> RoutineCalls(const FakeRefpropControl& control)
{
    std::vector<std::string> names = control.Names();
    // Removing keeps the remaining names in the order they were called, which the cases rely on
    // when they read the first routine or compare the whole list.
    names.erase(std::remove(names.begin(), names.end(), "WMOLdll"), names.end());
    return names;
}

// Fixture with "R32" already selected. The requests of the cases name "R32" as well, and selecting
// the same name again makes no set-up call, so the record holds just the routines a calculation
// reaches. A case that names another fluid records SETUPdll too.
class InputCode : public FakeLibraryTest {
protected:
    void SetUp() override
    {
        FakeLibraryTest::SetUp();
        m_binding->SetFluid("R32");
        // Drops the set-up calls of the selection above, which would otherwise stand before the
        // first routine of a case.
        m_control->calls.clear();
    }
    std::vector<std::string> Routines() const { return RoutineCalls(*m_control); }
    // Builds the request in the order fluid, code, units, first value, second value. The values
    // belong to the letters of the code in their written order, so "PT" takes the pressure first.
    double Temperature(const std::string& code, double value1, double value2, const std::string& units = "")
    {
        return m_binding->CalcTemperature({ "R32", code, units, value1, value2 });
    }
};

// One row of the routing table: the request's code and values, then the library entry expected to
// receive them and the arguments it should have recorded.
struct RoutineCase {
    const char* code;
    double value1, value2;
    const char* entry;
    std::vector<double> inputs; // in the library's units, as the entry received them
    std::vector<int> ints;      // root flag, quality basis or phase
};

// Runs every row through CalcTemperature and looks at the recorded call instead of the result.
// With M = 100 g/mol, 25 °C arrives as 298.15 K, 1 MPa as 1000 kPa, 200 kg/m3 as 200 / 100 = 2
// mol/dm3, 300 kJ/kg as 300 * 100 = 30000 J/mol and 1.5 kJ/kg-K as 150 J/mol-K.
TEST_F(InputCode, EachCodeReachesItsRoutineWithItsInputsInLibraryUnits)
{
    // Two-letter codes stand in both orders with their values swapped, while the expected inputs
    // stay in the order of the routine's arguments. "TP" 25, 1 and "PT" 1, 25 must therefore both
    // record 298.15, 1000. SATDdll is expected to receive 1 for "DL" and for "DVAP" alike.
    const RoutineCase cases[] = {
        { "TP", 25, 1, "TPFLSHdll", { 298.15, 1000 }, {} },
        { "PT", 1, 25, "TPFLSHdll", { 298.15, 1000 }, {} },
        { "TD", 25, 200, "TDFLSHdll", { 298.15, 2 }, {} },
        { "DT", 200, 25, "TDFLSHdll", { 298.15, 2 }, {} },
        { "TH", 25, 300, "THFLSHdll", { 298.15, 30000 }, { 1 } },
        { "HT", 300, 25, "THFLSHdll", { 298.15, 30000 }, { 1 } },
        { "TS", 25, 1.5, "TSFLSHdll", { 298.15, 150 }, { 1 } },
        { "ST", 1.5, 25, "TSFLSHdll", { 298.15, 150 }, { 1 } },
        // Internal energies and qualities are taken as given.
        { "TE", 25, 5000, "TEFLSHdll", { 298.15, 5000 }, { 1 } },
        { "ET", 5000, 25, "TEFLSHdll", { 298.15, 5000 }, { 1 } },
        { "TQ", 25, 0.5, "TQFLSHdll", { 298.15, 0.5 }, { 1 } },
        { "QT", 0.5, 25, "TQFLSHdll", { 298.15, 0.5 }, { 1 } },
        { "PD", 1, 200, "PDFLSHdll", { 1000, 2 }, {} },
        { "DP", 200, 1, "PDFLSHdll", { 1000, 2 }, {} },
        { "PH", 1, 400, "PHFLSHdll", { 1000, 40000 }, {} },
        { "HP", 400, 1, "PHFLSHdll", { 1000, 40000 }, {} },
        { "PS", 1, 1.5, "PSFLSHdll", { 1000, 150 }, {} },
        { "SP", 1.5, 1, "PSFLSHdll", { 1000, 150 }, {} },
        { "PE", 1, 5000, "PEFLSHdll", { 1000, 5000 }, {} },
        { "EP", 5000, 1, "PEFLSHdll", { 1000, 5000 }, {} },
        { "PQ", 1, 0.5, "PQFLSHdll", { 1000, 0.5 }, { 1 } },
        { "QP", 0.5, 1, "PQFLSHdll", { 1000, 0.5 }, { 1 } },
        { "DH", 200, 400, "DHFLSHdll", { 2, 40000 }, {} },
        { "HD", 400, 200, "DHFLSHdll", { 2, 40000 }, {} },
        { "DS", 200, 1.5, "DSFLSHdll", { 2, 150 }, {} },
        { "SD", 1.5, 200, "DSFLSHdll", { 2, 150 }, {} },
        { "DE", 200, 5000, "DEFLSHdll", { 2, 5000 }, {} },
        { "ED", 5000, 200, "DEFLSHdll", { 2, 5000 }, {} },
        { "HS", 400, 1.5, "HSFLSHdll", { 40000, 150 }, {} },
        { "SH", 1.5, 400, "HSFLSHdll", { 40000, 150 }, {} },
        // A specific volume of 2 m3/kg is the density 1 / (2 M) mol/dm3.
        { "VT", 2, 25, "TDFLSHdll", { 298.15, 0.005 }, {} },
        { "TV", 25, 2, "TDFLSHdll", { 298.15, 0.005 }, {} },
        // The saturated phase: vapour unless the second letter is L.
        { "T", 25, 0, "SATTdll", { 298.15 }, { 2 } },
        { "TL", 25, 0, "SATTdll", { 298.15 }, { 1 } },
        { "TLIQ", 25, 0, "SATTdll", { 298.15 }, { 1 } },
        { "TVAP", 25, 0, "SATTdll", { 298.15 }, { 2 } },
        { "P", 1, 0, "SATPdll", { 1000 }, { 2 } },
        { "PLIQ", 1, 0, "SATPdll", { 1000 }, { 1 } },
        { "PVAP", 1, 0, "SATPdll", { 1000 }, { 2 } },
        { "DL", 200, 0, "SATDdll", { 2 }, { 1 } },
        { "DVAP", 200, 0, "SATDdll", { 2 }, { 1 } },
    };
    for (const RoutineCase& c : cases) {
        // Without this the first routine found below would be that of an earlier row.
        m_control->calls.clear();
        Temperature(c.code, c.value1, c.value2);
        const std::vector<std::string> routines = Routines();
        // Has to be fatal, as the next check reads the first element.
        ASSERT_FALSE(routines.empty()) << c.code;
        EXPECT_EQ(c.entry, routines[0]) << c.code;
        // Compared with a tolerance because the inputs went through unit conversions; the integers
        // below are flags and must match exactly.
        ExpectValues(c.inputs, LastCall(c.entry).doubles, c.code);
        EXPECT_EQ(c.ints, LastCall(c.entry).ints) << c.code;
        // The three saturation entries are told apart by their first three letters. They give the
        // saturated state but not its remaining properties, so a second call is expected for them,
        // while a flash does with one.
        const bool saturation = std::string(c.entry).compare(0, 3, "SAT") == 0;
        EXPECT_EQ(saturation ? 2u : 1u, routines.size()) << c.code << ": a saturated state adds THERMdll";
    }
}

// A code that leads to no routine, or a temperature at or below 0 K, has to end before the library
// is reached.
TEST_F(InputCode, CodesThatNameNoRoutineComputeNothingAndAnswerZero)
{
    struct Case {
        const char* code;
        double value1, value2;
    };
    // The rows cover an entropy alone, an unknown letter, an empty code, a code one letter too
    // long and the same property twice. They also cover values that alter the reading of a code,
    // and temperatures that convert to 0 K or less: -273.15 + 273.15 = 0 and -300 + 273.15 =
    // -26.85.
    const Case cases[] = {
        { "S", 1.5, 0 },
        { "SLIQ", 1.5, 0 },
        { "X", 1, 2 },
        { "", 1, 2 },
        { "TPX", 25, 1 },
        { "HH", 400, 400 },
        // A non-zero second value makes the V of VAP a volume, and "TDAP" names nothing.
        { "TVAP", 25, 3 },
        // A volume of 0 stays a V, and "VT" names nothing.
        { "VT", 0, 25 },
        // 0 K and below.
        { "TP", -273.15, 1 },
        { "T", -300, 0 },
    };
    // Gives the "TP" row a routine with a density to answer, so that its 0 has to come from the
    // refused temperature and not from an unscripted entry.
    Answer("TPFLSHdll", { 2 });
    for (const Case& c : cases) {
        m_control->calls.clear();
        // The failure value is 0 in the caller's unit. If a state temperature of 0 K went through
        // the conversion instead, the answer would be -273.15 °C.
        EXPECT_EQ(0, Temperature(c.code, c.value1, c.value2)) << c.code << ": not -273.15";
        // Molar-mass look-ups are left out of this list, so a conversion made before the code was
        // refused does not count as a routine.
        EXPECT_TRUE(Routines().empty()) << c.code;
    }
}

// Calls the routing step directly, without the unit conversion of the property functions. The
// values are already in library units, and 1000 and 40000 must arrive unchanged.
TEST_F(InputCode, TheRoutineChoiceTrimsAndUpperCasesTheCode)
{
    // Trailing blanks and small letters must both be dealt with before the routine is chosen,
    // since "ph  " has to lead where "PH" does.
    EXPECT_TRUE(m_binding->FlashByInputCode("ph  ", 1000, 40000));
    EXPECT_EQ(std::vector<std::string> { "PHFLSHdll" }, Routines());
    EXPECT_EQ((std::vector<double> { 1000, 40000 }), LastCall("PHFLSHdll").doubles);
    // False is how the routing reports that no routine fits: an entropy has no saturation entry,
    // whatever phase the second letter names.
    EXPECT_FALSE(m_binding->FlashByInputCode("sl", 100, 0));
}

// One scripted flash feeds all the rows, so each property function must pick its own value out of
// the same state and convert it. The values in the script are mostly different from one another,
// which makes a mix-up of two fields show.
TEST_F(InputCode, EachPropertyComesFromItsStateValueInTheUnitSystem)
{
    // t, D, Dl, Dv, q, e, s, cv, cp, w
    Answer("PHFLSHdll", { 300, 4, 10, 0.5, 0.3, 15000, 160, 90, 120, 150 });
    // The property functions share one signature, so a pointer to member lets a single loop call
    // them all. It is declared on the base class and applied to the derived test binding.
    struct Case {
        const char* name;
        double (CRefPropObj::*operation)(const RefpropRequest&);
        const char* units;
        double expected;
    };
    // 300 K is 300 - 273.15 = 26.85 °C, or 300 * 1.8 - 459.67 = 80.33 °F, and stays 300 in CGS. A
    // density of 4 mol/dm3 is 4 * 100 = 400 kg/m3, and the volume is 1 / 400 = 0.0025 m3/kg. Molar
    // energies and heat capacities are divided by 100, as in 15000 / 100 = 150. Pressure and
    // enthalpy are not in the script: they are the request's own 1 and 400.
    const Case cases[] = {
        { "temperature", &CRefPropObj::CalcTemperature, "", 26.85 },
        { "temperature E", &CRefPropObj::CalcTemperature, "E", 80.33 },
        { "temperature CGS", &CRefPropObj::CalcTemperature, "CGS", 300 },
        { "pressure", &CRefPropObj::CalcPressure, "", 1 },
        { "density", &CRefPropObj::CalcDensity, "", 400 },
        { "liquid density", &CRefPropObj::CalcLiquidDensity, "", 1000 },
        { "vapour density", &CRefPropObj::CalcVaporDensity, "", 50 },
        { "volume", &CRefPropObj::CalcVolume, "", 0.0025 },
        { "energy", &CRefPropObj::CalcEnergy, "", 150 },
        { "enthalpy", &CRefPropObj::CalcEnthalpy, "", 400 },
        { "entropy", &CRefPropObj::CalcEntropy, "", 1.6 },
        { "cv", &CRefPropObj::CalcIsochoricHeatCapacity, "", 0.9 },
        { "cp", &CRefPropObj::CalcIsobaricHeatCapacity, "", 1.2 },
        { "speed of sound", &CRefPropObj::CalcSpeedOfSound, "", 150 },
        { "quality", &CRefPropObj::CalcQuality, "", 0.3 },
        { "molar mass", &CRefPropObj::CalcMolarMass, "", 100 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, ((*m_binding).*c.operation)({ "R32", "PH", c.units, 1, 400 }), 1e-9) << c.name;
}

// The sign of the library's error code decides: a positive code discards the state and a negative
// one leaves it in use.
TEST_F(InputCode, FailuresAnswerZeroAndWarningsKeepTheValue)
{
    // The state is filled in although the code is positive, so the zeros below show that the
    // values were dropped and not that they were absent.
    Answer("PHFLSHdll", { 300, 4, 10, 0.5, 0.3 }, 5, "bad state");
    const RefpropRequest request { "R32", "PH", "", 1, 400 };
    EXPECT_EQ(0, m_binding->CalcQuality(request));
    EXPECT_EQ(0, m_binding->CalcTemperature(request));
    // The two requests above recorded flashes of their own, and the list below must hold the one
    // flash of the dielectric constant.
    m_control->calls.clear();
    EXPECT_EQ(0, m_binding->CalcDielectricConstant(request));
    EXPECT_EQ(std::vector<std::string> { "PHFLSHdll" }, RoutineCalls(*m_control)) << "no DIELECdll on a failed state";

    // Same request, now with a warning. The quality of 998 lies outside 0 to 1 and must come back
    // as it is, without being clipped.
    Answer("PHFLSHdll", { 300, 4, 10, 0.5, 998 }, -1, "extrapolated");
    EXPECT_EQ(998, m_binding->CalcQuality(request)) << "single-phase qualities pass through";
    EXPECT_NEAR(26.85, m_binding->CalcTemperature(request), 1e-12);

    m_control->calls.clear();
    Answer("SETUPdll", {}, 102, "no such file");
    // "NOFLUID" differs from the selected "R32", so this request has to set up the fluid first and
    // fails there. The critical point and the molar mass go through the same selection.
    EXPECT_EQ(0, m_binding->CalcTemperature({ "NOFLUID", "PH", "", 1, 400 }));
    EXPECT_EQ(0, m_binding->CalcMolarMass({ "NOFLUID", "", "", 0, 0 }));
    EXPECT_EQ(0, m_binding->CalcCriticalPoint({ "NOFLUID", "", "", 0, 0 }));
    // Each of the three requests tries the set-up anew, because a failed selection is not
    // remembered as the current fluid. None goes on to SETREFdll, a flash or CRITPdll.
    EXPECT_EQ((std::vector<std::string> { "SETUPdll", "SETUPdll", "SETUPdll" }), Routines());
}

// Follows a saturation request that starts from the density. The root code that comes back decides
// which phase the state is, and THERMdll then adds the properties at that phase's density.
TEST_F(InputCode, SaturationByDensityGivesTheQualityOfItsRootCode)
{
    // t, p, Dl, Dv and the root code
    m_control->answers["SATDdll"] = { { 280, 900, 12, 0.6 }, { 2 }, 0, "" };
    Answer("THERMdll", { 0, 0, 22000 });
    // 60 kg/m3 is 60 / 100 = 0.6 mol/dm3, which is also the vapour density scripted above.
    const RefpropRequest request { "R32", "D", "", 60, 0 };
    // Root code 2 marks the vapour side, hence a quality of 1.
    EXPECT_EQ(1, m_binding->CalcQuality(request));
    // The second routine must receive the temperature found by the first, 280 K, and the vapour
    // density 0.6, not the liquid's 12.
    EXPECT_EQ((std::vector<double> { 280, 0.6 }), LastCall("THERMdll").doubles);
    EXPECT_NEAR(6.85, m_binding->CalcTemperature(request), 1e-12);
    // 900 kPa is 0.9 MPa. THERMdll is scripted with a pressure of 0, which would show here if it
    // replaced the saturation value.
    EXPECT_DOUBLE_EQ(0.9, m_binding->CalcPressure(request)) << "the saturation routine's pressure";
    // 22000 J/mol / 100 g/mol = 220 kJ/kg.
    EXPECT_DOUBLE_EQ(220, m_binding->CalcEnthalpy(request));
}

// Viscosity and conductivity have no single value for a mixture of liquid and vapour, so a quality
// between 0 and 1 must answer 0.
TEST_F(InputCode, TransportPropertiesOutsideTheDomeOnly)
{
    // eta (uPa-s), tcx (W/m-K)
    Answer("TRNPRPdll", { 12, 0.08 });
    struct Case {
        std::vector<double> flash; // TPFLSHdll's D, Dl, Dv, q
        double viscosity, conductivity;
        bool called;
    };
    // The conductivity changes from W/m-K to mW/m-K: 0.08 * 1000 = 80. A quality of 0.5 still
    // reaches TRNPRPdll but answers 0, while a quality of exactly 0 counts as outside the dome.
    // With a density of 0 there is no state to pass on, and the routine is not called.
    const Case cases[] = {
        { { 2, 0, 0, 998 }, 12, 80, true },
        { { 2, 0, 0, 0.5 }, 0, 0, true },
        { { 2, 0, 0, 0 }, 12, 80, true },
        { { 0, 0, 0, 998 }, 0, 0, false },
    };
    for (const Case& c : cases) {
        Answer("TPFLSHdll", c.flash);
        // Without this, a TRNPRPdll call of an earlier row would hide that the last row makes
        // none.
        m_control->calls.clear();
        EXPECT_DOUBLE_EQ(c.viscosity, m_binding->CalcViscosity({ "R32", "TP", "", 25, 1 })) << c.flash[3];
        EXPECT_DOUBLE_EQ(c.conductivity, m_binding->CalcThermalConductivity({ "R32", "TP", "", 25, 1 }));
        EXPECT_EQ(c.called, m_control->Last("TRNPRPdll") != nullptr) << c.flash[3];
        // LastCall reports a test failure when the entry has no call, so it may be asked only in
        // the rows that expect one.
        if (c.called) {
            EXPECT_EQ((std::vector<double> { 298.15, c.flash[0] }), LastCall("TRNPRPdll").doubles);
        }
    }
    Answer("TPFLSHdll", { 2, 0, 0, 998 });
    Answer("TRNPRPdll", { 12, 0.08 }, 1, "no model");
    // A usable flash is not enough: a positive code from the transport routine itself also gives
    // 0, although 12 is scripted.
    EXPECT_EQ(0, m_binding->CalcViscosity({ "R32", "TP", "", 25, 1 }));
}

// Both properties start from the flash at 25 °C and 1 MPa and pass its temperature and density on
// to a routine of their own. Surface tension changes from N/m to mN/m, 0.008 * 1000 = 8; the
// dielectric constant is returned as it comes.
TEST_F(InputCode, SurfaceTensionAndDielectricConstant)
{
    Answer("TPFLSHdll", { 2 });
    Answer("SURFTdll", { 0.008 });
    Answer("DIELECdll", { 7.5 });
    EXPECT_DOUBLE_EQ(8, m_binding->CalcSurfaceTension({ "R32", "TP", "", 25, 1 })) << "mN/m";
    EXPECT_EQ((std::vector<double> { 298.15, 2 }), LastCall("SURFTdll").doubles);
    EXPECT_DOUBLE_EQ(7.5, m_binding->CalcDielectricConstant({ "R32", "TP", "", 25, 1 })) << "without unit";
    EXPECT_EQ((std::vector<double> { 298.15, 2 }), LastCall("DIELECdll").doubles);

    Answer("TPFLSHdll", { 0 });
    // Forgets the SURFTdll call made above, so that the null check below speaks for the zero
    // density alone.
    m_control->calls.clear();
    EXPECT_EQ(0, m_binding->CalcSurfaceTension({ "R32", "TP", "", 25, 1 }));
    EXPECT_EQ(nullptr, m_control->Last("SURFTdll")) << "a density of 0";
}

// The selector names the known quantity and the answer is the other one: a temperature gives the
// pressure on the line, a pressure gives the temperature. Both cases of the letter are accepted.
TEST_F(InputCode, MeltingAndSublimationLinesBySelector)
{
    // Input and answer are in the library's units, value and expected in the caller's.
    struct Case {
        std::function<double(const RefpropRequest&)> operation;
        const char* selector;
        double value;
        const char* entry;
        double input;
        double answer;
        double expected;
    };
    CRefPropObj& b = *m_binding;
    const auto melt = [&b](const RefpropRequest& r) { return b.CalcMelt(r); };
    const auto sublimation = [&b](const RefpropRequest& r) { return b.CalcSublimation(r); };
    // Melting at 0 °C asks for 273.15 K, and 500 kPa comes back as 0.5 MPa. Melting at 1 MPa asks
    // for 1000 kPa, and 250 K comes back as 250 - 273.15 = -23.15 °C.
    const Case cases[] = {
        { melt, "T", 0, "MELTTdll", 273.15, 500, 0.5 },
        { melt, "p", 1, "MELTPdll", 1000, 250, -23.15 },
        { sublimation, "t", -50, "SUBLTdll", 223.15, 20, 0.02 },
        { sublimation, "P", 0.5, "SUBLPdll", 500, 200, -73.15 },
    };
    for (const Case& c : cases) {
        Answer(c.entry, { c.answer });
        EXPECT_NEAR(c.expected, c.operation({ "R32", c.selector, "", c.value, 0 }), 1e-12) << c.entry;
        ExpectValues({ c.input }, LastCall(c.entry).doubles, c.entry);
    }
    // From here the record covers an unknown selector, a temperature of 0 K, a pressure of 0 and a
    // failing routine. The final check finds one call, so the first three must be refused before
    // the library is asked.
    m_control->calls.clear();
    EXPECT_EQ(0, b.CalcMelt({ "R32", "X", "", 1, 0 }));
    EXPECT_EQ(0, b.CalcMelt({ "R32", "T", "", -273.15, 0 }));
    EXPECT_EQ(0, b.CalcSublimation({ "R32", "P", "", 0, 0 }));
    Answer("MELTPdll", {}, 1, "below the triple point");
    EXPECT_EQ(0, b.CalcMelt({ "R32", "P", "", 1, 0 })) << "not the conversion of 0 K";
    EXPECT_EQ(std::vector<std::string> { "MELTPdll" }, Routines());
}

// Here the selector names the wanted quantity: "" the temperature, P the pressure and D the
// density, the letters in either case.
TEST_F(InputCode, FixedPointsAndLimitsBySelector)
{
    // Tc, Pc, Dc
    Answer("CRITPdll", { 350, 5000, 4 });
    // tmin, tmax, Dmax, pmax
    Answer("LIMITKdll", { 200, 400, 10, 60000 });
    // wm, ttrp
    Answer("INFOdll", { 100, 150 });
    // p, Dl, Dv
    Answer("SATTdll", { 2, 15, 0.01 });
    // The binding is passed in with the request, so the lambdas below need no capture.
    struct Case {
        std::function<double(CRefPropObj&, const RefpropRequest&)> operation;
        const char* selector;
        double expected;
    };
    const auto critical = [](CRefPropObj& b, const RefpropRequest& r) { return b.CalcCriticalPoint(r); };
    const auto triple = [](CRefPropObj& b, const RefpropRequest& r) { return b.CalcTriplePoint(r); };
    const auto eosMax = [](CRefPropObj& b, const RefpropRequest& r) { return b.CalcEosMax(r); };
    const auto eosMin = [](CRefPropObj& b, const RefpropRequest& r) { return b.CalcEosMin(r); };
    // The critical 350 K is 76.85 °C. The triple point takes 150 K from INFOdll and its pressure
    // and density from SATTdll: 2 kPa is 0.002 MPa and 15 mol/dm3 is 1500 kg/m3. The lower limits
    // of pressure and density are 0, for which LIMITKdll has no output.
    const Case cases[] = {
        { critical, "", 76.85 },
        { critical, "P", 5 },
        { critical, "d", 400 },
        { triple, "", -123.15 },
        { triple, "P", 0.002 },
        { triple, "D", 1500 },
        { eosMax, "", 126.85 },
        { eosMax, "P", 60 },
        { eosMax, "D", 1000 },
        { eosMin, "", -73.15 },
        { eosMin, "P", 0 },
        { eosMin, "D", 0 },
    };
    // The 25 and 1 in the request have no part in these answers; they are there to show that fixed
    // points do not depend on them.
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, c.operation(*m_binding, { "R32", c.selector, "", 25, 1 }), 1e-9) << c.selector;
    EXPECT_EQ(std::vector<int> { 1 }, LastCall("SATTdll").ints) << "the triple point's liquid";
    // The saturation call must be made at the triple-point temperature from INFOdll, not at the 25
    // of the request.
    EXPECT_EQ(150, LastCall("SATTdll").doubles[0]);

    m_binding->SetFluid("R32,0.5,R125,0.5");
    // Cleared after the selection, so that the set-up of the mixture is not in the list checked at
    // the end. The requests below repeat the same name and do not set it up again.
    m_control->calls.clear();
    Answer("LIMITXdll", { 210, 410, 11, 6000 });
    EXPECT_EQ(0, m_binding->CalcTriplePoint({ "R32,0.5,R125,0.5", "", "", 0, 0 }));
    EXPECT_EQ(nullptr, m_control->Last("INFOdll")) << "a mixture has no triple point";
    // The limits of a mixture come from LIMITXdll, 6000 kPa being 6 MPa. Taking them from the
    // LIMITKdll script above would give 60.
    EXPECT_DOUBLE_EQ(6, m_binding->CalcEosMax({ "R32,0.5,R125,0.5", "P", "", 0, 0 }));
    EXPECT_EQ(std::vector<std::string> { "LIMITXdll" }, Routines());
}

} // namespace
