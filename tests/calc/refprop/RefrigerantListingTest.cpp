/*
 * Checks how the refrigerant list is built from the fluid and mixture folders, how the chart
 * ranges of its entries are overridden by a defaults text, and how the binding looks up a fluid
 * file by name. The folders are laid out in the test folder, which the fixture sets as the library
 * folder. The defaults are tested both through a file in that folder and by handing text straight
 * to ApplyRefpropDefaults, which changes the entries of an existing list in place.
 */
#include "RefpropTestSupport.h"

#include "calc/refprop/RefrigerantListing.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

using namespace refproptest;

namespace {

std::vector<std::string> Names(const RefrigerantList& list)
{
    std::vector<std::string> names;
    for (const RefrigerantEntry& entry : list)
        names.push_back(entry.name + "=" + entry.fileName);
    return names;
}

// Ranges that rise by one from the first value, matching the numbers DefaultsLine writes:
// Counting(20) holds 20 to 32.
ChartRanges Counting(double first)
{
    ChartRanges ranges {};
    for (std::size_t index = 0; index < ranges.size(); ++index)
        ranges[index] = first + index;
    return ranges;
}

// A defaults line: the fluid, the set, then 13 numbers counting from first.
std::string DefaultsLine(const std::string& fluid, const std::string& set, double first, int fields = 15)
{
    std::string line = fluid + "," + set;
    // The field count includes fluid and set, so 15 fields carry 13 numbers; 14 or 16 make a line
    // one number too short or too long.
    for (int index = 0; index < fields - 2; ++index)
        line += "," + std::to_string(first + index);
    return line + "\r\n";
}

class RefrigerantListing : public testing::Test {
protected:
    void SetUp() override { SetPrefix(zmotest::TestFolder()); }
    void TearDown() override { SetPrefix(""); }
};

// Extensions match in any case, and the spelling of the names is kept. The folder named X.FLD,
// hmx.bnc and notes.txt must not appear, which leaves three entries.
TEST_F(RefrigerantListing, FluidsByBaseNameThenMixturesWithTheirExtension)
{
    PlaceFile("fluids/r32.FLD");
    PlaceFile("fluids/R134A.fld");
    PlaceFile("fluids/hmx.bnc");
    ASSERT_TRUE(win::CreateFolders(zmotest::TestFolder() + "/fluids/X.FLD"));
    PlaceFile("mixtures/R404A.MIX");
    PlaceFile("mixtures/notes.txt");
    // No library is bound to it: the listing reads folders and does not need one.
    CRefPropObj unloaded;
    RefrigerantList list;

    EXPECT_EQ(3, ListRefrigerants(list));

    EXPECT_EQ((std::vector<std::string> { "R134A=R134A", "r32=r32", "R404A.MIX=R404A.MIX" }), Names(list));
    const RefrigerantEntry defaults = InitChartRanges();
    EXPECT_EQ(defaults.ph, list[0].ph);
    EXPECT_EQ(defaults.ts, list[2].ts);
}

TEST_F(RefrigerantListing, MissingFoldersGiveNoEntriesAndTheCo2ListHoldsOne)
{
    CRefPropObj unloaded;
    RefrigerantList list;
    EXPECT_EQ(0, ListRefrigerants(list));
    EXPECT_EQ(1, ListCo2Refrigerant(list));
    EXPECT_EQ((std::vector<std::string> { "CO2=CO2" }), Names(list));
}

// The two lines for CO2 fill different range sets of the same entry, TS with 1 to 13 and PH with
// 20 to 32. The heading line starts with # and is passed over.
TEST_F(RefrigerantListing, ChartDefaultsComeFromTheProgramFoldersFile)
{
    CRefPropObj unloaded;
    WriteFileBytes(zmotest::TestFolder() + "/refpropdefault.txt",
        "# fluid,set,ranges\r\n" + DefaultsLine("CO2", "TS", 1) + DefaultsLine("CO2", "PH", 20));
    RefrigerantList list;
    ListCo2Refrigerant(list);
    EXPECT_EQ(Counting(1), list[0].ts);
    EXPECT_EQ(Counting(20), list[0].ph);
}

TEST(RefpropDefaults, LinesMatchByNameAndSetAsWritten)
{
    struct Case {
        std::string text;
        bool ph;
        bool ts;
    };
    // The name may carry a folder and an extension, but its case and a leading blank count. A set
    // written "ts" is taken as PH, as the seventh row shows. Lines with 14 or 16 fields and lines
    // starting with # change nothing.
    const Case cases[] = {
        { DefaultsLine("R134A", "PH", 1), true, false },
        { DefaultsLine("R134A.FLD", "TS", 1), false, true },
        { DefaultsLine("fluids\\R134A.FLD", "PH", 1), true, false },
        { DefaultsLine("fluids/R134A.FLD", "TS", 1), false, true },
        { DefaultsLine("r134a", "PH", 1), false, false },
        { DefaultsLine(" R134A", "PH", 1), false, false },
        { DefaultsLine("R134A", "ts", 1), true, false },
        { DefaultsLine("R134A", "PH", 1, 14), false, false },
        { DefaultsLine("R134A", "PH", 1, 16), false, false },
        { "#" + DefaultsLine("R134A", "PH", 1), false, false },
        { DefaultsLine("R32", "PH", 1), false, false },
        { "", false, false },
    };
    const RefrigerantEntry defaults = InitChartRanges();
    for (const Case& c : cases) {
        // A fresh entry for each row, so that ranges set by an earlier row cannot pass for this
        // one's.
        RefrigerantList list(1, InitChartRanges());
        list[0].name = list[0].fileName = "R134A";
        ApplyRefpropDefaults(c.text, list);
        // Both sets are checked in every row, which also shows that a matching line leaves the
        // other set at its defaults.
        EXPECT_EQ(c.ph ? Counting(1) : defaults.ph, list[0].ph) << c.text;
        EXPECT_EQ(c.ts ? Counting(1) : defaults.ts, list[0].ts) << c.text;
    }
}

// The second line for R404A.MIX replaces the first, so its ranges count from 7. The line for R404A
// must reach the second entry alone, is read although no line break ends it, and turns its "x"
// into 0.
TEST(RefpropDefaults, TheLastLineWinsAndTextReadsAsZero)
{
    RefrigerantList list(2, InitChartRanges());
    list[0].fileName = "R404A.MIX";
    list[1].fileName = "R404A";
    ApplyRefpropDefaults(DefaultsLine("R404A.MIX", "PH", 1) + DefaultsLine("R404A.MIX", "PH", 7)
            + "R404A,PH,x,2,3,4,5,6,7,8,9,10,11,12,13",
        list);
    EXPECT_EQ(Counting(7), list[0].ph);
    EXPECT_EQ((ChartRanges { 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 }), list[1].ph);
}

TEST(RefpropDefaults, ALineLongerThanTheBufferIsReadInPieces)
{
    RefrigerantList list(1, InitChartRanges());
    list[0].fileName = "R134A";
    const std::string line = DefaultsLine("R134A", "PH", 1);
    // The 1023 letters fill one piece by themselves. The rest of the line is then read as if it
    // began there, so it matches although it stands in the middle of a long line.
    ApplyRefpropDefaults(std::string(1023, 'x') + line, list);
    EXPECT_EQ(Counting(1), list[0].ph);
}

TEST_F(RefrigerantListing, FileTestsFindTheFileWithoutCase)
{
    PlaceFile("fluids/r32.FLD");
    PlaceFile("mixtures/R404A.MIX");
    PlaceFile("fluids/.MIX.fld");
    CRefPropObj binding;
    // The file is there, but without a bound library the answer is false.
    EXPECT_FALSE(binding.FluidFileExists("R32"));
    ASSERT_TRUE(binding.BindLibrary(FakeLibrary()));
    struct Case {
        std::string name;
        bool exists;
    };
    // ".MIX" is found through fluids/.MIX.fld, so a name that is nothing but the extension is
    // looked up as a fluid. Wildcards and folder parts are refused even where they would lead to
    // the existing r32.FLD.
    const Case cases[] = {
        { "R32", true },
        { "r32", true },
        { "R404A.MIX", true },
        { "r404a.mix", true },
        { ".MIX", true },
        { "R134A", false },
        { "R32.MIX", false },
        { "R3?", false },
        { "../fluids/R32", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.exists, binding.FluidFileExists(c.name)) << c.name;
}

} // namespace
