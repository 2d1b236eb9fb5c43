#include "objects/mollier/CMolObj.h"

#include "MollierTestApp.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefPropFolder.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/MolCo2Tables.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

using moltest::MollierTestApp;

namespace {

RefrigerantEntry Entry(const std::string& name, const std::string& file)
{
    RefrigerantEntry entry = InitChartRanges();
    entry.name = name;
    entry.fileName = file;
    return entry;
}

// A loaded binding over the test's folder, with a list of a pure fluid, a
// blend and a predefined mixture; only R134A's file is there.
class MolChartFluids : public ::testing::Test {
protected:
    MolChartFluids()
        : folder(zmotest::TestFolder() + "/")
        , keptFolder(RefPropFolder)
    {
        binding.m_loaded = true;
        SetRefPropObj(&binding);
        RefPropFolder = folder;
        win::CreateFolders(folder + "fluids");
        WriteFileBytes(folder + "fluids/R134A.FLD", "ZMOFLD 1\n");
        g_RefrigerantList = { Entry("R134A", "R134A"), Entry("R410A.MIX", "R410A.MIX"), Entry("Ammonia", "nh3.ppf") };
    }
    ~MolChartFluids() override
    {
        SetRefPropObj(nullptr);
        RefPropFolder = keptFolder;
    }

    MollierTestApp app;
    CRefPropObj binding;
    std::string folder;
    std::string keptFolder;
    CMolObj chart;
};

} // namespace

TEST_F(MolChartFluids, TheFilesAndPathsOfListedFluidsIgnoreCase)
{
    struct Case {
        const char* name;
        const char* file;
        std::string path;
    };
    const Case cases[] = {
        { "R134A", "R134A", folder + "fluids/R134A.FLD" },
        { "r134a", "R134A", folder + "fluids/R134A.FLD" },
        { "r410a.mix", "R410A.MIX", folder + "mixtures/R410A.MIX" },
        { "AMMONIA", "nh3.ppf", folder + "fluids/nh3.ppf" },
        { "R22", "", "" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.file, chart.FindFluidFile(c.name)) << c.name;
        EXPECT_EQ(c.path, chart.GetFluidFilePath(c.name)) << c.name;
    }
}

TEST_F(MolChartFluids, AFluidCanBeSelectedWhenItsFileIsThereOrInTheCo2Mode)
{
    EXPECT_TRUE(chart.CanSelectFluid("r134a"));
    EXPECT_FALSE(chart.CanSelectFluid("R410A.MIX")) << "listed, but its file is missing";
    EXPECT_FALSE(chart.CanSelectFluid("R22")) << "not listed";
    binding.m_loaded = false;
    EXPECT_FALSE(chart.CanSelectFluid("R134A")) << "without the library";
    MolCo2TableMode = true;
    EXPECT_TRUE(chart.CanSelectFluid("R22"));
}

TEST(MolChartNames, LineKindsAxesAndUnits)
{
    CMolObj chart;
    struct Line {
        int diagram;
        int index;
        const char* name;
    };
    const Line lines[] = {
        { 0, 0, "飽和液線" },
        { 1, 1, "飽和蒸気線" },
        { 0, 2, "等乾き度線" },
        { 0, 3, "等温度線" },
        { 1, 3, "等圧力線" },
        { 0, 4, "等ｴﾝﾄﾛﾋﾟｰ線" },
        { 1, 4, "等ｴﾝﾀﾙﾋﾟｰ線" },
        { 1, 5, "等比体積線" },
        { 0, 6, "ﾁｬﾈﾙ1 ﾃﾞｰﾀ線" },
        { 1, 7, "ﾁｬﾈﾙ2 ﾃﾞｰﾀ線" },
        { 0, 8, "基準値ﾃﾞｰﾀ線" },
        { 1, 9, "前回値ﾁｬﾈﾙ1線" },
        { 0, 10, "前回値ﾁｬﾈﾙ2線" },
        { 0, 11, "" },
        { 1, -1, "" },
    };
    for (const Line& l : lines)
        EXPECT_EQ(l.name, chart.GetLineKindName(l.diagram, l.index)) << l.diagram << ", " << l.index;

    EXPECT_EQ("圧力 [MPa abs]", chart.GetAxisTitle(0, 0));
    EXPECT_EQ("エンタルピー [kJ/kg]", chart.GetAxisTitle(0, 1));
    EXPECT_EQ("温度 [℃]", chart.GetAxisTitle(1, 0));
    EXPECT_EQ("エントロピー [kJ/kg-K]", chart.GetAxisTitle(1, 1));
    EXPECT_EQ("", chart.GetAxisTitle(2, 0));
    EXPECT_EQ("", chart.GetAxisTitle(0, 2));

    const char* pressures[] = { "Pa", "hPa", "KPa", "MPa" };
    for (int unit = 0; unit < 4; ++unit)
        EXPECT_EQ(pressures[unit], CMolObj::GetPressureUnitText(unit));
    EXPECT_EQ("", CMolObj::GetPressureUnitText(4));
    EXPECT_EQ("", CMolObj::GetPressureUnitText(-1));
    EXPECT_EQ("℃", CMolObj::GetTemperatureUnitText(0));
    EXPECT_EQ("K", CMolObj::GetTemperatureUnitText(1));
    EXPECT_EQ("", CMolObj::GetTemperatureUnitText(2));
}

TEST(MolChartNames, EachSetKeepsItsOwnAtmosphere)
{
    CMolObj chart;
    chart.SetCh1Atmosphere(1, 1, 950.5, 2, 7, 3);
    chart.SetCh2Atmosphere(1, 0, 101.3, 0, 4, 1);
    EXPECT_EQ(1, chart.Ch1.AtmoMode);
    EXPECT_EQ(950.5, chart.Ch1.AtmoMnlVal);
    EXPECT_EQ(2, chart.Ch1.AtmoMnlUnt);
    EXPECT_EQ(7, chart.Ch1.AtmoSmpChn);
    EXPECT_EQ(3, chart.Ch1.AtmoSmpUnt);
    EXPECT_EQ(0, chart.Ch2.AtmoMode);
    EXPECT_EQ(101.3, chart.Ch2.AtmoMnlVal);
    EXPECT_EQ(4, chart.Ch2.AtmoSmpChn);
    EXPECT_EQ(1, chart.Ch2.AtmoAdd);
}
