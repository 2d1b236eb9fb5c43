#include "calc/CCalc.h"

#include "CalcFixture.h"
#include "acquisition/record/ScanValues.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

using calc_fixture::CalcFixture;

namespace {

struct ValueCase {
    const char* name;
    const char* expression;
    double value;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueTable : public ::testing::TestWithParam<ValueCase> { };

TEST_P(ValueTable, ComputesAsTheTextRulesDo)
{
    CalcFixture f;
    f.scan.SetChannelValue(0, -2.0);
    f.scan.SetChannelValue(1, 1.234);
    EXPECT_DOUBLE_EQ(f.Value(GetParam().expression), GetParam().value) << GetParam().expression;
}

// A ")" at the end sends the statement through the text rules, which must
// give the value the compiled form gives.
TEST_P(ValueTable, TheTextFormAgrees)
{
    CalcFixture f;
    f.scan.SetChannelValue(0, -2.0);
    f.scan.SetChannelValue(1, 1.234);
    const std::string expression = std::string(GetParam().expression) + ")";
    EXPECT_DOUBLE_EQ(f.Value(expression), GetParam().value) << expression;
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueTable,
    ::testing::Values(ValueCase { "ProductFirst", "2+3*4", 14 }, ValueCase { "PowersLeftToRight", "2^3^2", 64 },
        ValueCase { "DifferencesLeftToRight", "10-2-3", 5 }, ValueCase { "LeadingSignBelongsToTheOperand", "-2^2", 4 },
        ValueCase { "PowerBeforeDifference", "3-2^2", -1 }, ValueCase { "SignedRightOperand", "2*-3", -6 },
        ValueCase { "Groups", "(1+2)*(3+4)", 21 }, ValueCase { "NotEqualMovesAwayFromZero", "1.04!=0.96", 0 },
        ValueCase { "EqualTruncates", "0.96==1", 0 }, ValueCase { "EqualTruncatesBoth", "2.9==2.1", 1 },
        ValueCase { "SignedOperandOfAComparison", "1<-2+3", 0 }, ValueCase { "GreaterOrEqual", "3>=3", 1 },
        ValueCase { "LessOrEqual", "2<=1", 0 }, ValueCase { "And", "1<2 AND 2<3", 1 }, ValueCase { "Or", "0 OR 0", 0 },
        ValueCase { "DivisionByZero", "5/0", 0 }, ValueCase { "MissingVariable", "-Y", 0 },
        ValueCase { "WrittenDoubleMinus", "5--3^2", 14 }, ValueCase { "LeadingDoubleMinus", "--4", 4 },
        // A value never re-parses the text around it.
        ValueCase { "GroupValueStaysWhole", "1-(0-3)^2", -8 }, ValueCase { "ChannelValueStaysWhole", "3-@1^2", -1 },
        ValueCase { "ChannelProduct", "@1*@2", -2.46 },
        // Hexadecimal constants wherever they stand.
        ValueCase { "HexadecimalAlone", "0FFH", 255 }, ValueCase { "HexadecimalOperand", "10H+1", 17 },
        ValueCase { "HexadecimalWithALetterSecond", "1AH+1", 27 },
        // A letter or "_" second makes a variable of a token that starts with a digit.
        ValueCase { "DigitThenLetter", "3X", 0 }, ValueCase { "DigitThenLetterOperand", "3X+1", 1 },
        ValueCase { "DigitThenUnderscore", "2*3_A", 0 },
        // Non-finite results read as 0.
        ValueCase { "InfiniteCallResult", "LOG(0)+1", 1 }, ValueCase { "NanCallResult", "SQRT(-1)", 0 },
        ValueCase { "Overflow", "10^400", 0 }, ValueCase { "LargeExponents", "1E300/1E300", 1 },
        ValueCase { "LargeSignedExponent", "1E-300*1E+300", 1 },
        ValueCase { "OverValueInArithmetic", "OVER_VALUE+1", 1 },
        ValueCase { "TinyResult", "0.00000000000000000000000000000001*1", 0 },
        ValueCase { "EmptyArgument", "SIN()", 0 },
        // A stray ")" bounds an operand; an operator with nothing on its left ends the evaluation.
        ValueCase { "StrayCloseAtTheEnd", "1+2)", 3 }, ValueCase { "StrayCloseBeforeAProduct", "(1+2))*3", 3 },
        ValueCase { "StrayCloseBeforeASum", "2*(3+4))+1", 14 },
        ValueCase { "StrayCloseKeepsValuesWhole", "1-(0-3)^2)", -8 },
        ValueCase { "StrayCloseAfterACall", "ABS(-2)+1)", 3 }, ValueCase { "StrayCloseAlone", ")", 0 },
        // An operator at the end does nothing and ends the evaluation when its level comes first.
        ValueCase { "TrailingPlus", "1+", 1 }, ValueCase { "TrailingMinusAfterAProduct", "2*3-", 6 },
        ValueCase { "TrailingProductAfterASum", "2+3*", 2 }, ValueCase { "TrailingProductInAGroup", "(2*)+1", 2 },
        ValueCase { "SignAlone", "-", 0 },
        // A "," outside a call bounds an operand; the reading stops at it.
        ValueCase { "CommaBetweenNumbers", "1,2", 1 }, ValueCase { "CommaAfterASum", "2+3,4", 5 },
        ValueCase { "CommaBeforeASum", "1,2+3", 1 }, ValueCase { "CommaInAGroup", "(1,2)*3", 1 },
        ValueCase { "CommaAfterACall", "MAX(2,1,5),9", 5 }),
    calc_fixture::kCaseName);

TEST(CCalcRun, ChannelReferencesReadTheirDecimalsAndStatus)
{
    CalcFixture f;
    f.scan.SetChannelValue(0, 12.3);
    f.scan.SetChannelValue(1, 0.125);
    f.scan.SetChannelValue(2, HUGE_VAL);
    ASSERT_EQ(f.Compile({ "A=@1", "B=@2", "C=@3", "D=@9" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 123 / 10.0);
    EXPECT_EQ(f.calc.GetVariable("B"), 0.12) << "two decimals, as printf rounds";
    EXPECT_EQ(f.calc.GetVariable("C"), 32000);
    EXPECT_EQ(f.calc.GetVariable("D"), 0);
    f.scan.SetChannelValue(2, 1e30);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("C"), -32000);
}

// Each program reads @2 (a double with two decimals) once as the run starts,
// once written back into the working scan, and once with a call that keeps a
// full copy of the scan; all three give the reading "%.2f" would.
TEST(CCalcRun, ChannelReadingsRoundAsTheTextDoes)
{
    struct Case {
        double value;
        double reading;
    };
    const Case cases[] = { { 0.005, 0.01 }, { -0.005, -0.01 }, { 23.285, 23.29 }, { 2.675, 2.67 }, { 0.125, 0.12 },
        { 1.0049999, 1 }, { 10000000000000.0 + 1.0 / 1024, 10000000000000.0 }, { 1e20, 1e20 } };
    for (const Case& c : cases) {
        CalcFixture f;
        f.scan.SetChannelValue(1, c.value);
        ASSERT_EQ(f.Compile({ "A=@2", "_;1=A+0", "B=@2" }), 0);
        ASSERT_EQ(f.Evaluate(), 0);
        EXPECT_EQ(f.calc.GetVariable("A"), c.reading) << c.value;
        EXPECT_EQ(f.calc.GetVariable("B"), c.reading) << c.value;
        ASSERT_EQ(f.Compile({ "A=@2", "M=MAX(1,@2)" }), 0);
        ASSERT_EQ(f.Evaluate(), 0);
        EXPECT_EQ(f.calc.GetVariable("A"), c.reading) << c.value;
    }
    CalcFixture f;
    f.scan.SetChannelValue(1, -0.001);
    ASSERT_EQ(f.Compile({ "A=@2*1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_TRUE(std::signbit(f.calc.GetVariable("A"))) << "\"-0.00\" reads as negative zero";
}

TEST(CCalcRun, ReferencesFollowAChangedScanLayout)
{
    CalcFixture f;
    f.scan.SetChannelValue(1, 1.234);
    ASSERT_EQ(f.Compile({ "A=@2" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 1.23);
    f.scan.SetChannelDecimals(1, 1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 1.2) << "new decimals";

    ScanChannelList channels(2);
    channels[0] = { 5, 3, 0, 1, 0 };
    channels[1] = { 5, 3, 0, 0, 0 };
    CGetBuffer moved(channels);
    moved.SetChannelValue(0, 7.0);
    moved.SetChannelValue(1, 8.0);
    ASSERT_EQ(f.calc.Evaluate(&moved, 2, 0, 0, 0, FALSE), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 7) << "channel 2 now stands first";
}

// Channel 2 moves, within the same scan object and between evaluations of
// one compiled program, to a position of another type for each case; read
// at the start of the run, written back through "_;" and read again, with
// and without a call that keeps a full copy, among few references (read one
// by one) and among many (read kind by kind).
TEST(CCalcRun, AReferenceFollowsItsChannelThroughARebuiltLayout)
{
    struct Case {
        const char* name;
        int type;
        int decimals;
        int position;
        double value;
        double reading;
        // The reading after "_;<position>=1.26"; the program writes positions 0 to 2.
        double written;
    };
    const Case cases[] = { { "Double", kScanDouble, 2, 0, 1.234, 1.23, 1.26 },
        { "Int16", kScanInt16, 1, 1, 1.234, 1.2, 1.3 }, { "Int32", kScanInt32, 3, 0, -1.234, -1.234, 1.26 },
        { "HalfOfAFloat", kScanFloat, 1, 2, 2.25, 2.2, 1.3 }, { "UInt16", kScanUInt16, 0, 0, 7, 7, 1 },
        { "Int8", kScanInt8, 1, 1, -1.5, -1.5, 1.3 }, { "Int16WithStatus", kScanWithStatus + kScanInt16, 1, 0, 3.3, 3.3, 1.3 },
        { "Int64", kScanInt64, 2, 2, 1.234, 1.23, 1.26 }, { "Bit", kScanBit, 0, 1, 1, 1, 1 },
        { "PastTheStoresChannels", kScanDouble, 2, calc_fixture::kMeasured + calc_fixture::kComputed, 5, 0, 0 } };
    const char* const manyReferences = "P=@3+@4+@5+@6+@7+@8+@9+@10+@11";
    for (const char* call : { "", "M=MAX(1,2)" }) {
        for (const char* others : { "", manyReferences }) {
            CalcFixture f;
            ASSERT_EQ(f.Compile({ "A=@2", "_;0=1.26", "_;1=1.26", "_;2=1.26", "B=@2", call, others }), 0);
            for (const Case& c : cases) {
                ScanChannelList channels(static_cast<std::size_t>(std::max(c.position + 1, 3)));
                for (std::size_t i = 0; i < channels.size(); ++i)
                    channels[i] = { kScanDouble, 2, 0, static_cast<int>(i) + 2, 0 };
                channels[static_cast<std::size_t>(c.position)] = { c.type, c.decimals, 0, 1, 0 };
                f.scan.BuildLayout(channels);
                f.scan.SetChannelValue(c.position, c.value);
                ASSERT_EQ(f.Evaluate(), 0) << c.name;
                EXPECT_EQ(f.calc.GetVariable("A"), c.reading) << c.name << " " << call << " " << others;
                EXPECT_EQ(f.calc.GetVariable("B"), c.written) << c.name << " " << call << " " << others;
            }
        }
    }
}

// Every raw value of the 16-bit types: a special code reads as its range
// marker, any other value as its text, and either carries into arithmetic
// and into a computation channel.
TEST(CCalcRun, EverySixteenBitValueReadsAsItsStatusSays)
{
    for (const int type : { 0 + kScanInt16, 0 + kScanUInt16, kScanWithStatus + kScanInt16 }) {
        CalcFixture f;
        ASSERT_EQ(f.Compile({ "A=@1", "CH1=@1+1" }), 0);
        f.scan.BuildLayout({ { type, 1, 0, 0, 0 }, { kScanDouble, 2, 0, 1, 0 }, { kScanDouble, 2, 0, 2, 0 },
            { kScanDouble, 3, 0, 3, 0 } });
        int mismatches = 0;
        for (std::uint32_t raw = 0; raw <= 0xFFFF && mismatches < 5; ++raw) {
            f.scan.SetChannelRaw16(0, static_cast<WORD>(raw));
            const int status = f.scan.GetChannelStatus(0);
            const double expected = status == 1 || status == 3 ? 32000
                : status != 0                                  ? -32000
                                                               : std::strtod(
                                                                   FormatText("%.1f", f.scan.GetChannelValue(0)).c_str(),
                                                                   nullptr);
            ASSERT_EQ(f.Evaluate(), 0);
            const double a = f.calc.GetVariable("A");
            const double channel = f.scan.GetChannelValue(3);
            if (a != expected || channel != expected + 1) {
                ++mismatches;
                ADD_FAILURE() << "type " << type << " raw " << raw << ": " << a << ", CH1 " << channel;
            }
        }
    }
}

// A jump into the middle of a row of plain statements runs from where it lands.
TEST(CCalcRun, AJumpIntoARowOfPlainStatementsRunsFromThere)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "GOTO 3", "A=1", "B=2", "C=3" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 0);
    EXPECT_EQ(f.calc.GetVariable("B"), 2);
    EXPECT_EQ(f.calc.GetVariable("C"), 3);

    ASSERT_EQ(f.Compile({ "GOSUB 4", "EXIT", "A=1", "B=B+1", "C=C+1", "RETURN" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 0);
    EXPECT_EQ(f.calc.GetVariable("B"), 1);
    EXPECT_EQ(f.calc.GetVariable("C"), 1);
}

TEST(CCalcRun, IntegerStatusesReadAsRangeMarkers)
{
    struct Case {
        DWORD raw;
        double reading;
    };
    for (const Case c : { Case { 0x7FFF7FFF, 32000 }, Case { 0x80028002, 32000 }, Case { 0x80018001, -32000 },
             Case { 0x7F7F7F7F, -32000 }, Case { 291, 29.1 }, Case { 0x12341234, 30540242 },
             Case { 0x80017FFF, -214738534.5 }, Case { 0x7FFF7FFE, 214745087.8 } }) {
        for (const char* call : { "", "M=MAX(1,2)" }) {
            CalcFixture f;
            f.scan.SetChannelRaw32(0, c.raw);
            ASSERT_EQ(f.Compile({ "A=@1", call }), 0);
            ASSERT_EQ(f.Evaluate(), 0);
            EXPECT_EQ(f.calc.GetVariable("A"), c.reading) << c.raw << " " << call;
        }
    }
}

// Results of 1e-13 and up keep their value; below, they are what "%.30f"
// and reading back give.
TEST(CCalcRun, SmallResultsRoundAsTheTextDoes)
{
    const double values[] = { 1e-13, std::nextafter(1e-13, 0.0), std::nextafter(1e-13, 1.0), 9.87654321e-14,
        -3.3333333e-14, 1.5e-20, 4e-31, 6e-31, -6e-31, 1.2345678901234e-13 };
    for (double value : values) {
        CalcFixture f;
        f.calc.SetVariable("V", value);
        ASSERT_EQ(f.calc.CompileProgram({ "X=V*1", "Y=V+0" }), 2);
        ASSERT_EQ(f.Evaluate(), 0);
        char text[64];
        std::snprintf(text, sizeof text, "%.30f", value);
        const double expected = std::fabs(value) >= 1e-13 ? value : std::strtod(text, nullptr);
        EXPECT_EQ(f.calc.GetVariable("X"), expected) << value;
        EXPECT_EQ(f.calc.GetVariable("Y"), expected) << value;
    }
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "X=-0*1", "Y=0-0" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_TRUE(std::signbit(f.calc.GetVariable("X")));
    EXPECT_FALSE(std::signbit(f.calc.GetVariable("Y")));
}

TEST(CCalcRun, ConditionsAndBranches)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "IF -1 THEN A=1 ELSE A=2 ENDIF", "IF 0.5 THEN B=1 ELSE B=2 ENDIF", "IF 1 THEN",
                  "IF 0 THEN C=1 ENDIF", "D=1", "ENDIF" }),
        0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 2);
    EXPECT_EQ(f.calc.GetVariable("B"), 1);
    EXPECT_EQ(f.calc.GetVariable("C"), 0);
    EXPECT_EQ(f.calc.GetVariable("D"), 1);
}

TEST(CCalcRun, AFalseIfWithoutEndFailsAndKeepsTheCallersScan)
{
    CalcFixture f;
    f.scan.SetChannelValue(3, 7);
    ASSERT_EQ(f.Compile({ "CH1=5", "SETDO(0,5,1)", "IF 0 THEN", "X=1" }), 0);
    EXPECT_EQ(f.Evaluate(), 3);
    int line = -1;
    EXPECT_EQ(f.calc.GetErrorLine(&line), "IF 0 THEN");
    EXPECT_EQ(line, 2);
    EXPECT_EQ(f.scan.GetChannelValue(3), 7);
    std::vector<CALC_REQUEST> requests;
    EXPECT_TRUE(f.calc.TakeDoRequests(requests)) << "requests queued before the failure are still taken";
    EXPECT_EQ(requests.size(), 1u);
}

TEST(CCalcRun, JumpsAndSubroutines)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "N=N+1", "GOTO 1", "M=1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("N"), 1000) << "999 jumps, then the GOTO does nothing";
    EXPECT_EQ(f.calc.GetVariable("M"), 1);

    ASSERT_EQ(
        f.Compile({ "GOSUB S1", "A=A+1", "EXIT", "S1:", "GOSUB S2", "B=B+1", "RETURN", "S2:", "C=C+1", "RETURN" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("C"), 2) << "after the lost return point the run walks into S2 again";
    EXPECT_EQ(f.calc.GetVariable("B"), 1) << "the inner GOSUB overwrote the return point";
    EXPECT_EQ(f.calc.GetVariable("A"), 0) << "the outer RETURN found no pending GOSUB";

    ASSERT_EQ(f.Compile({ "K=K+1", "GOSUB 1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0) << "a subroutine calling itself ends";

    f.calc.SetCheckMode(TRUE);
    ASSERT_EQ(f.Compile({ "GOTO 3", "A=1", "B=1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 1) << "check mode takes no GOTO";
}

TEST(CCalcRun, ComputationChannelsAndTheOverRangeMarker)
{
    CalcFixture f;
    f.scan.SetChannelValue(4, 42);
    ASSERT_EQ(f.Compile({ "CH1=@1*2", "CH3=OVER_VALUE", "CH9=OVER_VALUE", "Y=OVER_VALUE", "Z=CH3", "CH3=CH3", "_;1=9",
                  "W=@2" }),
        0);
    f.scan.SetChannelValue(0, 1.5);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.scan.GetChannelValue(3), 3);
    EXPECT_EQ(f.scan.GetChannelValue(4), 42) << "an unassigned channel keeps its value";
    EXPECT_TRUE(std::isinf(f.scan.GetChannelValue(5)));
    EXPECT_EQ(f.calc.GetVariable("CH9"), 0);
    EXPECT_EQ(f.calc.GetVariable("Y"), 0);
    EXPECT_EQ(f.calc.GetVariable("Z"), 0);
    EXPECT_EQ(f.calc.GetVariable("W"), 9) << "a scan channel target changes later references";
    EXPECT_NE(f.scan.GetChannelValue(1), 9) << "but not the caller's scan";

    f.calc.GetVariable("CH2");
    f.scan.SetChannelValue(0, 2);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.scan.GetChannelValue(4), 0) << "a variable made by GetVariable is stored";
}

// Each computation channel's type, scaled and integer ones with their
// rounding and saturation, takes the very bytes SetChannelValue gives its
// value: on the layout the references were resolved against, and on a scan
// of another layout that StoreResults is handed.
TEST(CCalcRun, ResultsTakeTheBytesOfTheirChannelsTypes)
{
    struct Target {
        int dataType;
        int decimals;
        const char* expression;
    };
    const Target targets[] = {
        { kScanInt16, 1, "-12.35" },
        { kScanUInt16, 2, "655.36" },
        { kScanInt32, 3, "-1234.5675" },
        { kScanUInt32, 0, "-3" },
        { kScanFloat, 2, "0.1" },
        { kScanDouble, 3, "1/3" },
        { kScanInt8, 0, "-200" },
        { kScanInt64, 2, "12345678.125" },
        { kScanWithStatus + kScanInt16, 1, "3.25" },
        { kScanWithStatus + kScanDouble, 2, "OVER_VALUE" },
        { kScanBit, 0, "0.7" },
        { kScanBit, 0, "0.2" },
    };
    const int computed = static_cast<int>(std::size(targets));
    ScanChannelList channels(1 + static_cast<std::size_t>(computed));
    channels[0] = { kScanDouble, 2, 0, 0, 0 };
    std::vector<std::string> lines = { "A=@1" };
    for (int n = 1; n <= computed; ++n) {
        const Target& target = targets[n - 1];
        channels[static_cast<std::size_t>(n)] = { target.dataType, target.decimals, 0, n, 7 };
        lines.push_back(FormatText("CH%d=", n) + target.expression);
    }
    CCalc calc;
    ASSERT_EQ(calc.Compile(lines, 1, nullptr, nullptr, nullptr, 0), 0);

    const auto expectStored = [&](CGetBuffer& scan, const std::string& which) {
        CGetBuffer expected = scan;
        ASSERT_EQ(calc.Evaluate(&scan, 1, computed, 0, 0, FALSE), 0);
        for (int n = 1; n <= computed; ++n) {
            const int position = scan.GetChannelIndexByNumber(n);
            expected.SetChannelValue(position, calc.GetVariable(FormatText("CH%d", n)));
        }
        EXPECT_EQ(std::vector<BYTE>(scan.GetValueBytes(), scan.GetValueBytes() + scan.GetPackedSize()),
            std::vector<BYTE>(expected.GetValueBytes(), expected.GetValueBytes() + expected.GetPackedSize()))
            << which;
    };
    CGetBuffer scan(channels);
    // Bits the results do not own keep their state.
    scan.SetChannelRaw16(computed - 1, 0x5A5A);
    scan.SetChannelRaw16(computed, 0x5A5A);
    expectStored(scan, "the first run, resolving the layout");
    expectStored(scan, "a later run on the resolved layout");

    CGetBuffer other(channels);
    CGetBuffer resolved = other;
    ASSERT_EQ(calc.Evaluate(&resolved, 1, computed, 0, 0, FALSE), 0);
    std::reverse(channels.begin() + 1, channels.end());
    other.BuildLayout(channels);
    CGetBuffer expected = other;
    calc.StoreResults(&other);
    for (int n = 1; n <= computed; ++n)
        expected.SetChannelValue(n, calc.GetVariable(FormatText("CH%d", n)));
    EXPECT_EQ(std::vector<BYTE>(other.GetValueBytes(), other.GetValueBytes() + other.GetPackedSize()),
        std::vector<BYTE>(expected.GetValueBytes(), expected.GetValueBytes() + expected.GetPackedSize()))
        << "a scan of another layout takes each result at its own position";
}

// A statement's last operator, whatever its right operand, gives a
// computation channel the value it gives a variable.
TEST(CCalcRun, EveryLastOperatorAssignsAComputationChannelAsAVariable)
{
    const char* operators[] = { "^", "*", "/", "+", "-", "<", ">", "<=", ">=", "==", "!=", " AND ", " OR " };
    const char* rightOperands[] = { "1.5", "V", "@3", "(@3-1)" };
    CalcFixture f;
    f.scan.SetChannelValue(0, 2.5);
    f.scan.SetChannelValue(1, 1.25);
    f.scan.SetChannelValue(2, -0.75);
    for (const char* op : operators) {
        for (const char* right : rightOperands) {
            const std::string expression = std::string("(@2+1)") + op + right;
            ASSERT_EQ(f.Compile({ "V=@1", "CH1=" + expression, "X=" + expression }), 0) << expression;
            ASSERT_EQ(f.Evaluate(), 0) << expression;
            EXPECT_EQ(f.calc.GetVariable("CH1"), f.calc.GetVariable("X")) << expression;
            EXPECT_EQ(f.scan.GetChannelValue(3), f.calc.GetVariable("X")) << expression;
        }
    }
}

TEST(CCalcRun, VariablesPersistUntilTheNextCompile)
{
    CalcFixture f;
    f.calc.SetVariable("total", 10);
    ASSERT_EQ(f.Compile({ "TOTAL=TOTAL+1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("TOTAL"), 2);
    ASSERT_EQ(f.calc.CompileProgram({ "TOTAL=TOTAL*10" }), 1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("total"), 20);
}

TEST(CCalcRun, UnclosedGroupsAndCallsFailWhenTheyRun)
{
    for (const char* statement : { "B=(1+2", "B=ABS(1", "B=(1))+(2" }) {
        CalcFixture f;
        ASSERT_EQ(f.Compile({ "A=1", statement, "C=1" }), 0) << statement;
        EXPECT_EQ(f.Evaluate(), 2) << statement;
        EXPECT_EQ(f.calc.GetVariable("A"), 1) << statement;
        EXPECT_EQ(f.calc.GetVariable("C"), 0) << statement;
    }
}

TEST(CCalcRun, StatementsByTheTextRulesBranchAndAssign)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "IF 1+ THEN A=1 ELSE A=2 ENDIF", "IF (0)) THEN B=1 ELSE B=2 ENDIF", "CH1=@1*2)", "D=V,1",
                  "E=(V))" }),
        0);
    f.calc.SetVariable("V", 7);
    f.scan.SetChannelValue(0, 1.5);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 1);
    EXPECT_EQ(f.calc.GetVariable("B"), 2);
    EXPECT_EQ(f.scan.GetChannelValue(3), 3);
    EXPECT_EQ(f.calc.GetVariable("D"), 0) << "\"V,1\" names no variable";
    EXPECT_EQ(f.calc.GetVariable("E"), 7);
}

TEST(CCalcRun, ADigitBeforeALetterStartsAVariable)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "X=3X*2", "Y=-3X", "Z=0FFH+3X", "W=3X)" }), 0);
    f.calc.SetVariable("3x", 5);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("X"), 10);
    EXPECT_EQ(f.calc.GetVariable("Y"), -5);
    EXPECT_EQ(f.calc.GetVariable("Z"), 260);
    EXPECT_EQ(f.calc.GetVariable("W"), 0) << "\"3X)\" names no variable and reads as 0";
}

} // namespace
