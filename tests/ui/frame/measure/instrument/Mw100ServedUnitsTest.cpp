// Three MW100 units on loopback whose first reads the other two over Modbus:
// sending a stored condition and the channel list's send gather the other
// units' channels into the first unit's table, which then sends their
// alarms once.

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CChannelSetListDlg.h"
#include "ui/controls/CListCtrlEx.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "sim/mw100/Mw100Simulator.h"
#include "ui/frame/measure/MeasurementFixture.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <array>

namespace zmotest {
namespace {

constexpr int kUnits = 3;
constexpr int kInputs = 4;
constexpr int kServedChannels = (kUnits - 1) * kInputs;

using Lines = std::vector<std::string>;

class Mw100ServedUnits : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        app.RegisterDeviceType(10, "MW100", CreateMw100Driver);
        for (auto& simulator : simulators) {
            ASSERT_TRUE(simulator.StartTcp());
            simulator.Unit().InputChannels[0] = kInputs;
            simulator.Unit().Models[0] = "MX110UNVH04";
        }
        for (int k = 0; k < kServedChannels; ++k)
            simulators[0].Unit().CalcChannels[static_cast<std::size_t>(k)].On = true;
    }
    void TearDown() override
    {
        for (auto& simulator : simulators)
            simulator.Stop();
        MeasurementTest::TearDown();
    }

    // Unit 0 reads the others' channels into its computation channels 1 on;
    // channel 1 of unit u has a high alarm at 1000 + u.
    CMw100* MakeUnit(int unit)
    {
        auto* driver = new CMw100;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulators[static_cast<std::size_t>(unit)].Port());
        driver->SetModuleType(0, Mw100Models::kUniversalH04);
        auto& first = *static_cast<CMw100RangeInfo*>(driver->GetRangeInfo(0));
        first.AlarmType[0] = 1;
        first.AlarmValue[0] = 1000 + unit;
        if (unit == 0) {
            driver->SetCalcEnable(1);
            driver->Context().ModbusSettings.ModbusClientMode = 1;
            driver->Context().ModbusSettings.TopCalcChannel = 0;
            CMw100MathSettings math;
            for (int k = 0; k < kServedChannels; ++k) {
                math.Channels[static_cast<std::size_t>(k)].Mode = 1;
                math.Channels[static_cast<std::size_t>(k)].Formula = FormatText("C%03d", k + 1);
            }
            driver->SetMathSettings(math);
        }
        return driver;
    }
    void AddUnits(CAllLogger& devices)
    {
        for (int unit = 0; unit < kUnits; ++unit)
            devices.AddLogger(MakeUnit(unit));
    }
    // A stored condition of the three units with their instrument files.
    void StoreCondition()
    {
        WriteCondition("Line", kUnits * kInputs, 1000, 1000);
        CConditionInfoAll set;
        ASSERT_TRUE(set.Load("Line", false, nullptr));
        CConditionInfo& header = *set.GetCondition();
        header.RecorderType = { 10, 10, 10 };
        header.RecorderChannelMax = { kInputs, kInputs, kInputs };
        header.RecorderMax = kUnits;
        ASSERT_TRUE(set.Save("Line", nullptr));
        CAllLogger devices;
        AddUnits(devices);
        ASSERT_TRUE(devices.SaveLoggerFiles(app.GetProgramFolder(), "Line"));
    }
    Lines AlarmLinesOf(int unit)
    {
        Lines lines;
        for (const std::string& line : simulators[static_cast<std::size_t>(unit)].Received())
            if (line.rfind("SAA", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    void ExpectServedAlarmsSentOnce()
    {
        const Lines alarms = AlarmLinesOf(0);
        EXPECT_EQ(static_cast<std::size_t>(kServedChannels), alarms.size()) << "each served channel once";
        EXPECT_EQ(1, std::count(alarms.begin(), alarms.end(), "SAA001,1,H,1001,OFF;SAA001,2,OFF;SAA001,3,OFF;SAA001,4,OFF"))
            << "unit 2's first channel at the first position after unit 1's channels";
        EXPECT_EQ(1, std::count(alarms.begin(), alarms.end(), "SAA005,1,H,1002,OFF;SAA005,2,OFF;SAA005,3,OFF;SAA005,4,OFF"))
            << "unit 3's after unit 2's";
        EXPECT_TRUE(AlarmLinesOf(1).empty());
        EXPECT_TRUE(AlarmLinesOf(2).empty());
    }

    std::array<zmosim::Mw100Simulator, kUnits> simulators;
};

TEST_F(Mw100ServedUnits, SendingAStoredConditionGathersTheServedChannelsAndSendsTheirAlarmsAtTheEnd)
{
    StoreCondition();
    OpenFrame();
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kSendConditionMessage, 0));
    ExpectServedAlarmsSentOnce();
    EXPECT_EQ(2, simulators[0].Connections()) << "its own send, then the served alarms";
    for (int unit = 1; unit < kUnits; ++unit)
        EXPECT_EQ(1, simulators[static_cast<std::size_t>(unit)].Connections());
}

class Mw100ServedUnitsList : public Mw100ServedUnits {
protected:
    void SetUp() override
    {
        Mw100ServedUnits::SetUp();
        AddUnits(devices);
        devices.FillConditionChannels(condition, true);
    }
    // The channel list's send of every instrument (one row selected).
    BOOL SendFromList()
    {
        CChannelSetListDlg dialog(&condition, &devices);
        BOOL sent = FALSE;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CChannelSetListDlg&>(shown);
            auto& grid = dynamic_cast<CListCtrlEx&>(*list.GetDlgItem(IDC_CHANNEL_LIST_GRID));
            grid.SetItemSelected(-1, FALSE);
            grid.SetItemSelected(0, TRUE);
            sent = list.SendToInstruments();
            win::testing::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
        return sent;
    }
    CRangeInfo& Served(int position) { return *devices.GetLogger(0)->GetRangeInfo(position); }

    CAllLogger devices;
    CConditionInfoAll condition;
};

TEST_F(Mw100ServedUnitsList, TheChannelListsSendGathersTheServedChannelsLikeTheCondition)
{
    EXPECT_TRUE(SendFromList());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_EQ(1001, Served(kInputs).AlarmValue[0]);
    EXPECT_EQ(1002, Served(2 * kInputs).AlarmValue[0]);
    ExpectServedAlarmsSentOnce();
}

TEST_F(Mw100ServedUnitsList, AFailedModbusSendIsShownAndTheCommandStillDone)
{
    simulators[0].ReplyNext("SAA001", "E1,999\r\n");
    EXPECT_TRUE(SendFromList());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    const auto& box = win::testing::MessageBoxes()[0];
    EXPECT_EQ("エラー", box.caption);
    EXPECT_EQ(0u, box.text.rfind("Modbus設定\nCH", 0)) << box.text;
    EXPECT_EQ('\n', box.text.back());
    EXPECT_EQ(devices.GetLogger(0)->GetErrorText(), box.text.substr(11, box.text.size() - 12));
}

} // namespace
} // namespace zmotest
