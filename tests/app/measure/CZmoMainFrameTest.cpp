// The measurement program's frame opens the manual output dialog on message
// 0x83F8 with the running device list and the frame's engine.

#include "acquisition/engine/CAllLogger.h"
#include "app/measure/CZmoMainFrame.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mx100/CMx100AoOutDlg.h"
#include "ui/frame/measure/MeasurementFixture.h"
#include "win/kernel/DialogResults.h"

#include <tuple>

namespace zmotest {
namespace {

using Queued = std::tuple<int, int, double>;

class AoRecordingEngine : public CSamplingThread {
public:
    void QueueAoWrite(int index, int channel, double value) override { queued.emplace_back(index, channel, value); }
    std::vector<Queued> queued;
};

class AoFrame : public CZmoMainFrame {
public:
    AoFrame()
    {
        auto owned = std::make_unique<AoRecordingEngine>();
        engine = owned.get();
        ReplaceSamplingThread(std::move(owned));
    }
    AoRecordingEngine* engine = nullptr;

protected:
    std::string GetFrameClassName() const override
    {
        return CZmoMainFrame::GetFrameClassName() + "-" + std::to_string(getpid());
    }
};

// Device 1 of the running list an MW100 with an AO module in slot 5
// (channels 51 to 58), its outputs arbitrary on 0 … 10 V.
class ZmoMainFrameAoOutput : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        auto* unit = new CMw100;
        unit->SetModuleType(5, Mw100Models::kAoModule);
        for (int n = 51; n <= 58; ++n) {
            CMw100AoPwmInfo info;
            info.Reset(CMw100AoPwmInfo::kAoCom);
            info.SpanMin = 0;
            info.SpanMax = 10000;
            unit->SetAoPwmInfo(n, info);
        }
        app.GetDeviceList()->AddLogger(CreatePlainDriver());
        app.GetDeviceList()->AddLogger(unit);
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new AoFrame; }, [] { return new CZmoView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        aoFrame = dynamic_cast<AoFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, aoFrame);
    }
    void TearDown() override
    {
        if (aoFrame != nullptr && aoFrame->GetSafeHwnd() != nullptr)
            aoFrame->DestroyWindow();
        MeasurementTest::TearDown();
    }
    LRESULT Send(WPARAM device, const char* channels)
    {
        return aoFrame->SendMessage(0x83F8, device, reinterpret_cast<LPARAM>(channels));
    }

    AoFrame* aoFrame = nullptr;
};

TEST_F(ZmoMainFrameAoOutput, TheMessageOpensTheDialogOnTheFirstFiveChannelsAndItQueuesThroughTheFramesEngine)
{
    std::vector<std::string> shown;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        EXPECT_EQ(IDD_MX100_AO_OUT, dialog.GetTemplate().id);
        for (int k = 0; k < static_cast<int>(CMx100AoOutDlg::kMaxChannels); ++k)
            shown.push_back(dialog.GetDlgItemText(IDC_MX100_AO_CHANNEL1 + k));
        EXPECT_EQ("1", dialog.GetDlgItemText(IDC_MX100_AO_DEVICE));
        win::testing::SetText(dialog, IDC_MX100_AO_VALUE, "7.5");
        win::testing::Click(dialog, IDC_MX100_AO_SEND);
        win::testing::Click(dialog, IDOK);
    });
    EXPECT_EQ(0, Send(1, "51,52,53,54,55,56"));
    EXPECT_EQ((std::vector<std::string> { "51", "52", "53", "54", "55" }), shown);
    EXPECT_EQ((std::vector<Queued> { { 1, 51, 7.5 }, { 1, 52, 7.5 }, { 1, 53, 7.5 }, { 1, 54, 7.5 }, { 1, 55, 7.5 } }),
        aoFrame->engine->queued);
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(ZmoMainFrameAoOutput, ADeviceOfAnotherKindIsRefusedWithItsNumber)
{
    EXPECT_EQ(0, Send(0, "51"));
    EXPECT_EQ(std::vector<std::string> { "測定器がアナログ出力に対応していません。No.0\n" }, MessageTexts());
    EXPECT_TRUE(aoFrame->engine->queued.empty());
}

} // namespace
} // namespace zmotest
