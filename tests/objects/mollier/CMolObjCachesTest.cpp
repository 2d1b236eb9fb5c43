// The cache files of a chart's computed lines: the bytes of the format, the
// layout's caches beside the layout files with the viewer's own copy, and
// the CO2 mode's caches of each fluid and quality in the data folder.

#include "MolLinesFixture.h"
#include "app/CEnvironmentSettings.h"
#include "app/shared/CLayoutFileServices.h"
#include "core/IniFile.h"
#include "objects/mollier/MolCacheFile.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using moltest::MolLinesTest;

void ExpectSameValueLists(const MolDiagramLines& expected, const MolDiagramLines& actual)
{
    EXPECT_EQ(expected.SatY, actual.SatY);
    EXPECT_EQ(expected.SatLiqX, actual.SatLiqX);
    EXPECT_EQ(expected.SatVapX, actual.SatVapX);
    EXPECT_EQ(expected.QualityX, actual.QualityX);
    EXPECT_EQ(expected.IsoTPVal, actual.IsoTPVal);
    EXPECT_EQ(expected.IsoTPX, actual.IsoTPX);
    EXPECT_EQ(expected.IsoTPY, actual.IsoTPY);
    EXPECT_EQ(expected.IsoTPSegX, actual.IsoTPSegX);
    EXPECT_EQ(expected.IsoTPSegY, actual.IsoTPSegY);
    EXPECT_EQ(expected.IsoHSVal, actual.IsoHSVal);
    EXPECT_EQ(expected.IsoHSX, actual.IsoHSX);
    EXPECT_EQ(expected.IsoHSY, actual.IsoHSY);
    EXPECT_EQ(expected.IsoVolVal, actual.IsoVolVal);
    EXPECT_EQ(expected.IsoVolX, actual.IsoVolX);
    EXPECT_EQ(expected.IsoVolY, actual.IsoVolY);
}

std::string Int32(std::int32_t value)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

std::string Float64(double value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// A file of the format's figures: levels 4 and 2, one quality line of one value, every other list empty.
std::string SmallFile(bool crossings)
{
    std::string bytes = Int32(1) + Int32(2) + Float64(4) + Float64(2) + Int32(0) + Int32(0) + Int32(1) + Int32(1)
        + Float64(300);
    for (int family = 0; family < 3; ++family)
        bytes += Int32(0) + Int32(0) + Int32(0);
    if (crossings)
        bytes += Int32(1) + Int32(1) + Float64(250) + Int32(1) + Int32(1) + Float64(3);
    return bytes;
}

TEST(MolCacheFileBytes, AreTheFormatsCountsAndValuesLittleEndian)
{
    MolDiagramLines lines;
    lines.SatY = { 4, 2 };
    lines.QualityX = { { 300 } };
    lines.IsoTPSegX = { { 250 } };
    lines.IsoTPSegY = { { 3 } };
    EXPECT_EQ(SmallFile(true), MolCacheFile::Write(lines));

    MolDiagramLines read;
    read.IsoTPSegX = { { 1 }, { 2 } };
    read.SatLiqPixels = { POINT { 1, 2 } };
    ASSERT_TRUE(MolCacheFile::Read(SmallFile(false), read));
    EXPECT_EQ((MolValues { 4, 2 }), read.SatY);
    EXPECT_EQ((MolPolylines { { 300 } }), read.QualityX);
    EXPECT_TRUE(read.IsoTPSegX.empty());
    EXPECT_TRUE(read.IsoTPSegY.empty());
    EXPECT_EQ(1u, read.SatLiqPixels.size()) << "the pixels are mapped again, not read";
}

TEST(MolCacheFileBytes, TheCrossingsMayEndAtALineCount)
{
    const std::string whole = SmallFile(true);
    MolDiagramLines read;
    // The file ends where the second crossing block's only line begins.
    ASSERT_TRUE(MolCacheFile::Read(whole.substr(0, whole.size() - 12), read));
    EXPECT_EQ((MolPolylines { { 250 } }), read.IsoTPSegX);
    EXPECT_TRUE(read.IsoTPSegY.empty());
}

// Empty quality lines, as many as asked, and every other list empty.
std::string EmptyQualityLines(int count)
{
    std::string bytes = Int32(1) + Int32(0) + Int32(0) + Int32(0) + Int32(count);
    for (int line = 0; line < count; ++line)
        bytes += Int32(0);
    for (int list = 0; list < 3 * 3; ++list)
        bytes += Int32(0);
    return bytes;
}

TEST(MolCacheFileBytes, AListHoldsNoMoreLinesThanAFamilyOfTheChart)
{
    MolDiagramLines read;
    ASSERT_TRUE(MolCacheFile::Read(EmptyQualityLines(1000), read));
    EXPECT_EQ(1000u, read.QualityX.size());
    EXPECT_FALSE(MolCacheFile::Read(EmptyQualityLines(1001), read));
    EXPECT_EQ(1000u, read.QualityX.size());
}

TEST(MolCacheFileBytes, ACorruptFileIsRefusedAndChangesNothing)
{
    const std::string whole = SmallFile(true);
    std::string negative = whole;
    negative.replace(4, 4, Int32(-1));
    std::string pastTheEnd = whole;
    pastTheEnd.replace(4, 4, Int32(0x7FFFFFFF));
    std::string manyLines = whole;
    manyLines.replace(28, 4, Int32(0x10000000));
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "a version alone", Int32(1) },
        { "a negative count", negative },
        { "a count past the end", pastTheEnd },
        { "more lines than bytes", manyLines },
        { "cut inside the values", whole.substr(0, 14) },
        { "cut before the densities", whole.substr(0, 60) },
        { "cut inside a crossing's values", whole.substr(0, whole.size() - 3) },
    };
    for (const auto& row : cases) {
        MolDiagramLines lines;
        lines.SatY = { 7 };
        lines.IsoTPSegX = { { 8 } };
        EXPECT_FALSE(MolCacheFile::Read(row.bytes, lines)) << row.name;
        EXPECT_EQ((MolValues { 7 }), lines.SatY) << row.name;
        EXPECT_EQ((MolPolylines { { 8 } }), lines.IsoTPSegX) << row.name;
    }
}

class MolCaches : public MolLinesTest {
protected:
    MolCaches()
    {
        folder = zmotest::TestFolder();
        layout.SetLayoutName("A");
        app.layout = &layout;
        chart->DatFile = "123";
    }

    std::string InFolder(const std::string& name) const { return folder + "/" + name; }

    zmotest::SteppedClock clock { 1000 };
    CGraphLayout layout;
    std::string folder;
};

TEST_F(MolCaches, ABuiltDiagramReadsBackToTheSameLists)
{
    Build();
    ASSERT_FALSE(chart->IsoTPSegX.empty());
    ASSERT_EQ(1, chart->WriteCacheFile(InFolder("lines.dat")));
    const std::unique_ptr<CMolObj> other = moltest::NewChart();
    ASSERT_EQ(1, other->ReadCacheFile(InFolder("lines.dat")));
    ExpectSameValueLists(*chart, *other);

    EXPECT_EQ(0, other->ReadCacheFile(InFolder("missing.dat")));
    EXPECT_EQ(0, other->WriteCacheFile(InFolder("no/such/folder.dat")));
    WriteFileBytes(InFolder("corrupt.dat"), SmallFile(true).substr(0, 30));
    EXPECT_EQ(0, other->ReadCacheFile(InFolder("corrupt.dat")));
    ExpectSameValueLists(*chart, *other);
}

TEST_F(MolCaches, TheLayoutsCacheStandsBesideTheLayoutFilesAndOutlivesTheCleanUp)
{
    Build();
    IniFile store;
    chart->Save(store, moltest::kSection);
    ASSERT_TRUE(win::FileExists(InFolder("A_Mol123.dat")));
    WriteFileBytes(InFolder("A_Mol999.dat"), SmallFile(true));
    WriteFileBytes(InFolder("A_MolView123.dat"), SmallFile(true));

    CLayoutFileServices(folder).DeleteUnusedMollierFiles("A", { chart->DatFile });

    EXPECT_TRUE(win::FileExists(InFolder("A_Mol123.dat")));
    EXPECT_FALSE(win::FileExists(InFolder("A_Mol999.dat")));
    EXPECT_TRUE(win::FileExists(InFolder("A_MolView123.dat")));
    const std::unique_ptr<CMolObj> loaded = moltest::NewChart();
    loaded->Load(store, moltest::kSection);
    EXPECT_EQ("123", loaded->DatFile);
    ExpectSameValueLists(*chart, *loaded);
}

TEST_F(MolCaches, TheViewerCopiesTheMeasurementsCacheOnceAndKeepsToItsOwn)
{
    Build();
    ASSERT_EQ(1, chart->SaveLayoutCache());
    const std::string measured = ReadFileBytes(InFolder("A_Mol123.dat"));
    app.viewer = true;
    const std::unique_ptr<CMolObj> viewed = moltest::NewChart();
    viewed->DatFile = "123";

    ASSERT_EQ(1, viewed->LoadLayoutCache());
    EXPECT_EQ(measured, ReadFileBytes(InFolder("A_MolView123.dat")));
    ExpectSameValueLists(*chart, *viewed);

    viewed->ClearLines();
    ASSERT_EQ(1, viewed->SaveLayoutCache());
    EXPECT_EQ(measured, ReadFileBytes(InFolder("A_Mol123.dat")));
    ASSERT_EQ(1, viewed->LoadLayoutCache());
    EXPECT_TRUE(viewed->SatY.empty()) << "the viewer reads its own copy";
}

// The start-up layout loads beside the one shown, which may have no name yet.
TEST_F(MolCaches, AChartGoesByTheNameOfTheLayoutItIsReadOrWrittenWith)
{
    Build();
    layout.SetLayoutName("");
    CGraphLayout startup;
    startup.Pages.emplace_back();
    std::unique_ptr<CMolObj> kept = moltest::NewChart();
    static_cast<MolDiagramLines&>(*kept) = *chart;
    kept->DatFile = "123";
    kept->DrawRect = RECT { 10, 10, 410, 310 };
    startup.Pages.back().AppendObject(std::move(kept));
    ASSERT_TRUE(startup.SaveLayout("Start", CGraphLayout::kFileTypeViewer));
    EXPECT_TRUE(win::FileExists(InFolder("Start_Mol123.dat")));

    app.viewer = true;
    CGraphLayout read;
    ASSERT_TRUE(read.LoadLayout("Start", CGraphLayout::kFileTypeViewer));
    ASSERT_EQ(1, read.GetObjectCount(0));
    ExpectSameValueLists(*chart, dynamic_cast<CMolObj&>(*read.GetObject(0, 0)));
    EXPECT_TRUE(win::FileExists(InFolder("Start_MolView123.dat")));
    EXPECT_FALSE(win::FileExists(InFolder("_Mol123.dat")));
    EXPECT_FALSE(win::FileExists(InFolder("_MolView123.dat")));
    EXPECT_EQ(nullptr, CGraphLayout::LayoutOnFile());
}

TEST_F(MolCaches, WithoutEitherCacheTheViewerLoadsNothingAndMakesNoFile)
{
    app.viewer = true;
    const std::unique_ptr<CMolObj> viewed = moltest::NewChart();
    viewed->DatFile = "123";
    EXPECT_EQ(0, viewed->LoadLayoutCache());
    EXPECT_TRUE(viewed->SatY.empty());
    EXPECT_TRUE(win::FindFiles(InFolder("*.dat")).empty());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(MolCaches, WithoutAStampNoFileIsWrittenOrReadAndAFolderInTheLayoutNameIsRefused)
{
    Build();
    chart->DatFile.clear();
    EXPECT_EQ(1, chart->SaveLayoutCache());
    EXPECT_EQ(1, chart->LoadLayoutCache());
    EXPECT_TRUE(win::FindFiles(InFolder("*.dat")).empty());

    chart->DatFile = "123";
    layout.SetLayoutName("../A");
    EXPECT_EQ(0, chart->SaveLayoutCache());
    EXPECT_EQ(0, chart->LoadLayoutCache());
    EXPECT_TRUE(win::FindFiles(InFolder("*.dat")).empty());
}

TEST_F(MolCaches, TheCo2ModeReadsTheFluidsCacheOfTheQualityFromTheDataFolder)
{
    app.Settings().DataPath = InFolder("data");
    ASSERT_TRUE(win::CreateFolders(app.Settings().DataPath));
    const char* files[] = { "MolCO2_L.dat", "MolCO2_M.dat", "MolCO2_H.dat" };
    for (int file = 0; file < 3; ++file) {
        MolDiagramLines lines;
        lines.SatY = { static_cast<double>(file) };
        WriteFileBytes(app.Settings().DataPath + "/" + files[file], MolCacheFile::Write(lines));
    }
    const struct {
        int quality;
        double file;
    } cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 7, 2 }, { -1, 2 } };
    chart->FldName = "CO2";
    for (const auto& row : cases) {
        chart->Quality = row.quality;
        ASSERT_EQ(1, chart->LoadFluidCache()) << row.quality;
        ASSERT_EQ(1u, chart->SatY.size());
        EXPECT_EQ(row.file, chart->SatY[0]) << row.quality;
    }
    chart->FldName = "../CO2";
    EXPECT_EQ(0, chart->LoadFluidCache());
}

} // namespace
