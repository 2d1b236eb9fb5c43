#include "objects/mollier/MolCo2Tables.h"

#include "MollierTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/IniFile.h"
#include "objects/mollier/CMolObj.h"
#include "support/LogText.h"
#include "support/TestFiles.h"
#include "support/TestFolderFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using moltest::kSection;
using moltest::MollierTestApp;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

constexpr char kBaseCsv[] = "P,T,H,S,V\r\n"
                            "3.5,5,,1.8,0.01\r\n"
                            "10,120,480\r\n";
// Four rows of a cycle at 8, 9, 10 and 11 MPa (two points a row would need ten header fields).
constexpr char kBaseCycleCsv[] = "P,T,H,S,V\r\n"
                                 "8,10,300,1.3,0.002\r\n"
                                 "9,20,310,1.4,0.003\r\n"
                                 "10,30,320,1.5,0.004\r\n"
                                 "11,40,330,1.6,0.005\r\n"
                                 "12,50,340,1.7,0.006\r\n";
constexpr char kDataCsv[] = "P1,T1,H1,S1,V1,P2,T2,H2,S2,V2,note\n"
                            "3.5,5,400,1.8,0.01,10,120,,2.1,0.02\n"
                            "3.6,6\n";

void ExpectPoint(const MolPoint& point, double p, double t, double h, double s, double v, double d)
{
    EXPECT_EQ(p, point.P);
    EXPECT_EQ(t, point.T);
    EXPECT_EQ(h, point.H);
    EXPECT_EQ(s, point.S);
    EXPECT_EQ(v, point.V);
    EXPECT_EQ(d, point.D);
}

class MolCo2Tables : public ::testing::Test {
protected:
    MollierTestApp app;
};

} // namespace

TEST_F(MolCo2Tables, TheBaseTableHasAtLeastFourRowsFromZeros)
{
    std::vector<MolPoint> table;
    ParseMolCo2BaseTable(kBaseCsv, table);
    ASSERT_EQ(4u, table.size());
    ExpectPoint(table[0], 3.5, 5, kInf, 1.8, 0.01, 0);
    ExpectPoint(table[1], 10, 120, 480, 0, 0, 0);
    ExpectPoint(table[2], 0, 0, 0, 0, 0, 0);
    ExpectPoint(table[3], 0, 0, 0, 0, 0, 0);
    ParseMolCo2BaseTable(kBaseCycleCsv, table);
    EXPECT_EQ(5u, table.size()) << "more rows are kept";
}

TEST_F(MolCo2Tables, TheDataTableHasTheHeadersPointsPerRow)
{
    MolCo2Rows table;
    ParseMolCo2DataTable(kDataCsv, table);
    ASSERT_EQ(2u, table.size());
    ASSERT_EQ(2u, table[0].size()) << "eleven header fields give two points";
    ASSERT_EQ(2u, table[1].size());
    ExpectPoint(table[0][0], 3.5, 5, 400, 1.8, 0.01, kMolInvalid);
    ExpectPoint(table[0][1], 10, 120, kInf, 2.1, 0.02, kMolInvalid);
    ExpectPoint(table[1][0], 3.6, 6, kInf, kInf, kInf, kMolInvalid);
    ExpectPoint(table[1][1], kInf, kInf, kInf, kInf, kInf, kMolInvalid);
    ParseMolCo2DataTable("", table);
    EXPECT_TRUE(table.empty());
}

TEST_F(MolCo2Tables, LongLinesAreReadWholeAndBigTablesAreBounded)
{
    const std::string padded = std::string(50000, '0') + "2.5";
    std::string header;
    for (std::size_t field = 0; field < 5 * (kMolCo2MaxPoints + 6); ++field)
        header += "X,";
    std::string text = header + "\n1,2,3,4," + padded + "\n";
    for (std::size_t row = 1; row < kMolCo2MaxRows + 10; ++row)
        text += "1\n";
    MolCo2Rows table;
    ParseMolCo2DataTable(text, table);
    ASSERT_EQ(kMolCo2MaxRows, table.size());
    ASSERT_EQ(kMolCo2MaxPoints, table[0].size());
    EXPECT_EQ(2.5, table[0][0].V) << "a field past 40959 characters";
    const std::string log = zmotest::LogText();
    EXPECT_NE(std::string::npos, log.find("MolCO2_Dat.csv は 1 行 64 点を超える"));
    EXPECT_NE(std::string::npos, log.find("MolCO2_Dat.csv は 3000 行を超える"));

    std::string base = "P,T,H,S,V\n1,2,3,4," + padded + "\n";
    for (std::size_t row = 1; row < kMolCo2MaxRows + 10; ++row)
        base += "1\n";
    std::vector<MolPoint> rows;
    ParseMolCo2BaseTable(base, rows);
    ASSERT_EQ(kMolCo2MaxRows, rows.size());
    EXPECT_EQ(2.5, rows[0].V);
}

TEST_F(MolCo2Tables, MissingFilesGiveFourZeroRowsAndNoDataRows)
{
    std::vector<MolPoint> base(7);
    MolCo2Rows data(3);
    EXPECT_EQ(0, LoadMolCo2BaseTable(base));
    EXPECT_EQ(0, LoadMolCo2DataTable(data));
    ASSERT_EQ(4u, base.size());
    ExpectPoint(base[3], 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(data.empty());
    WriteFileBytes(zmotest::TestFolderFile("MolCO2_Bas.csv"), kBaseCsv);
    WriteFileBytes(zmotest::TestFolderFile("MolCO2_Dat.csv"), kDataCsv);
    EXPECT_EQ(1, LoadMolCo2BaseTable(base));
    EXPECT_EQ(1, LoadMolCo2DataTable(data));
    EXPECT_EQ(3.5, base[0].P);
    EXPECT_EQ(2u, data.size());
}

TEST_F(MolCo2Tables, StartUpInTheCo2ModeListsCo2AndLoadsBothTables)
{
    WriteFileBytes(zmotest::TestFolderFile("MolCO2_Bas.csv"), kBaseCycleCsv);
    WriteFileBytes(zmotest::TestFolderFile("MolCO2_Dat.csv"), kDataCsv);
    BindRefrigerantData(kRefrigerantPropertiesOption | kCo2TableOption);
    EXPECT_TRUE(MolCo2TableMode);
    ASSERT_EQ(1u, g_RefrigerantList.size());
    EXPECT_EQ("CO2", g_RefrigerantList[0].name);
    EXPECT_EQ(5u, MolCo2BaseTable.size());
    EXPECT_EQ(2u, MolCo2DataTable.size());
}

TEST_F(MolCo2Tables, StartUpWithoutTheFilesStillSetsTheMode)
{
    BindRefrigerantData(kRefrigerantPropertiesOption | kCo2TableOption);
    EXPECT_TRUE(MolCo2TableMode);
    EXPECT_EQ(4u, MolCo2BaseTable.size());
    EXPECT_TRUE(MolCo2DataTable.empty());
}

TEST_F(MolCo2Tables, TheChartsReferenceCycleIsTheTablesFirstFourRows)
{
    ParseMolCo2BaseTable(kBaseCycleCsv, MolCo2BaseTable);
    MolCo2TableMode = true;
    const auto expect = [](const CMolObj& chart, const char* how) {
        ASSERT_EQ(4u, chart.BasInfs.size()) << how;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(8.0 + static_cast<double>(i), chart.BasInfs[i].P) << how << i;
            EXPECT_EQ(10.0 * static_cast<double>(i + 1), chart.BasInfs[i].T) << how << i;
            EXPECT_EQ(i == 3 ? 1 : 0, chart.BasInfs[i].H) << how << i;
        }
    };
    std::unique_ptr<CDisplayObjectInfo> made(CreateDisplayObject(CMolObj::kTypeName));
    auto* chart = dynamic_cast<CMolObj*>(made.get());
    ASSERT_NE(nullptr, chart);
    expect(*chart, "constructed ");

    IniFile store;
    store.SetInt(kSection, "BasInfs_size", 1);
    store.SetDouble(kSection, "BasInfs_00_P", 99);
    chart->BasInfs.clear();
    chart->Load(store, kSection);
    expect(*chart, "loaded ");
}
