// The CO2 table mode on the files MakeMolCo2Tables made from the build's
// own property library: the fluid's cache is the chart's own p-h build, and
// the CSV tables give the reference cycle and the operating points.

#include "MollierTestApp.h"
#include "app/CEnvironmentSettings.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantListing.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCo2TableMaker.h"
#include "objects/mollier/MolCo2Tables.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr char kTables[] = ZMO_MOL_CO2_TABLES;

// Gives a test its own copies of the two CSV files in the test folder, while DataPath points at
// the folder they were taken from. Both tests call LoadMolCo2Tables themselves, because the first
// one has to build a chart from the library before any table is read.
class MolCo2Tool : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp is fatal, so GoogleTest skips the test body instead of
        // running it without its tables.
        for (const char* name : { "MolCO2_Bas.csv", "MolCO2_Dat.csv" })
            ASSERT_TRUE(win::CopyFile(std::string(kTables) + "/" + name, zmotest::TestFolder() + "/" + name, false));
        ListCo2Refrigerant(g_RefrigerantList);
        app.Settings().DataPath = kTables;
    }

    moltest::MollierTestApp app;
};

TEST_F(MolCo2Tool, TheFluidsCacheIsTheChartsOwnBuildOfTheSameSettings)
{
    // RPPrefix is set before LoadLibrary and taken away again once the first chart is built.
    setenv("RPPrefix", zmotest::BuildFile(ZMO_REFPROP_TEST_FOLDER), 1);
    CRefPropObj binding;
    ASSERT_TRUE(binding.LoadLibrary());
    SetRefPropObj(&binding);
    const MolCo2TableMaker maker(binding, g_RefrigerantList.front());
    const std::unique_ptr<CMolObj> built = moltest::NewChart();
    maker.Configure(*built, 1);
    built->BuildDiagram();
    // The second chart is built with no property object set, so its lines have to come from the
    // loaded files. The reset also keeps the global pointer from outliving the local binding.
    SetRefPropObj(nullptr);
    unsetenv("RPPrefix");

    LoadMolCo2Tables();
    const std::unique_ptr<CMolObj> read = moltest::NewChart();
    maker.Configure(*read, 1);
    read->BuildDiagram();

    // Two empty charts would compare equal too, so the built one must have a dome first. The
    // comparisons below are exact: a value that changed in its last digit on the way through the
    // files would fail.
    ASSERT_FALSE(built->SatY.empty());
    EXPECT_EQ(built->SatY, read->SatY);
    EXPECT_EQ(built->SatLiqX, read->SatLiqX);
    EXPECT_EQ(built->SatVapX, read->SatVapX);
    EXPECT_EQ(built->QualityX, read->QualityX);
    EXPECT_EQ(built->IsoTPX, read->IsoTPX);
    EXPECT_EQ(built->IsoTPY, read->IsoTPY);
    EXPECT_EQ(built->IsoTPSegX, read->IsoTPSegX);
    EXPECT_EQ(built->IsoHSY, read->IsoHSY);
    EXPECT_EQ(built->IsoVolX, read->IsoVolX);
}

TEST_F(MolCo2Tool, AChartShowsTheTablesTranscriticalCycleAndItsMovingPoints)
{
    LoadMolCo2Tables();
    ASSERT_EQ(4u, MolCo2BaseTable.size());
    ASSERT_EQ(static_cast<std::size_t>(MolCo2TableMaker::kDataRows), MolCo2DataTable.size());
    const std::unique_ptr<CMolObj> chart = moltest::NewChart();
    chart->PlotRect = RECT { 0, 0, 800, 600 };
    chart->ComputeReference();

    // The points follow the cycle: 0 enters the compressor, 1 leaves it, 2 leaves the gas cooler
    // and 3 ends the expansion.
    ASSERT_EQ(4u, chart->BasX.size());
    constexpr double kCriticalPressure = 7.3773;
    EXPECT_GT(chart->BasY[1], kCriticalPressure) << "the gas cooler works above the critical pressure";
    EXPECT_LT(chart->BasY[0], kCriticalPressure);
    EXPECT_EQ(chart->BasX[2], chart->BasX[3]) << "the expansion keeps the enthalpy";
    EXPECT_GT(chart->BasX[1], chart->BasX[0]) << "the compressor adds enthalpy";

    chart->Ch1.ChnInfs.assign(4, MolChannelInfo {});
    chart->Ch1.ChnInfs[3].RefH = 1;
    chart->Prepare();
    // Records past the end of the table start over at its top: 2 + kDataRows leaves the remainder
    // 2, so both records must give row 2.
    for (const INT64 record : { INT64 { 2 }, INT64 { 2 + MolCo2TableMaker::kDataRows } }) {
        chart->ComputeCh1Points(record);
        ASSERT_EQ(4u, chart->Ch1Points.size());
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(MolCo2DataTable[2][i].P, chart->Ch1Points[i].P);
            EXPECT_EQ(MolCo2DataTable[2][i].H, chart->Ch1Points[i].H);
        }
    }
    chart->ComputeCh1Points(3);
    EXPECT_NE(MolCo2DataTable[2][0].P, chart->Ch1Points[0].P) << "the cycle moves from row to row";
}

} // namespace
