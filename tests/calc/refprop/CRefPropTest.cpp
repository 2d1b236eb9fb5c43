#include "RefpropTestSupport.h"

#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/OperationLog.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace refproptest;

namespace {

// The names the stand-in exports: every entry point the binding calls.
const std::set<std::string> kFakeNames = { "SETUPdll", "SETREFdll", "WMOLdll", "INFOdll", "CRITPdll", "LIMITKdll",
    "LIMITXdll", "SATTdll", "SATPdll", "SATDdll", "SATHdll", "SATSdll", "THERMdll", "TPRHOdll", "TPFLSHdll",
    "TDFLSHdll", "THFLSHdll", "TSFLSHdll", "TEFLSHdll", "TQFLSHdll", "PDFLSHdll", "PHFLSHdll", "PSFLSHdll",
    "PEFLSHdll", "PQFLSHdll", "DHFLSHdll", "DSFLSHdll", "DEFLSHdll", "HSFLSHdll", "MELTTdll", "MELTPdll",
    "SUBLTdll", "SUBLPdll", "TRNPRPdll", "SURFTdll", "DIELECdll" };

std::set<std::string> BoundNames(const CRefProp& binding)
{
    std::set<std::string> names;
    for (std::size_t index = 0; index < kRefpropEntryCount; ++index)
        if (binding.IsBound(static_cast<RefpropEntry>(index)))
            names.insert(RefpropEntryName(static_cast<RefpropEntry>(index)));
    return names;
}

class RefpropLoading : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }
    void TearDown() override
    {
        SetPrefix("");
        SetRefPropObj(nullptr);
    }
};

TEST_F(RefpropLoading, TheTableHoldsTheNinetyThreeNamesInOrder)
{
    EXPECT_STREQ("ABFL1dll", RefpropEntryName(RefpropEntry::ABFL1dll));
    EXPECT_STREQ("SETUPdll", RefpropEntryName(RefpropEntry::SETUPdll));
    EXPECT_STREQ("XMOLEdll", RefpropEntryName(static_cast<RefpropEntry>(kRefpropEntryCount - 1)));
    std::set<std::string> names;
    for (std::size_t index = 0; index < kRefpropEntryCount; ++index)
        names.insert(RefpropEntryName(static_cast<RefpropEntry>(index)));
    EXPECT_EQ(kRefpropEntryCount, names.size());
}

TEST_F(RefpropLoading, ExactlyTheLibrarysNamesFillTheirSlots)
{
    CRefPropObj full;
    ASSERT_TRUE(full.BindLibrary(FakeLibrary()));
    EXPECT_TRUE(full.m_loaded);
    EXPECT_EQ(kFakeNames, BoundNames(full));

    CRefPropObj partial;
    ASSERT_TRUE(partial.BindLibrary(PartialFakeLibrary()));
    std::set<std::string> expected = kFakeNames;
    for (const char* missing : { "CRITPdll", "TPRHOdll", "MELTTdll" })
        expected.erase(missing);
    EXPECT_TRUE(partial.m_loaded);
    EXPECT_EQ(expected, BoundNames(partial));
}

TEST_F(RefpropLoading, ASecondLoadChangesNothing)
{
    SetPrefix(zmotest::TestFolder());
    CRefPropObj binding;
    ASSERT_TRUE(binding.BindLibrary(FakeLibrary()));
    FakeRefpropControl& control = FakeControl();
    control.Reset();
    binding.SetFluid("R32");

    EXPECT_TRUE(binding.BindLibrary(PartialFakeLibrary()));
    EXPECT_TRUE(binding.LoadLibrary());

    EXPECT_EQ(FakeLibrary(), binding.LibraryPath());
    EXPECT_TRUE(binding.IsBound(RefpropEntry::CRITPdll));
    binding.SetFluid("R32");
    const std::vector<std::string> names = control.Names();
    EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("SETUPdll")));
}

TEST_F(RefpropLoading, AMissingLibraryIsLoggedAndLeavesTheBindingUnloaded)
{
    SetPrefix(zmotest::TestFolder() + "/nowhere");
    CRefPropObj binding;
    SetRefPropObj(&binding);

    BindRefrigerantData(kRefrigerantPropertiesOption);

    EXPECT_FALSE(binding.m_loaded);
    EXPECT_NE(std::string::npos, zmotest::LogText().find("refprop 読込 エラー。 Refprop による演算をおこないません。"));
    EXPECT_EQ("", binding.SetFluid("R32"));
    EXPECT_FALSE(binding.FluidFileExists("R32"));
}

TEST_F(RefpropLoading, TheLibraryFolderEndsWithOneSeparator)
{
    const std::string folder = zmotest::TestFolder() + "/lib";
    for (const std::string& prefix : { folder, folder + "/" }) {
        SetPrefix(prefix);
        CRefPropObj binding;
        EXPECT_EQ(folder + "/", binding.GetRefPropFolder()) << prefix;
    }
    SetPrefix("");
    CRefPropObj binding;
    EXPECT_EQ(zmotest::TestFolder() + "/", binding.GetRefPropFolder());
}

TEST_F(RefpropLoading, ABareNameLoadsFromTheLibraryFolderAloneAndIsLogged)
{
    const std::string folder = zmotest::TestFolder() + "/lib";
    ASSERT_TRUE(win::CreateFolders(folder));
    SetPrefix(folder);
    CRefPropObj system;
    // On the system library path, but not in the library folder.
    EXPECT_FALSE(system.BindLibrary("libm.so.6"));

    ASSERT_TRUE(win::CopyFile(FakeLibrary(), folder + "/libRefprop.so", false));
    CRefPropObj binding;
    ASSERT_TRUE(binding.LoadLibrary());
    EXPECT_EQ(folder + "/libRefprop.so", binding.LibraryPath());
    EXPECT_NE(std::string::npos, zmotest::LogText().find(folder + "/libRefprop.so"));
}

TEST_F(RefpropLoading, ANameWithAFolderLoadsFromThere)
{
    const std::string library = FakeLibrary();
    const std::string folder = library.substr(0, library.rfind('/'));
    SetPrefix(zmotest::TestFolder());
    for (const std::string& name : { folder + "/Refprop.dll", folder + "/libRefprop.so" }) {
        CRefPropObj binding;
        EXPECT_TRUE(binding.BindLibrary(name)) << name;
        EXPECT_EQ(library, binding.LibraryPath());
    }
}

TEST_F(RefpropLoading, StartupBindsByTheOptionBits)
{
    struct Case {
        UINT bits;
        bool loaded;
        std::vector<std::string> names;
    };
    PlaceFile("fluids/R32.FLD");
    ASSERT_TRUE(win::CopyFile(FakeLibrary(), zmotest::TestFolder() + "/libRefprop.so", false));
    const Case cases[] = {
        { 0, false, {} },
        { 0x400, false, {} },
        { kRefrigerantPropertiesOption, true, { "R32" } },
        { kRefrigerantLibraryOption, true, { "R32" } },
        { kRefrigerantLibraryOption | kRefrigerantPropertiesOption, true, { "R32" } },
        { kRefrigerantPropertiesOption | kCo2TableOption, false, { "CO2" } },
    };
    for (const Case& c : cases) {
        CRefPropObj binding;
        SetRefPropObj(&binding);
        g_RefrigerantList.clear();
        BindRefrigerantData(c.bits);
        std::vector<std::string> names;
        for (const RefrigerantEntry& entry : g_RefrigerantList)
            names.push_back(entry.name);
        EXPECT_EQ(c.loaded, binding.m_loaded) << c.bits;
        EXPECT_EQ(c.names, names) << c.bits;
    }
    g_RefrigerantList.clear();
}

int g_co2TableLoads = 0;
void CountCo2TableLoads()
{
    ++g_co2TableLoads;
}

TEST_F(RefpropLoading, TheCo2TableModeCallsTheChartsLoaderOnly)
{
    CRefPropObj binding;
    SetRefPropObj(&binding);
    SetCo2TableLoader(CountCo2TableLoads);
    BindRefrigerantData(kRefrigerantPropertiesOption);
    EXPECT_EQ(0, g_co2TableLoads);
    BindRefrigerantData(kRefrigerantPropertiesOption | kCo2TableOption);
    EXPECT_EQ(1, g_co2TableLoads);
    SetCo2TableLoader(nullptr);
    g_RefrigerantList.clear();
}

} // namespace
