#include "calc/CCalc.h"
#include "support/TestFiles.h"

#include "CalcFixture.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using calc_fixture::CalcFixture;
using calc_fixture::kStart;

namespace {

struct FunctionCase {
    const char* name;
    const char* call;
    double value;
};

void PrintTo(const FunctionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FunctionTable : public ::testing::TestWithParam<FunctionCase> {};

TEST_P(FunctionTable, Computes)
{
    CalcFixture f;
    EXPECT_NEAR(f.Value(GetParam().call), GetParam().value, 1e-12) << GetParam().call;
}

INSTANTIATE_TEST_SUITE_P(Cases, FunctionTable,
    ::testing::Values(FunctionCase { "IntRoundsAHalfUp", "INT(2.5)", 3 },
        FunctionCase { "IntRoundsANegativeHalfUp", "INT(-2.5)", -2 }, FunctionCase { "ModTruncates", "MOD(7.9,2)", 1 },
        FunctionCase { "ModByZero", "MOD(7,0)", 0 }, FunctionCase { "Modf", "MODF(2.75,0)", 0.75 },
        FunctionCase { "AveOfTheCounted", "AVE(3,1,2,3,100)", 2 },
        FunctionCase { "Ave4OfAll", "AVE4(1,2,3,100)", 26.5 }, FunctionCase { "MaxOfTheCounted", "MAX(2,5,9,1)", 9 },
        FunctionCase { "MinOfTheCounted", "MIN(3,5,9,1)", 1 }, FunctionCase { "MinOffset", "GETMINOFFSET(3,4,2,8)", 1 },
        FunctionCase { "MaxOffset", "GETMAXOFFSET(3,4,2,8)", 2 },
        FunctionCase { "MaxOfFewerThanCounted", "MAX(9,5,7)", 7 },
        FunctionCase { "AveOfFewerThanCounted", "AVE(9,4,6)", 5 }, FunctionCase { "Jn", "JN(1,2.0)", jn(1, 2.0) },
        FunctionCase { "Yn", "YN(1,2.0)", yn(1, 2.0) },
        FunctionCase { "AtanInDegrees", "ATANS(1,0)", std::atan(0.017453292519943295) / 0.017453292519943295 },
        FunctionCase { "DrikirituBelow", "DRIKIRITU(1,2)", -1 }, FunctionCase { "DrikirituAbove", "DRIKIRITU(3,2)", 1 },
        FunctionCase { "Bcd", "BCD(1,0,1,1)", 11 }, FunctionCase { "IfelseTrue", "IFELSE(0.6,5,6)", 5 },
        FunctionCase { "IfelseFalse", "IFELSE(0.5,5,6)", 6 }, FunctionCase { "Scale", "SCALE(5,0,10,100,200)", 150 },
        FunctionCase { "ScaleOfAnEmptySpan", "SCALE(5,1,1,100,200)", 0 },
        FunctionCase { "NestedCalls", "ABS(SQRT(16)-5)", 1 }, FunctionCase { "GetavlUncomputed", "GETAVL(1)", 0 },
        FunctionCase { "SetavlpointDoesNothing", "SETAVLPOINT(5)", 0 },
        FunctionCase { "GetTime", "GETTIME()", kStart }),
    calc_fixture::kCaseName);

TEST(CCalcFunctions, HistoryFunctionsUseTheLastRecordsThatCount)
{
    CalcFixture f;
    for (int i = 0; i < 10; ++i)
        f.Record(kStart + i, i, i == 7);
    f.scan.SetChannelValue(0, 10);
    f.scan.SetChannelValue(1, 10);
    ASSERT_EQ(f.Compile({ "A=AVERAGE(1,5)", "B=AVERAGE(2,5)", "C=AVERAGE(1,1)", "S=SD(1,5)", "R=RMS(1,5)",
                  "T=ADDITION(1,5)", "U=AVERAGE2(1,5)", "G=GETFRONTDATA(1,2)", "CH1=GETFRONTDATA(2,3)",
                  "H=GETFRONTDATA(2,3)" }),
        0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("A"), (6 + 7 + 8 + 9 + 10) / 5.0);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("B"), (6 + 8 + 9 + 10) / 4.0) << "record 7 has a bad status on @2";
    EXPECT_EQ(f.calc.GetVariable("C"), 10);
    EXPECT_NEAR(f.calc.GetVariable("S"), std::sqrt(10.0 / 4), 1e-12);
    EXPECT_NEAR(f.calc.GetVariable("R"), std::sqrt((36 + 49 + 64 + 81 + 100) / 5.0), 1e-12);
    EXPECT_EQ(f.calc.GetVariable("T"), 40);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("U"), 7.5);
    EXPECT_EQ(f.calc.GetVariable("G"), 8);
    EXPECT_TRUE(std::isinf(f.scan.GetChannelValue(3))) << "a bad record reaches the channel as the marker";
    EXPECT_EQ(f.calc.GetVariable("H"), 0);
}

TEST(CCalcFunctions, FilterClampsToTheTrimmedMean)
{
    CalcFixture f;
    int second = kStart;
    for (int v : { 10, 12, 11, 30 })
        f.Record(second++, v);
    f.scan.SetChannelValue(0, 50);
    ASSERT_EQ(f.Compile({ "F=FILTER1(1,5,2)" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("F"), (10 + 12 + 11 + 30 + 50 - 30 - 10) / 3.0 + 2);
}

TEST(CCalcFunctions, AddRestartsAtWholeMinutes)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "S=ADD(1,S,60)", "T=TADD(1,T,0)" }), 0);
    f.scan.SetChannelValue(0, 1);
    std::vector<double> sums;
    for (int second = 58; second <= 62; ++second) {
        f.scan.SetTime(kStart - kStart % 60 + second, 0);
        ASSERT_EQ(f.Evaluate(), 0);
        sums.push_back(f.calc.GetVariable("S"));
    }
    EXPECT_EQ(sums, (std::vector<double> { 1, 2, 1, 2, 3 }));
    EXPECT_EQ(f.calc.GetVariable("T"), 5);
}

TEST(CCalcFunctions, ScanFunctions)
{
    CalcFixture f;
    f.scan.SetChannelValue(0, 1);
    f.scan.SetChannelValue(1, 5);
    f.scan.SetChannelValue(2, 1e30);
    f.scan.SetTime(kStart, 250);
    ASSERT_EQ(f.Compile({ "A=CAVE(1,3)", "B=ADDALL(0,0)", "C=GETMAXCHANNEL(3,1,2,3)", "D=GETMINCHANNEL(2,1,2)",
                  "E=CAVE(1,9)", "M=GETMILLSECOND()" }),
        0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("A"), 3);
    EXPECT_EQ(f.calc.GetVariable("B"), 6);
    EXPECT_EQ(f.calc.GetVariable("C"), 2);
    EXPECT_EQ(f.calc.GetVariable("D"), 1);
    EXPECT_EQ(f.calc.GetVariable("E"), 0);
    EXPECT_EQ(f.calc.GetVariable("M"), 250);
}

TEST(CCalcFunctions, TestStoresTheTickCountInTheNamedVariable)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "TEST(T)", "X=U+TEST(U)" }), 0);
    f.calc.SetVariable("T", -1);
    f.calc.SetVariable("U", -1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_GE(f.calc.GetVariable("T"), 0);
    EXPECT_LT(f.calc.GetVariable("T"), 1000);
    EXPECT_EQ(f.calc.GetVariable("X"), f.calc.GetVariable("U")) << "the operators read U after the call";
}

TEST(CCalcFunctions, LookupTablesAfterTheCompile)
{
    CalcFixture f;
    const std::string path = zmotest::TestFolder() + "/table.csv";
    std::ofstream(path) << "key,0,1,2\r\n0,10,20,30\r\n10,40,50,60\r\n";
    const std::vector<std::string> lines { "A=FLOW(2.5,1)", "B=FLOW(45,1)", "C=FLOW(A,0)", "D=FLOW(1.5,1)" };
    EXPECT_NE(f.Compile(lines), 0) << "a table is no function before it is loaded";
    ASSERT_EQ(f.Compile({}), 0);
    f.calc.LoadTableFile(0, "FLOW", path);
    ASSERT_EQ(f.calc.ParseStatements(lines), 4);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("A"), 30 + 0.5 * 10 / 8) << "past the last column row 0 runs on to row 1's first value";
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("B"), 0) << "past the last row";
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("C"), 2.5) << "the inverse undoes the forward lookup";
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("D"), 25);

    f.calc.LoadTableFile(1, "ONE", zmotest::TestFolder() + "/missing.csv");
    ASSERT_EQ(f.calc.ParseStatements({ "Z=ONE(1,1)" }), 1);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("Z"), 0) << "a table with fewer than two rows answers 0";
}

TEST(CCalcFunctions, UserFunctionFromTheProgramFolder)
{
    ASSERT_TRUE(win::CopyFile(zmotest::BuildFile(USERFUNC_LIBRARY), zmotest::TestFolder() + "/libUserFunc.so", false));
    CalcFixture f;
    EXPECT_EQ(f.Value("USERFUNC(2,3,4)"), 3 * 100 + 4 + 2 * 1000);
    EXPECT_EQ(f.Value("USERFUNC(3,3)"), 3 * 100 + 3 * 1000) << "values not given read 0";
}

TEST(CCalcFunctions, UserFunctionWithoutTheLibraryFailsTheStatement)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "A=1", "B=USERFUNC(2,1,2)" }), 0);
    EXPECT_EQ(f.Evaluate(), 2);
    int line = -1;
    EXPECT_EQ(f.calc.GetErrorLine(&line), "UserFunc()関数が登録されていません");
    EXPECT_EQ(line, 1);
}

TEST(CCalcFunctions, PrintFormatsOnlyNumericConversions)
{
    const double values[] = { 1.5, 2 };
    EXPECT_EQ(CCalc::FormatPrintText("a=%g b=%5.2f c=%e%%", values, 2), "a=1.5 b= 2.00 c=0.000000e+00%");
    EXPECT_EQ(CCalc::FormatPrintText("%s %n %x %g", values, 2), "%s %n %x 1.5");
}

} // namespace
