#include "RefpropTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace refproptest;

namespace {

using UnitConversion = FakeLibraryTest;

TEST_F(UnitConversion, ValuesConvertByTheRuleTable)
{
    struct Case {
        double value;
        const char* kind;
        const char* from;
        const char* to;
        double expected;
        double tolerance;
    };
    // The last three rows hold the fallback: an unknown unit, an unknown kind or an empty target
    // hands the number back exactly, as the tolerance is 0. Zero densities must come back as 0
    // even where turning a density into a volume would divide by them.
    const Case cases[] = {
        { 300, "T", "K", "F", 80.33, 1e-9 },
        { 80.33, "T", "F", "K", 300, 1e-9 },
        { 25, "T", "C", "K", 298.15, 1e-12 },
        { 101.325, "P", "kPa", "psia", 14.6959, 1e-4 },
        { 1, "P", "MPa", "kPa", 1000, 1e-12 },
        { 20000, "H", "J/mol", "kJ/kg", 200, 1e-12 },
        { 200, "H", "kj/kg ", "J/MOL", 20000, 1e-9 },
        { 1, "H", "Btu/lb", "kJ/kg", 2.324444444444445, 1e-12 },
        { 1, "S", "Btu/lb-R", "kJ/kg-K", 4.184000000000001, 1e-12 },
        { 2, "D", "mol/dm^3", "kg/m^3", 200, 1e-12 },
        { 1, "D", "g/cm^3", "kg/m^3", 1000, 1e-9 },
        { 1, "D", "m^3/kg", "dm^3/mol", 100, 1e-9 },
        { 0, "D", "kg/m^3", "mol/dm^3", 0, 0 },
        { 0, "D", "lb/ft^3", "g/cm^3", 0, 0 },
        { 0, "D", "m^3/kg", "dm^3/mol", 0, 0 },
        { 0, "D", "dm^3/mol", "ft^3/lb", 0, 0 },
        { 1, "W", "ft/s", "cm/s", 30.479999999999997, 1e-12 },
        { 1, "U", "lb/ft-s", "uPa-s", 1488163.9435695542, 1e-6 },
        { 1, "K", "W/m-K", "mW/m-K", 1000, 1e-12 },
        { 1, "N", "lbf/ft", "dyn/cm", 14593.90293720637, 1e-8 },
        { 7, "P", "bar", "MPa", 7, 0 },
        { 7, "Q", "K", "C", 7, 0 },
        { 7, "T", "K", "", 7, 0 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, m_binding->ConvertValue(c.value, c.kind, c.from, c.to), c.tolerance)
            << c.value << " " << c.from << " to " << c.to;
}

TEST_F(UnitConversion, EveryConversionAsksForTheMolarMass)
{
    m_binding->ConvertValue(1, "H", "J/mol", "kJ/kg");
    m_binding->ConvertValue(1, "T", "K", "C");
    // A temperature needs no mass, yet the lookup is made for it too, hence the count of two.
    const std::vector<std::string> names = CallNames();
    EXPECT_EQ(2, std::count(names.begin(), names.end(), std::string("WMOLdll")));
}

TEST_F(UnitConversion, TheUnitTextChoosesTheSystem)
{
    struct Case {
        const char* units;
        const char* code;
        double value;
        double expected;
    };
    // With -D, 2 mol/dm^3 is 2 * 100 = 200 kg/m^3, or 0.2 g/cm^3 under CGS. The -T rows mark off
    // error numbers: the whole values -9999999 and -9999900 give 0, while -9999899 just outside
    // and the fractional -9999950.5 between them are converted like temperatures.
    const Case cases[] = {
        { "", "-P", 1000, 1 },
        { "SI", "-P", 1000, 1 },
        { "mks", "-P", 1000, 1000 },
        { "MKS", "-K", 1, 1 },
        { "metric", "-K", 1, 1000 },
        { "cgs", "-T", 300, 300 },
        { "Eng", "-T", 300, 80.33 },
        { "english", "-P", 101.325, 14.6959 },
        { "", "-D", 2, 200 },
        { "CGS", "-D", 2, 0.2 },
        { "", "-V", 2, 0.02 },
        { "", "-E", 5, 5 },
        { "", "-T", -9999999, 0 },
        { "", "-T", -9999900, 0 },
        { "", "-T", -9999899, -9999899 - 273.15 },
        { "", "-T", -9999950.5, -9999950.5 - 273.15 },
    };
    for (const Case& c : cases) {
        double value = c.value;
        EXPECT_NEAR(c.expected, m_binding->ConvertUnits(c.code, c.units, &value, nullptr), 1e-4)
            << c.units << " " << c.code << " " << c.value;
        // The result is the return value; the caller's variable stays as it was.
        EXPECT_EQ(c.value, value);
    }
}

TEST_F(UnitConversion, SystemsZeroAndFourGiveTheSameNumbers)
{
    for (const char* code : { "-T", "-P", "-D", "-V", "-H", "-S", "-W", "-U", "-K", "-N" }) {
        double zero = 2.5, four = 2.5;
        EXPECT_DOUBLE_EQ(m_binding->ConvertUnits(code, "", &zero, nullptr),
            m_binding->ConvertUnits(code, "MPa-based", &four, nullptr))
            << code;
    }
}

TEST_F(UnitConversion, InputsConvertInPlaceByTheCodesLetters)
{
    struct Case {
        const char* code;
        double first, second;
        double expectedFirst, expectedSecond;
    };
    // A capital letter picks the rule for the value in its position: in DS, 200 kg/m^3 becomes 200
    // / 100 = 2 and 1.5 becomes 150. Q and E pass through, a one-letter code leaves the second
    // value alone, and lower-case letters convert nothing.
    const Case cases[] = {
        { "TP", 25, 1, 298.15, 1000 },
        { "PH", 1, 200, 1000, 20000 },
        { "DS", 200, 1.5, 2, 150 },
        { "VQ", 0.01, 0.5, 1, 0.5 },
        { "EQ", 300, 0.5, 300, 0.5 },
        { "T", 0, 7, 273.15, 7 },
        { "tp", 25, 1, 25, 1 },
    };
    for (const Case& c : cases) {
        double first = c.first, second = c.second;
        EXPECT_EQ(0, m_binding->ConvertUnits(c.code, "", &first, &second));
        EXPECT_NEAR(c.expectedFirst, first, 1e-9) << c.code;
        EXPECT_NEAR(c.expectedSecond, second, 1e-9) << c.code;
    }
}

TEST_F(UnitConversion, AnErrorOfTheBindingConvertsNothing)
{
    m_binding->m_ierr = 1;
    double first = 25, second = 1;
    EXPECT_EQ(0, m_binding->ConvertUnits("TP", "", &first, &second));
    EXPECT_EQ(25, first);
    EXPECT_EQ(0, m_binding->ConvertUnits("-T", "", &first, nullptr));
    // A negative number does not stop the conversion. The calls above left first at 25, so the
    // answer is 25 - 273.15.
    m_binding->m_ierr = -1;
    EXPECT_NEAR(-248.15, m_binding->ConvertUnits("-T", "", &first, nullptr), 1e-12);
}

} // namespace
