#include "drivers/mx100/CMx100AoOutDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100AoPwmInfo.h"
#include "drivers/mx100/Mx100Models.h"
#include "core/TextUtility.h"
#include "support/DialogControls.h"
#include "win/controls/CSliderCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Queued = std::tuple<int, int, double>;

std::string Text(win::CWnd& dialog, int id)
{
    return dialog.GetDlgItem(id)->GetWindowText();
}

class RecordingEngine : public CSamplingThread {
public:
    void QueueAoWrite(int index, int channel, double value) override
    {
        queued.emplace_back(index, channel, value);
        CSamplingThread::QueueAoWrite(index, channel, value);
    }
    std::vector<Queued> queued;
};

// Device 0 an MX100 and device 1 an MW100, each with an AO module in slot 5 (channels 51 to 58) and a PWM
// module in slot 4 (41 to 48); device 2 of a kind without analogue outputs.
class AoOutDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        m_mx100 = new CMx100;
        m_mw100 = new CMw100;
        for (CV4Logger* driver : { static_cast<CV4Logger*>(m_mx100), static_cast<CV4Logger*>(m_mw100) }) {
            driver->SetModuleType(5, Mx100Models::kAoModule);
            driver->SetModuleType(4, Mx100Models::kPwmModule);
            driver->SetModuleType(0, 0);
        }
        for (int n = 51; n <= 58; ++n) {
            SetMx100(n, CMx100AoPwmInfo::kAoManual, 0, 0, 10000);
            SetMw100(n, CMw100AoPwmInfo::kAoCom, 0, 0, 10000);
        }
        for (int n = 41; n <= 48; ++n) {
            SetMx100(n, CMx100AoPwmInfo::kPwmManual, 0, 0, 100000);
            SetMw100(n, CMw100AoPwmInfo::kPwmCom, 0, 0, 100000);
        }
        m_devices.AddLogger(m_mx100);
        m_devices.AddLogger(m_mw100);
        m_devices.AddLogger(new CV4Logger);
    }
    void SetMx100(int n, int type, int range, int minimum, int maximum)
    {
        CMx100AoPwmInfo info;
        info.Init(type);
        info.Type = type;
        info.Range = range;
        info.Min = minimum;
        info.Max = maximum;
        m_mx100->SetAoPwmInfo(n, info);
    }
    void SetMw100(int n, int type, int range, int minimum, int maximum)
    {
        CMw100AoPwmInfo info;
        info.Reset(type);
        info.Range = range;
        info.SpanMin = minimum;
        info.SpanMax = maximum;
        m_mw100->SetAoPwmInfo(n, info);
    }
    INT_PTR Run(int device, const std::vector<int>& channels, const std::function<void(CMx100AoOutDlg&)>& script)
    {
        CMx100AoOutDlg dialog(device, channels, &m_devices, &m_engine);
        return dialogtest::RunScripted<CMx100AoOutDlg>(dialog, script);
    }
    // The text of the one box shown, or "" when none was.
    static std::string OnlyBox()
    {
        const auto& boxes = win::testing::MessageBoxes();
        return boxes.size() == 1 ? boxes.front().text : std::string(boxes.size(), '?');
    }
    static win::CSliderCtrl& Slider(CMx100AoOutDlg& dialog)
    {
        return dynamic_cast<win::CSliderCtrl&>(*dialog.GetDlgItem(IDC_MX100_AO_SLIDER));
    }

    CAllLogger m_devices;
    CMx100* m_mx100 = nullptr;
    CMw100* m_mw100 = nullptr;
    RecordingEngine m_engine;
};

TEST_F(AoOutDialogTest, RefusesTargetsItCannotDriveWithTheFirstFailingCheck)
{
    SetMx100(53, CMx100AoPwmInfo::kNone, 0, 0, 10000);
    SetMx100(54, CMx100AoPwmInfo::kAoTransmit, 0, 0, 10000);
    SetMx100(55, CMx100AoPwmInfo::kAoManual, 1, 4000, 20000);
    SetMx100(56, CMx100AoPwmInfo::kAoManual, 0, 5000, 5000);
    struct Case {
        int device;
        std::vector<int> channels;
        const char* text;
    };
    const std::vector<Case> cases {
        { 3, { 51 }, "測定器番号が正しくありません。No.3\n" },
        { -1, { 51 }, "測定器番号が正しくありません。No.-1\n" },
        { 2, { 51 }, "測定器がアナログ出力に対応していません。No.2\n" },
        { 0, {}, "アナログ出力対象が設定されていません。" },
        { 0, { 51, 5 }, "このチャネルはアナログ出力モジュールのチャネルではありません。 CH5" },
        { 0, { 59 }, "このチャネルはアナログ出力モジュールに存在しません。 CH59" },
        { 0, { 51, 53 }, "スキップチャネルは除外してください。CH53" },
        { 0, { 54 }, "マニュアル出力チャネル以外は除外してください。CH54" },
        { 0, { 51, 41 }, "同一レンジのチャネルを指定してください。CH41" },
        { 1, { 51, 52, 41 }, "同一レンジのチャネルを指定してください。CH41" },
        { 0, { 51, 55 }, "同一レンジのチャネルを指定してください。CH55" },
        { 0, { 56 }, "出力範囲が正しくありません。CH56" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        win::testing::Reset();
        bool shown = false;
        EXPECT_EQ(IDCANCEL, Run(c.device, c.channels, [&](CMx100AoOutDlg&) { shown = true; }));
        EXPECT_FALSE(shown);
        EXPECT_EQ(c.text, OnlyBox());
        ASSERT_FALSE(win::testing::MessageBoxes().empty());
        EXPECT_EQ("エラー", win::testing::MessageBoxes().front().caption);
    }
}

TEST_F(AoOutDialogTest, OpensOnTheFirstChannelsSpanUnitAndPresentValue)
{
    SetMx100(51, CMx100AoPwmInfo::kAoManual, 1, 4000, 20000);
    m_mx100->SetAoPreset(51, 12.5);
    struct Case {
        int device;
        std::vector<int> channels;
        const char* unit;
        int minimum;
        int maximum;
        int position;
    };
    for (const Case& c : { Case { 0, { 51 }, "mA", 4000, 20000, 12500 }, Case { 1, { 52, 53 }, "V", 0, 10000, 0 },
             Case { 0, { 41, 42 }, "%", 0, 100000, 0 }, Case { 1, { 41 }, "%", 0, 100000, 0 } }) {
        SCOPED_TRACE(c.unit);
        Run(c.device, c.channels, [&](CMx100AoOutDlg& dialog) {
            EXPECT_EQ(c.unit, Text(dialog, IDC_MX100_AO_UNIT));
            EXPECT_EQ(FormatText("%.3f", c.position / 1000.0), Text(dialog, IDC_MX100_AO_VALUE));
            EXPECT_EQ(c.minimum, Slider(dialog).GetRangeMin());
            EXPECT_EQ(c.maximum, Slider(dialog).GetRangeMax());
            EXPECT_EQ(c.position, Slider(dialog).GetPos());
            EXPECT_EQ(1, Slider(dialog).GetLineSize());
            EXPECT_EQ((c.maximum - c.minimum) / 1000 + 1, Slider(dialog).GetNumTics());
            EXPECT_EQ(FormatText("%d", c.device), Text(dialog, IDC_MX100_AO_DEVICE));
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(i < c.channels.size() ? FormatText("%d", c.channels[i]) : "",
                    Text(dialog, IDC_MX100_AO_CHANNEL1 + static_cast<int>(i)));
            dialog.EndDialog(IDOK);
        });
        EXPECT_TRUE(win::testing::MessageBoxes().empty());
    }
}

TEST_F(AoOutDialogTest, TakesOnlyTheFirstFiveChannels)
{
    // 56 would be refused as a skipped channel if it were taken.
    SetMx100(56, CMx100AoPwmInfo::kNone, 0, 0, 10000);
    EXPECT_EQ(IDOK, Run(0, { 51, 52, 53, 54, 55, 56 }, [](CMx100AoOutDlg& dialog) {
        EXPECT_EQ("55", Text(dialog, IDC_MX100_AO_CHANNEL1 + 4));
        win::testing::Click(dialog, IDOK);
    }));
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(AoOutDialogTest, KeepsSliderAndMeterWithinTheSpanAndRefusesToSendBeyondIt)
{
    Run(0, { 51 }, [&](CMx100AoOutDlg& dialog) {
        win::testing::FocusByTab(*dialog.GetDlgItem(IDC_MX100_AO_VALUE));
        win::testing::SetText(dialog, IDC_MX100_AO_VALUE, "12");
        win::testing::FocusByTab(*dialog.GetDlgItem(IDC_MX100_AO_SEND));
        EXPECT_EQ(10000, Slider(dialog).GetPos());
        auto& meter = dynamic_cast<CMeterStatic&>(*dialog.GetDlgItem(IDC_MX100_AO_METER));
        EXPECT_EQ(10.0, meter.GetValue());
        win::testing::Click(dialog, IDC_MX100_AO_SEND);
        EXPECT_EQ("出力値が範囲外です。0.000～10.000", OnlyBox());
        win::testing::DragSliderThumb(Slider(dialog), 2500);
        EXPECT_EQ("2.500", Text(dialog, IDC_MX100_AO_VALUE));
        EXPECT_EQ(2.5, meter.GetValue());
        dialog.EndDialog(IDOK);
    });
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("警告", win::testing::MessageBoxes().front().caption);
    EXPECT_TRUE(m_engine.queued.empty());
}

TEST_F(AoOutDialogTest, QueuesTheTypedValueForEveryChannelOfEitherFamily)
{
    for (int device : { 0, 1 }) {
        SCOPED_TRACE(device);
        m_engine.queued.clear();
        Run(device, { 51, 52, 53 }, [](CMx100AoOutDlg& dialog) {
            win::testing::SetText(dialog, IDC_MX100_AO_VALUE, "7.5");
            win::testing::Click(dialog, IDC_MX100_AO_SEND);
            win::testing::Click(dialog, IDOK);
        });
        EXPECT_EQ((std::vector<Queued> { { device, 51, 7.5 }, { device, 52, 7.5 }, { device, 53, 7.5 } }),
            m_engine.queued);
    }
    EXPECT_EQ(6, m_engine.GetQueuedAoCount());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

} // namespace
