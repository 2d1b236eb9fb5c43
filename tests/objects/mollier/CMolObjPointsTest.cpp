// The operating points of the chart's channel sets from recorded scans, over
// the fake property service and in the CO2 table mode.

#include "FakePropertyService.h"
#include "MolLinesFixture.h"
#include "MollierTestApp.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCo2Tables.h"
#include "objects/mollier/MolOperatingPoints.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using moltest::FakePropertyService;

constexpr int kChannels = 6;
// Channel i has the sequence number kFirstNumber + i, so that a number is never its own position.
constexpr int kFirstNumber = 10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A condition of double channels numbered from kFirstNumber, the live and the previous records.
class PointsApp : public moltest::MollierTestApp {
public:
    PointsApp()
    {
        condition.SetChannelCounts(kChannels, 0);
        condition.EnsureCondition();
        condition.GetCondition()->SequenceIndex.fill(-1);
        for (int i = 0; i < kChannels; ++i) {
            condition.GetChannel(i)->DataType = kScanDouble;
            condition.GetChannel(i)->SequenceChannelNo = kFirstNumber + i;
            condition.GetCondition()->SequenceIndex[static_cast<std::size_t>(kFirstNumber + i)]
                = static_cast<short>(i);
        }
        scan.BuildLayout(ScanChannelsOf(condition));
        for (CDataMem* store : { &live, &last })
            store->Init(100, kChannels, 0, condition.GetChannelList(), scan.GetScanRecordSize());
    }
    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return &live; }
    CDataMem* GetLastValueStore() override { return &last; }

    void Append(CDataMem& store, const std::vector<double>& values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            scan.SetChannelValue(static_cast<int>(i), values[i]);
        scan.SetTime(1000 + static_cast<int>(store.GetRecordCount()), 0);
        store.AppendRecord(scan);
    }

    CConditionInfoAll condition;
    CGetBuffer scan;
    CDataMem live;
    CDataMem last;
};

MolChannelInfo Channels(int pressure, int pressureUnit, int temperature, int temperatureUnit, int refH = 0)
{
    return MolChannelInfo { kFirstNumber + pressure, pressureUnit, kFirstNumber + temperature, temperatureUnit, refH };
}

void ExpectInvalid(const MolPoint& point)
{
    const MolPoint invalid;
    EXPECT_EQ(invalid.P, point.P);
    EXPECT_EQ(invalid.T, point.T);
    EXPECT_EQ(invalid.H, point.H);
    EXPECT_EQ(invalid.S, point.S);
    EXPECT_EQ(invalid.V, point.V);
    EXPECT_EQ(invalid.D, point.D);
}

class MolObjPoints : public testing::Test {
protected:
    MolObjPoints()
        : chart(moltest::NewChart())
    {
        SetRefPropObj(&service);
        RefrigerantEntry entry = InitChartRanges();
        entry.name = "R134A";
        entry.fileName = "R134A";
        g_RefrigerantList.push_back(entry);
        chart->PlotRect = RECT { 0, 0, 500, 400 };
    }
    ~MolObjPoints() override { SetRefPropObj(nullptr); }

    // The sets as Prepare resolves them, then the live points of set 1 at the record.
    const std::vector<MolPoint>& LivePoints(INT64 record)
    {
        chart->Prepare();
        chart->ComputeCh1Points(record);
        return chart->Ch1Points;
    }

    zmotest::SteppedClock clock { 1000 };
    PointsApp app;
    FakePropertyService service;
    std::unique_ptr<CMolObj> chart;
};

TEST(MolUnits, PressuresInMegapascalAndTemperaturesInCelsius)
{
    const struct {
        double value;
        int unit;
        double expected;
    } pressures[] = { { 250000, 0, 0.25 }, { 1013.25, 1, 0.101325 }, { 250, 2, 0.25 }, { 0.25, 3, 0.25 },
        { 0.25, 4, 0.25 }, { 0.25, -1, 0.25 } };
    for (const auto& row : pressures)
        EXPECT_DOUBLE_EQ(row.expected, MolPressureInMPa(row.value, row.unit)) << row.unit;
    EXPECT_NEAR(26.85, MolTemperatureInCelsius(300, 1), 1e-12);
    EXPECT_DOUBLE_EQ(300, MolTemperatureInCelsius(300, 0));
    EXPECT_DOUBLE_EQ(300, MolTemperatureInCelsius(300, 2));
}

TEST_F(MolObjPoints, AThrottledPointTakesThePreviousEnthalpyAndFlashesAtItsOwnPressure)
{
    chart->Ch1.ChnInfs = { Channels(0, 2, 1, 1), Channels(2, 3, 0, 0, 1) };
    chart->SetCh1Atmosphere(1, 0, 1013.25, 1, 0, 1);
    app.Append(app.live, { 250, 300, 0.5 });

    const std::vector<MolPoint>& points = LivePoints(0);

    ASSERT_EQ(2u, points.size());
    EXPECT_NEAR(0.351325, points[0].P, 1e-12);
    EXPECT_NEAR(26.85, points[0].T, 1e-12);
    EXPECT_DOUBLE_EQ(FakePropertyService::Enthalpy(26.85, 0.351325), points[0].H);
    EXPECT_DOUBLE_EQ(FakePropertyService::Entropy(26.85, 0.351325), points[0].S);
    EXPECT_NEAR(0.601325, points[1].P, 1e-12);
    EXPECT_EQ(points[0].H, points[1].H);
    EXPECT_DOUBLE_EQ(FakePropertyService::SaturationTemperature(points[1].P), points[1].T);
    EXPECT_DOUBLE_EQ(FakePropertyService::FlashEntropy(points[1].P, points[1].H), points[1].S);
    EXPECT_DOUBLE_EQ(1 / points[1].D, points[1].V);
    ASSERT_EQ(1, service.CallCount("GetPropertiesPH"));
    EXPECT_EQ(points[1].P, service.Calls("GetPropertiesPH")[0].first);
    EXPECT_EQ("R134A", service.selected.back());
}

TEST_F(MolObjPoints, AfterAnInvalidPointAThrottledPointHasItsPressureAlone)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0), Channels(2, 3, 0, 0, 1), Channels(2, 3, 3, 0) };
    app.Append(app.live, { 0.3, kNaN, 0.5, 10 });

    const std::vector<MolPoint>& points = LivePoints(0);

    ASSERT_EQ(3u, points.size());
    ExpectInvalid(points[0]);
    EXPECT_DOUBLE_EQ(0.5, points[1].P);
    ExpectInvalid(MolPoint { kMolInvalid, points[1].T, points[1].H, points[1].S, points[1].V, points[1].D });
    EXPECT_EQ(0, service.CallCount("GetPropertiesPH"));
    EXPECT_DOUBLE_EQ(FakePropertyService::Enthalpy(10, 0.5), points[2].H);
}

TEST_F(MolObjPoints, PointsWithoutGoodInputsAreInvalid)
{
    const struct {
        const char* name;
        INT64 record;
        MolChannelInfo channels;
        int atmoMode;
        int atmoChannel;
    } cases[] = {
        { "a negative record", -1, Channels(0, 3, 1, 0), 0, 0 },
        { "a pressure not in the scan", 0, Channels(kChannels, 3, 1, 0), 0, 0 },
        { "a temperature of bad status", 0, Channels(0, 3, 2, 0), 0, 0 },
        { "an added atmosphere of bad status", 0, Channels(0, 3, 1, 0), 1, 2 },
        { "an added atmosphere not in the scan", 0, Channels(0, 3, 1, 0), 1, kChannels },
    };
    app.Append(app.live, { 0.3, 10, kNaN, 1013 });
    for (const auto& row : cases) {
        chart->Ch1.ChnInfs = { row.channels };
        chart->SetCh1Atmosphere(1, row.atmoMode, 1013.25, 1, kFirstNumber + row.atmoChannel, 1);
        const std::vector<MolPoint>& points = LivePoints(row.record);
        ASSERT_EQ(1u, points.size()) << row.name;
        ExpectInvalid(points[0]);
    }
    EXPECT_EQ(0, service.CallCount("GetPropertiesTP"));
}

TEST_F(MolObjPoints, AMeasuredAtmosphereIsAddedOnlyWhenAskedFor)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0) };
    app.Append(app.live, { 0.3, 10, kNaN, 1000 });

    chart->SetCh1Atmosphere(1, 1, 0, 1, kFirstNumber + 3, 1);
    EXPECT_DOUBLE_EQ(0.4, LivePoints(0)[0].P);
    chart->SetCh1Atmosphere(0, 1, 0, 1, kFirstNumber + 2, 1);
    EXPECT_DOUBLE_EQ(0.3, LivePoints(0)[0].P);
}

TEST_F(MolObjPoints, EachSetReadsItsOwnStoreAndAStoreWithoutRecordsGivesInvalidPoints)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0) };
    chart->Ch2.ChnInfs = { Channels(2, 3, 3, 0), Channels(0, 3, 1, 0) };
    app.Append(app.live, { 0.3, 10, 0.6, 20 });
    app.Append(app.live, { 0.4, 11, 0.7, 21 });
    chart->Prepare();

    chart->ComputeCh1Points(1);
    chart->ComputeCh2Points(0);
    chart->ComputeCh1PreviousPoints(0);
    app.Append(app.last, { 1.5, 30, 1.6, 40 });
    chart->ComputeCh2PreviousPoints(0);

    ASSERT_EQ(1u, chart->Ch1Points.size());
    EXPECT_DOUBLE_EQ(0.4, chart->Ch1Points[0].P);
    ASSERT_EQ(2u, chart->Ch2Points.size());
    EXPECT_DOUBLE_EQ(20, chart->Ch2Points[0].T);
    EXPECT_DOUBLE_EQ(0.3, chart->Ch2Points[1].P);
    ASSERT_EQ(1u, chart->Bc1Points.size());
    ExpectInvalid(chart->Bc1Points[0]);
    ASSERT_EQ(2u, chart->Bc2Points.size());
    EXPECT_DOUBLE_EQ(1.6, chart->Bc2Points[0].P);
    EXPECT_DOUBLE_EQ(30, chart->Bc2Points[1].T);
}

TEST_F(MolObjPoints, LibraryErrorsAreLoggedAndThePointKept)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0), Channels(2, 3, 0, 0, 1) };
    app.Append(app.live, { 0.3, 10, 0.2 });
    service.Fail("GetPropertiesTP", [](double, double) { return true; }, 5, "TP failed", 123.0);
    service.Fail("GetPropertiesPH", [](double, double) { return true; }, -7, "PH warned");
    moltest::DebugText debug;

    const std::vector<MolPoint>& points = LivePoints(0);

    ASSERT_EQ(2u, points.size());
    EXPECT_EQ(123.0, points[0].H);
    EXPECT_EQ(123.0, points[1].H);
    const std::string text = debug.Take();
    EXPECT_NE(std::string::npos, text.find("プロット00：TPFLSH(10,0.3)エラー：5:TP failed\n")) << text;
    EXPECT_NE(std::string::npos, text.find("プロット01：PHFLSH(0.2,123)エラー：-7:PH warned\n")) << text;
    for (const char* timing : { "プロット00：", "プロット01：", "プロット情報：" })
        EXPECT_NE(std::string::npos, text.find(std::string(timing) + "      0 ms\n")) << timing;
}

TEST_F(MolObjPoints, AFluidThatCannotBeSelectedGivesInvalidPoints)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0) };
    app.Append(app.live, { 0.3, 10 });
    service.failingFluid = "R134A";

    const std::vector<MolPoint>& points = LivePoints(0);

    ASSERT_EQ(1u, points.size());
    ExpectInvalid(points[0]);
    EXPECT_EQ(0, service.CallCount("GetPropertiesTP"));
}

TEST_F(MolObjPoints, WithoutLibraryOrTablesThePointsStayAsTheyWere)
{
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0) };
    app.Append(app.live, { 0.3, 10 });
    chart->Ch1Points = { MolPoint::Zero(), MolPoint::Zero() };
    service.m_loaded = false;

    EXPECT_EQ(2u, LivePoints(0).size());
    EXPECT_EQ(0, service.CallCount("GetPropertiesTP"));
}

TEST_F(MolObjPoints, TheCo2TablesRowRepeatsWithTheRecordNumber)
{
    MolCo2TableMode = true;
    MolCo2DataTable.clear();
    for (int row = 0; row < 3; ++row)
        MolCo2DataTable.push_back({ MolPoint { 3.0 + row, 1, 400.0 + row, 1.8, 0.01, 100 },
            MolPoint { 9.0 + row, 110, 480.0 + row, 1.9, 0.004, 250 } });
    chart->Ch1.ChnInfs = { Channels(0, 3, 1, 0), Channels(2, 3, 3, 0, 1), Channels(2, 3, 3, 0) };

    for (const INT64 record : { INT64 { 0 }, INT64 { 3 }, INT64 { 6 }, INT64 { 3000000000 } }) {
        const std::vector<MolPoint>& points = LivePoints(record);
        ASSERT_EQ(3u, points.size());
        EXPECT_EQ(3.0, points[0].P) << record;
        EXPECT_EQ(400.0, points[0].H);
        EXPECT_EQ(100, points[0].D);
        EXPECT_EQ(9.0, points[1].P);
        EXPECT_EQ(110, points[1].T);
        EXPECT_EQ(400.0, points[1].H) << "the throttled point takes the previous enthalpy";
        ExpectInvalid(points[2]);
    }
    EXPECT_EQ(4.0, LivePoints(4)[0].P);
    for (const MolPoint& point : LivePoints(-3))
        ExpectInvalid(point);
    MolCo2DataTable.clear();
    for (const MolPoint& point : LivePoints(0))
        ExpectInvalid(point);
    EXPECT_TRUE(service.selected.empty());
}

TEST_F(MolObjPoints, PointsMapToThePlotFromItsBottomLeft)
{
    chart->XsclLog = 0;
    chart->XsclMin = 100;
    chart->XsclMax = 600;
    chart->YsclLog = 0;
    chart->YsclMin = 0;
    chart->YsclMax = 4;
    const std::vector<MolPoint> points = { MolPoint { 1, 20, 350, 1.5, 0.1, 10 }, MolPoint {} };
    MolPixels pixels;
    chart->MapPoints(points, pixels);
    ASSERT_EQ(2u, pixels.size());
    EXPECT_EQ(250, pixels[0].x);
    EXPECT_EQ(300, pixels[0].y);
    EXPECT_EQ(-500, pixels[1].x);
    EXPECT_EQ(800, pixels[1].y);

    chart->Diagram = 1;
    chart->XsclMin = 0;
    chart->XsclMax = 5;
    chart->YsclMin = -100;
    chart->YsclMax = 100;
    chart->MapPoints(points, pixels);
    EXPECT_EQ(150, pixels[0].x);
    EXPECT_EQ(160, pixels[0].y);
}

} // namespace
