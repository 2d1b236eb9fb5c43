/*
 * Checks how program lines are compiled into the short statements that the calculator runs.
 * Compiling splits lines at colons, joins continued ones, separates the target from the expression
 * and rewrites operators, names and function calls. The tests read the results as parallel lists
 * of targets, statements and source lines, and evaluate the program where only running it shows
 * the effect.
 */
#include "calc/CCalc.h"

#include "CalcFixture.h"

#include <gtest/gtest.h>

using calc_fixture::CalcFixture;

namespace {

// The statements of a compiled program, call markers shown as "#<row>".
std::vector<std::string> Statements(const CCalc& calc)
{
    std::vector<std::string> shown;
    // Works on a copy of each text, because the marker is replaced in place.
    for (std::string text : calc.GetStatements()) {
        for (char& c : text)
            c = c == CCalc::kCallMark ? '#' : c;
        shown.push_back(text);
    }
    return shown;
}

struct CompileCase {
    const char* name;
    // Source lines as typed, followed by the statements expected from them. Targets are kept in a
    // separate list, so Y=1 appears here only as 1.
    std::vector<std::string> lines;
    std::vector<std::string> statements;
};

// GoogleTest finds this by the argument type and prints the case name in place of the raw bytes.
void PrintTo(const CompileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CompileTable : public ::testing::TestWithParam<CompileCase> {};

TEST_P(CompileTable, NormalisesStatements)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile(GetParam().lines), 0);
    EXPECT_EQ(Statements(f.calc), GetParam().statements);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompileTable,
    ::testing::Values(
        CompileCase { "IfOnOneLine", { "IF X THEN Y=1 ELSE Y=2 ENDIF" }, { "IF$X", "1", "ELSE", "2", "ENDIF" } },
        CompileCase { "ThenEndingTheLine", { "if a>1 then" }, { "IF$A>1", "THEN" } },
        CompileCase { "Comparisons", { "A<=B", "A<>B", "A!=B", "A>=B", "A==B", "IF A=B" },
            { "A!B", "A?B", "A?B", "A%B", "A\\B", "IF$A\\B" } },
        CompileCase { "ExponentForms", { "X=1.5E-3", "Y=X1E5", "Z=-2E2" }, { "0.0015", "X1E5", "-200" } },
        CompileCase { "WordsAndComments", { "A = 1 AND B OR C  # note", "' comment", "# comment" }, { "1&B~C" } },
        CompileCase { "Continuation", { "A=1+\\", "", "2" }, { "1+2" } },
        CompileCase { "Define", { "DEFINE K 5", "A=K+KK+(K)", "B=K" }, { "5+KK+(5)", "5" } },
        CompileCase { "StringLiterals", { "A=\"x\"+\"y\"+\"x\"" }, { "0+1+0" } },
        CompileCase { "LabelsAndJumps", { "L1:", "GOTO L1", "GOSUB 2", "GOTO NOWHERE" },
            { "L1\b", "GOTO$0", "GOSUB$1", "GOTO$-1" } }),
    calc_fixture::kCaseName);

TEST(CCalcCompile, TargetsAndSourceLines)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "A=1:B=2", "", "1=A", "CH1=@2" }), 0);
    EXPECT_EQ(f.calc.GetTargets(), (std::vector<std::string> { "A", "B", "\x01", "CH1" }));
    EXPECT_EQ(f.calc.GetStatementLines(), (std::vector<int> { 0, 0, 2, 3 }));
}

TEST(CCalcCompile, FunctionsAreRenamedLongestFirst)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "A=CAVE(1,3)+AVE(2,1,2)", "B=dtout(c05,1)" }), 0);
    const auto& table = f.calc.GetWorkingTable();
    int caveRow = -1;
    int aveRow = -1;
    int dtoutRow = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Keeps the row once found. A missing id leaves -1, and the statement text compared below
        // could not match.
        caveRow = table[i].id == 97 ? static_cast<int>(i) : caveRow;
        aveRow = table[i].id == 31 ? static_cast<int>(i) : aveRow;
        dtoutRow = table[i].id == 73 ? static_cast<int>(i) : dtoutRow;
    }
    EXPECT_EQ(table.size(), 78u);
    // The longer name has to come first, or the AVE inside CAVE would be replaced on its own.
    EXPECT_LT(caveRow, aveRow);
    EXPECT_EQ(Statements(f.calc)[0], "#" + std::to_string(caveRow) + "(1,3)+#" + std::to_string(aveRow) + "(2,1,2)");
    EXPECT_EQ(Statements(f.calc)[1], "#" + std::to_string(dtoutRow) + "(5,1)");
}

TEST(CCalcCompile, JapaneseIdentifiersGetHiddenNamesLongestFirst)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "温度=1", "温度差=温度+2", "ｶｳﾝﾄ=3" }), 0);
    const auto& hidden = f.calc.GetHiddenNames();
    ASSERT_EQ(hidden.size(), 3u);
    EXPECT_EQ(hidden[0].second, "_ZMO0000");
    EXPECT_EQ(hidden[1].second, "_ZMO0001");
    EXPECT_EQ(f.calc.GetTargets()[1], "_ZMO0001");
    // 温度 is also the beginning of 温度差. Replacing the longer name first keeps the two apart, so the
    // second line evaluates to 1 + 2 = 3.
    EXPECT_EQ(f.calc.GetStatements()[1], "_ZMO0000+2");
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("温度差"), 3);
    EXPECT_EQ(f.calc.GetVariable("ｶｳﾝﾄ"), 3);
}

TEST(CCalcCompile, FailuresReportTheirLine)
{
    CalcFixture f;
    // The result counts lines from 1, while GetErrorLine counts from 0, so the same line is 2 here
    // and 1 there.
    EXPECT_EQ(f.Compile({ "A=1", "B=\"open" }), 2) << "an unclosed quote reports its source line";
    int line = -1;
    EXPECT_EQ(f.calc.GetErrorLine(&line), "B=\"open");
    EXPECT_EQ(line, 1);

    // Here the result counts statements: A=1 and B=2 come before C=FOO(1), which makes it the
    // third.
    EXPECT_EQ(f.Compile({ "A=1", "B=2:C=FOO(1)", "D=BAR(2)" }), 3) << "the first failing statement";
    EXPECT_EQ(f.calc.GetErrorLine(&line), "B=2:C=FOO(1)");
    EXPECT_EQ(line, 1);
    EXPECT_EQ(f.calc.GetStatements()[2], "FOO");
    EXPECT_EQ(f.calc.GetStatements()[3], "BAR") << "later statements still parse";
    EXPECT_EQ(f.calc.GetStatementCount(), -1);
    EXPECT_EQ(f.Evaluate(), 0) << "a failed compile runs no statement";
}

TEST(CCalcCompile, DroppedStatementsShiftJumpsAndLabelsNeedTheirOwnLine)
{
    CalcFixture f;
    // The empty A= is dropped after the jump has been fixed at index 2. In the remaining list
    // GOTO, B=1, C=1 that index is C=1.
    ASSERT_EQ(f.Compile({ "GOTO 3", "A=", "B=1", "C=1" }), 0);
    ASSERT_EQ(f.Evaluate(), 0);
    EXPECT_EQ(f.calc.GetVariable("B"), 0) << "statement 3 counted before dropping is C=1";
    EXPECT_EQ(f.calc.GetVariable("C"), 1);

    // The colon splits this line in two, so L1 becomes an ordinary statement and the GOTO is the
    // third one.
    ASSERT_EQ(f.Compile({ "L1: A=1", "GOTO L1" }), 0);
    EXPECT_EQ(f.Evaluate(), 3) << "L1 is no label, the jump fails";
}

TEST(CCalcCompile, EmptyProgramAndPredefinedValues)
{
    CalcFixture f;
    EXPECT_EQ(f.Compile({}), 0);
    EXPECT_EQ(f.calc.GetStatementCount(), 0);
    EXPECT_DOUBLE_EQ(f.calc.GetVariable("PI"), 3.14159265358979311600);
    EXPECT_EQ(f.calc.GetVariable("OVER_RANGE"), 32000);
    EXPECT_EQ(f.calc.GetVariable("UNDER_RANGE"), -32000);
    // I01 to I60 are checked at both ends: the value is 700 plus the number, and the case of the
    // letter does not matter.
    EXPECT_EQ(f.calc.GetVariable("I01"), 701);
    EXPECT_EQ(f.calc.GetVariable("i60"), 760);
}

TEST(CCalcCompile, LongStatementsAreCut)
{
    CalcFixture f;
    ASSERT_EQ(f.Compile({ "A=" + std::string(5000, '1') }), 0);
    // The text is cut without an error; together with the removed A= it comes to 4095 characters.
    EXPECT_EQ(f.calc.GetStatements()[0].size(), 4093u);
}

} // namespace
