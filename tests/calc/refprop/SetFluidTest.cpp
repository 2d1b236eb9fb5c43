#include "RefpropTestSupport.h"

#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace refproptest;

namespace {

class SetFluid : public FakeLibraryTest {
protected:
    void SetUp() override
    {
        FakeLibraryTest::SetUp();
        // Failed selections write to the log, which the fixture keeps in the test folder.
        SetLogFolder(zmotest::TestFolder());
    }

    std::string Fluids() const { return zmotest::TestFolder() + "/fluids/"; }
    // Counts over the whole record since the fixture's reset, so the numbers in the cases add up
    // over several selections.
    int SetupCalls() const
    {
        const std::vector<std::string> names = CallNames();
        return static_cast<int>(std::count(names.begin(), names.end(), std::string("SETUPdll")));
    }
    // The fractions are read from the reference-state call, so they exist only after a successful
    // set-up. The count is limited to what was recorded.
    std::vector<double> Fractions(int count) const
    {
        const std::vector<double>& x = LastCall("SETREFdll").composition;
        return std::vector<double>(x.begin(), x.begin() + std::min<std::size_t>(count, x.size()));
    }
    void ExpectFractions(const std::vector<double>& expected) const
    {
        ExpectValues(expected, Fractions(static_cast<int>(expected.size())), "fractions");
    }
    // The selection that failed leaves the binding as "R32" left it.
    void ExpectR32Kept() const
    {
        // One set-up call in all means that the refused selection stopped before it reached the
        // library.
        EXPECT_EQ(1, SetupCalls());
        EXPECT_EQ(1, m_binding->Components());
        EXPECT_EQ(Fluids() + "R32.fld", m_binding->FileList());
        EXPECT_EQ("R32", m_binding->FluidName());
    }
};

TEST_F(SetFluid, AirInAnyCaseSetsUpItsThreeComponents)
{
    EXPECT_EQ("aIr", m_binding->SetFluid("aIr"));

    EXPECT_EQ(0, m_binding->GetLastError());
    const FakeRefpropCall& setup = LastCall("SETUPdll");
    EXPECT_EQ(std::vector<int> { 3 }, setup.ints);
    EXPECT_EQ((std::vector<std::string> { Fluids() + "nitrogen.fld|" + Fluids() + "argon.fld|" + Fluids()
                  + "oxygen.fld|",
                  Fluids() + "hmx.bnc", "DEF" }),
        setup.texts);
    // The lengths passed along with the texts: 10000 for the file list, 255 for the mixing-rule
    // path, 3 for the reference state and 255 for the error text. The first two are the limits the
    // refusal cases run into.
    EXPECT_EQ((std::vector<int> { 10000, 255, 3, 255 }), setup.lengths);
    const FakeRefpropCall& reference = LastCall("SETREFdll");
    EXPECT_EQ(std::vector<int> { 2 }, reference.ints);
    EXPECT_EQ(std::vector<std::string> { "DEF" }, reference.texts);
    EXPECT_EQ((std::vector<int> { 3, 255 }), reference.lengths);
    ExpectFractions({ 0.7812, 0.0092, 0.2096 });
    EXPECT_EQ((std::vector<std::string> { "SETUPdll", "SETREFdll" }), CallNames());
}

TEST_F(SetFluid, ACompositionListListsEveryComponentEndedByABar)
{
    struct Case {
        std::string list;
        std::string files;
        std::vector<double> fractions;
    };
    // Fractions are divided by their sum: 1 and 3 become 1 / 4 = 0.25 and 3 / 4 = 0.75. A last
    // component without a number gets 0, so 3 and nothing become 1 and 0. A comma at the end adds
    // no component.
    const Case cases[] = {
        { "R32,0.5,R125,0.5", Fluids() + "R32.fld|" + Fluids() + "R125.fld|", { 0.5, 0.5 } },
        { "R32,3,R125", Fluids() + "R32.fld|" + Fluids() + "R125.fld|", { 1, 0 } },
        { "R32,1,R125,3,", Fluids() + "R32.fld|" + Fluids() + "R125.fld|", { 0.25, 0.75 } },
    };
    for (const Case& c : cases) {
        m_binding->SetFluid(c.list);
        EXPECT_EQ(0, m_binding->GetLastError()) << c.list;
        EXPECT_EQ(std::vector<int> { 2 }, LastCall("SETUPdll").ints) << c.list;
        EXPECT_EQ(c.files, LastCall("SETUPdll").texts[0]) << c.list;
        ExpectFractions(c.fractions);
    }
}

// The mixture selected first leaves a second fraction of 0.5 behind unless it is cleared, which is
// why the expected values include a 0 for the second place. A single file also has no bar after
// it.
TEST_F(SetFluid, ASingleFluidIsAllOfItsOneComponent)
{
    m_binding->SetFluid("R32,0.5,R125,0.5");
    m_binding->SetFluid("R134A");
    EXPECT_EQ(std::vector<int> { 1 }, LastCall("SETUPdll").ints);
    EXPECT_EQ(Fluids() + "R134A.fld", LastCall("SETUPdll").texts[0]);
    ExpectFractions({ 1, 0 });
}

TEST_F(SetFluid, RefusedSelectionsChangeNothing)
{
    // 21 components, one more than the 20 accepted.
    std::string tooMany;
    for (int index = 0; index < 21; ++index)
        tooMany += "R32,0.05,";
    // 20 components pass the count, but 20 * 600 = 12000 letters do not fit the file list of
    // 10000.
    std::string tooLong;
    for (int index = 0; index < 20; ++index)
        tooLong += std::string(600, 'a') + ",0.05,";
    struct Case {
        std::string name;
        std::string text;
    };
    // A sum of 0.00009 is too small to divide by and counts as no composition. Names with folder
    // parts or wildcards are refused with either kind of slash, and in mixture names as well.
    const Case cases[] = {
        { tooMany, "Too many components" },
        { "R32,0,R125,0.00009", "Composition not set" },
        { tooLong, "Fluid file list too long" },
        { "../R32", "Invalid fluid name" },
        { "fluids/R32", "Invalid fluid name" },
        { "..\\R32", "Invalid fluid name" },
        { "R3?", "Invalid fluid name" },
        { "*.MIX", "Invalid fluid name" },
    };
    m_binding->SetFluid("R32");
    for (const Case& c : cases) {
        m_binding->SetFluid(c.name);
        EXPECT_EQ(1, m_binding->GetLastError()) << c.name;
        EXPECT_EQ(c.text, m_binding->GetLastErrorText()) << c.name;
        ExpectR32Kept();
    }
    // The kept fluid is still usable: selecting it again clears the error without another set-up.
    EXPECT_EQ("R32", m_binding->SetFluid("R32"));
    EXPECT_EQ(0, m_binding->GetLastError());
    EXPECT_EQ(1, SetupCalls());
}

TEST_F(SetFluid, ALongLibraryFolderIsRefused)
{
    SetPrefix(zmotest::TestFolder() + "/" + std::string(250, 'f'));
    InspectableRefProp binding;
    ASSERT_TRUE(binding.BindLibrary(FakeLibrary()));
    binding.SetFluid("R32");
    EXPECT_EQ(1, binding.GetLastError());
    EXPECT_EQ("Mixing rule path too long", binding.GetLastErrorText());
    EXPECT_EQ(0, SetupCalls());
}

TEST_F(SetFluid, TheSameNameAgainOnlyClearsTheErrorCode)
{
    m_binding->SetFluid("R32");
    // Set by hand to stand for an error left by an earlier calculation.
    m_binding->m_ierr = 5;
    EXPECT_EQ("R32", m_binding->SetFluid("R32"));
    EXPECT_EQ(0, m_binding->GetLastError());
    EXPECT_EQ(1, SetupCalls());
    // Names are compared with their case, so "r32" is another selection and is set up again.
    m_binding->SetFluid("r32");
    EXPECT_EQ(2, SetupCalls());
}

// After a failed set-up the reference state is not attempted, and the name is not treated as
// selected, so the same name calls SETUPdll a second time.
TEST_F(SetFluid, AFailedSetupIsLoggedOnceAndSetUpAgainNextTime)
{
    Answer("SETUPdll", {}, 102, "fluid file not found: R99");
    m_binding->SetFluid("R99");
    EXPECT_EQ(102, m_binding->GetLastError());
    EXPECT_EQ("fluid file not found: R99", m_binding->GetLastErrorText());
    EXPECT_EQ((std::vector<std::string> { "SETUPdll" }), CallNames());

    m_binding->SetFluid("R99");
    EXPECT_EQ(102, m_binding->GetLastError());
    EXPECT_EQ(2, SetupCalls());
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("CRefProp ierr(102) fluid file not found: R99"));
}

// SETUPdll succeeded here, but the selection is complete only after SETREFdll, so the same name
// must go through both again.
TEST_F(SetFluid, AFailedReferenceStateIsSetUpAgainNextTime)
{
    Answer("SETREFdll", {}, 105, "reference state");
    m_binding->SetFluid("R32");
    EXPECT_EQ(105, m_binding->GetLastError());
    m_binding->SetFluid("R32");
    EXPECT_EQ(2, SetupCalls());
}

TEST_F(SetFluid, AMixtureFileGivesItsComponentsAndFractionsAsWritten)
{
    // The third line gives the number of components; their files follow and then their fractions.
    // These sum to 1.02 and must arrive so, not divided by the sum as in a composition list. The
    // blanks after R125.FLD are dropped.
    PlaceFile("mixtures/R407C.MIX", "R407C\r\n86.2\r\n3\r\nR32.FLD\r\nR125.FLD  \r\nR134A.FLD\r\n0.25\r\n0.25\r\n0.52\r\n");
    m_binding->SetFluid("r407c.mix");
    EXPECT_EQ(0, m_binding->GetLastError());
    EXPECT_EQ(std::vector<int> { 3 }, LastCall("SETUPdll").ints);
    EXPECT_EQ(Fluids() + "R32.FLD|" + Fluids() + "R125.FLD|" + Fluids() + "R134A.FLD|", LastCall("SETUPdll").texts[0]);
    ExpectFractions({ 0.25, 0.25, 0.52 });
}

TEST_F(SetFluid, AMixtureFileThatDoesNotPassChangesNothing)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    std::string tooMany = "X\r\n1\r\n21\r\n";
    for (int index = 0; index < 21; ++index)
        tooMany += "R32.FLD\r\n";
    for (int index = 0; index < 21; ++index)
        tooMany += "0.05\r\n";
    // In turn: 21 components, one fraction missing, a count of 0, no count at all, and fractions
    // that sum to 0.
    const Case cases[] = {
        { tooMany, "Too many components" },
        { "X\r\n1\r\n2\r\nR32.FLD\r\nR125.FLD\r\n0.5\r\n", "Invalid mixture file" },
        { "X\r\n1\r\n0\r\n", "Invalid mixture file" },
        { "X\r\n1\r\n", "Invalid mixture file" },
        { "X\r\n1\r\n2\r\nR32.FLD\r\nR125.FLD\r\n0\r\n0\r\n", "Composition not set" },
    };
    m_binding->SetFluid("R32");
    for (const Case& c : cases) {
        // The same file is rewritten for each row. As none of them is accepted, the name stays
        // unselected and the file is read anew.
        PlaceFile("mixtures/BAD.MIX", c.bytes);
        m_binding->SetFluid("BAD.MIX");
        EXPECT_EQ(c.text, m_binding->GetLastErrorText()) << c.bytes;
        ExpectR32Kept();
    }
}

// Unlike a file with wrong contents, a missing one is not refused by the binding: the library is
// called with one component and an empty file list, and its own error is reported.
TEST_F(SetFluid, AMissingMixtureFileLeavesTheLibraryAnEmptyList)
{
    m_binding->SetFluid("R32");
    Answer("SETUPdll", {}, 101, "no files");
    m_binding->SetFluid("NONE.MIX");
    EXPECT_EQ(std::vector<int> { 1 }, LastCall("SETUPdll").ints);
    EXPECT_EQ("", LastCall("SETUPdll").texts[0]);
    EXPECT_EQ(101, m_binding->GetLastError());
}

// Without a library no fluid is kept, so the name comes back empty. An empty name is ignored even
// when a library is bound, and neither case makes a call.
TEST_F(SetFluid, NothingHappensWithoutALibraryOrAName)
{
    InspectableRefProp unloaded;
    EXPECT_EQ("", unloaded.SetFluid("R32"));
    EXPECT_EQ("", m_binding->SetFluid(""));
    EXPECT_TRUE(CallNames().empty());
}

} // namespace
