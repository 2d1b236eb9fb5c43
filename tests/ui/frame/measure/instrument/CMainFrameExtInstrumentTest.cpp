// The measurement frame starting a SMARTDAC+ unit simulated on loopback that
// stalls or talks on without answering: the window keeps answering while
// the instruments are prepared, a failed start tells the user on the
// user-interface thread, and a close or the log-off cancels the start and
// ends the program in order.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/DribblingPeer.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "ui/frame/measure/MeasurementFixture.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"

#include <csignal>
#include <functional>
#include <thread>

namespace zmotest {
namespace {

std::atomic<int> g_unitPort { 0 };

CV4Logger* CreateUnitDriver()
{
    const zmosim::SmartDacSimConfig unit = StandardUnit();
    auto* driver = new CSmartDaq;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(g_unitPort);
    driver->SetUserName(unit.UserName);
    driver->SetUserId(unit.UserId);
    driver->SetPassword(unit.Password);
    return driver;
}

// The frame with its own engine; it notes on which thread the engine's
// messages for the user reach it.
class UnitFrame : public CMainFrameExt {
public:
    std::vector<bool> messagesOnUiThread;

protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-" + std::to_string(getpid());
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CMainFrameNotify::kShowMessage)
            messagesOnUiThread.push_back(win::IsUiThread());
        return CMainFrameExt::WindowProc(message, wParam, lParam);
    }
};

class UnitStart : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        StartSimulator();
        DeviceTypeTable().SetFactory(18, CreateUnitDriver);
        WriteCondition("Line", 2, 1000, 1000);
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new UnitFrame; }, [] { return new CZmoView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        unitFrame = dynamic_cast<UnitFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, unitFrame);
        window = unitFrame->GetSafeHwnd();
        app.Settings().ActiveTitle = "Line";
        app.MeasurementRun().UnattendedStart = TRUE;
    }
    void TearDown() override
    {
        if (win::IsWindow(window))
            unitFrame->DestroyWindow();
        simulator->Stop();
        MeasurementTest::TearDown();
    }

    void StartSimulator()
    {
        if (simulator)
            simulator->Stop();
        simulator = std::make_unique<zmosim::SmartDacSimulator>(StandardUnit());
        ASSERT_TRUE(simulator->StartTcp());
        g_unitPort = simulator->Port();
    }

    // The start, with another thread acting as the user meanwhile; their sends
    // are served until the user is done, should the start end before them.
    void StartWhile(const std::function<void()>& user)
    {
        std::atomic<bool> done { false };
        std::thread acting([&] {
            user();
            done = true;
        });
        unitFrame->StartMeasurement();
        EXPECT_TRUE(win::WaitServingSentMessages([&] { return done.load(); }, 10000));
        acting.join();
    }

    // The window is gone once what is queued has been handled.
    bool ClosesSoon()
    {
        for (int step = 0; step < 100 && win::IsWindow(window); ++step)
            win::testing::PumpMessages(20);
        return !win::IsWindow(window);
    }

    const INT64 startSeconds = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock { startSeconds };
    std::unique_ptr<zmosim::SmartDacSimulator> simulator;
    UnitFrame* unitFrame = nullptr;
    win::HWND window = nullptr;
};

TEST_F(UnitStart, AUnitThatNeverAnswersItsLoginFailsTheStartWithinTheDeadlineWithTheLostLineMessage)
{
    // Each read of the login waits 5 s at most; four of them make the deadline.
    constexpr DWORD kDeadlineMs = 20000;
    struct Case {
        const char* unit;
        const char* talk;
        bool dribbles;
    };
    const Case cases[] = {
        { "EA forever", "EA\r\n", false },
        { "junk forever", "junk\r\n", false },
        { "a byte every 4 s", "junk", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        win::testing::Reset();
        unitFrame->messagesOnUiThread.clear();
        std::unique_ptr<DribblingPeer> peer;
        if (c.dribbles) {
            peer = std::make_unique<DribblingPeer>("", c.talk, startSeconds * 1000);
            g_unitPort = peer->Port();
        } else {
            StartSimulator();
            simulator->FloodGreeting(c.talk);
        }

        unitFrame->StartMeasurement();

        EXPECT_FALSE(app.IsMeasuring());
        EXPECT_EQ(std::vector<std::string> { "1 台目の初期化処理に失敗しました。\n\nTime Out" }, MessageTexts());
        EXPECT_EQ(std::vector<bool> { true }, unitFrame->messagesOnUiThread) << "the box is shown on the user-interface thread";
        EXPECT_EQ(0, app.GetDeviceList()->GetCount());
        EXPECT_FALSE(unitFrame->IsBusy());
        if (peer) {
            EXPECT_LE(peer->Elapsed(), kDeadlineMs + 2 * DribblingPeer::kStepMs);
            peer.reset();
            CAcquisitionClock::Install(&clock);
        }
    }
}

TEST_F(UnitStart, WhileTheUnitStallsTheWindowAnswersRefusesAStartAndACloseCancelsTheStart)
{
    simulator->StallNext("_INF");
    BusyProbe probe(*unitFrame, CMainFrameExt::kStartCommand);
    ASSERT_TRUE(probe.Make());
    bool answered = false;

    const auto began = std::chrono::steady_clock::now();
    StartWhile([&] {
        if (!simulator->WaitForLine("_INF"))
            return;
        answered = probe.Answers();
        win::SendMessage(window, WM_COMMAND, CMainFrameExt::kStartCommand);
        win::PostMessage(window, WM_CLOSE);
    });
    const auto took = std::chrono::steady_clock::now() - began;

    EXPECT_TRUE(answered) << "a posted message was handled while the start was in progress";
    EXPECT_TRUE(probe.busyAndGreyed);
    EXPECT_EQ(1, simulator->Connections()) << "no second start inside the first";
    // Unwoken, the stalled reply would hold the start for the line's time-out of 5 s.
    EXPECT_LT(took, std::chrono::seconds(4));
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_TRUE(win::IsWindow(window)) << "nothing is destroyed inside the start";
    EXPECT_TRUE(MessageTexts().empty()) << "nobody is left to answer a box";
    EXPECT_NE(std::string::npos, Log().find("1 台目の初期化処理に失敗しました。"));
    EXPECT_TRUE(ClosesSoon()) << "the close comes once the start has ended";
}

TEST_F(UnitStart, ATerminationSignalDuringAStalledStartEndsTheProgramInOrder)
{
    simulator->StallNext("_INF");
    unitFrame->PostMessage(WM_COMMAND, CMainFrameExt::kStartCommand);
    std::thread logOff([&] {
        EXPECT_TRUE(simulator->WaitForLine("_INF"));
        kill(getpid(), SIGTERM);
    });

    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(0, app.Run());
    const auto took = std::chrono::steady_clock::now() - began;
    logOff.join();

    EXPECT_LT(took, std::chrono::seconds(4));
    EXPECT_FALSE(win::IsWindow(window)) << "the frame is gone";
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_NE(std::string::npos, Log().find("1 台目の初期化処理に失敗しました。"));
}

} // namespace
} // namespace zmotest
