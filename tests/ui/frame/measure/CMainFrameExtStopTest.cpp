#include "MeasurementFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CScanWatchdog.h"
#include "app/COperatorLock.h"
#include "app/CPassInputDlg.h"
#include "app/SharedMemoryLayout.h"
#include "core/CModeressDlg.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/ipc/CopyData.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/SessionMessages.h"

#include <condition_variable>
#include <mutex>

using zmotest::BusyProbe;
using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

using MeasurementStop = MeasurementTest;

// A running unattended measurement that re-measures after a loss, at most limit times (0: without limit).
class MeasurementRemeasure : public MeasurementTest {
protected:
    void StartRetrying(int limit)
    {
        WriteCondition("Line", 2, 1000, 1000);
        OpenFrame();
        app.Settings().ErrorRetry = TRUE;
        app.Settings().ErrorRetryNum = limit;
        StartUnattended("Line");
    }
};

// Stands in for the server program's window: keeps the blocks it is sent.
class ServerStandIn : public win::CWnd {
public:
    std::vector<std::vector<BYTE>> blocks;
    std::vector<std::uintptr_t> tags;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            const BYTE* bytes = static_cast<const BYTE*>(data->lpData);
            blocks.emplace_back(bytes, bytes + data->cbData);
            tags.push_back(data->dwData);
            return TRUE;
        }
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

// A reader held inside its work until the line is woken, as on a dead line.
// Before the wake lets it go, the window is asked to handle a message: only
// a stop whose wait answers messages lets that happen.
class HangingInstrument : public CV4Logger {
public:
    explicit HangingInstrument(BusyProbe& probe)
        : m_probe(probe)
    {
    }
    ~HangingInstrument() override
    {
        Release();
        JoinReader();
    }
    bool WaitUntilHanging()
    {
        std::unique_lock guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [this] { return m_hanging; });
    }
    void DoIdleWork() override
    {
        std::unique_lock guard(m_lock);
        m_hanging = true;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return m_woken; });
        m_hanging = false;
    }
    void WakeReader() override
    {
        answeredBeforeWake = m_probe.Answers();
        Release();
    }
    std::atomic<bool> answeredBeforeWake { false };

private:
    void Release()
    {
        const std::lock_guard guard(m_lock);
        m_woken = true;
        m_changed.notify_all();
    }

    BusyProbe& m_probe;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_hanging = false;
    bool m_woken = false;
};

TEST_F(MeasurementStop, AStopWhoseReaderHangsAnswersMessagesAndEndsAfterTheWake)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    BusyProbe probe(*frame, CMainFrameExt::kStopCommand);
    ASSERT_TRUE(probe.Make());
    HangingInstrument instrument(probe);
    const std::atomic<BYTE> begun { 0 };
    ASSERT_EQ(0, instrument.StartAcquisition(&begun));
    ASSERT_TRUE(instrument.WaitUntilHanging());
    engine->onStop = [&instrument] { instrument.StopAcquisition(); };

    frame->StopMeasurement();
    engine->onStop = nullptr;

    EXPECT_TRUE(instrument.answeredBeforeWake) << "the window answered while the stop waited for the reader";
    EXPECT_TRUE(probe.busyAndGreyed);
    EXPECT_FALSE(instrument.IsReaderRunning());
    EXPECT_NE(std::string::npos, Log().find("reader thread did not stop"));
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_FALSE(frame->IsBusy());
}

TEST_F(MeasurementStop, WithALongSaveIntervalTheLastDisplayedScanReachesTheFile)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 10000);
    OpenFrame();
    StartUnattended("Line");
    HandOver(now * 1000, 4, 1000);
    const std::string path = app.GetDataFilePath();
    EXPECT_EQ(1, app.MeasurementRun().WrittenRecordCount);

    win::testing::AnswerNextMessageBox(IDYES);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kStopCommand);

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(std::vector<std::string> { "計測を終了しますか?" }, MessageTexts());
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    ASSERT_EQ(2, file.GetRecordCount());
    EXPECT_EQ(now + 3, file.GetRecordTime(1));
    EXPECT_NE(std::string::npos, Log().find("計測終了(手動)\r\n"));
    EXPECT_EQ(0, app.GetDeviceList()->GetCount());
    EXPECT_EQ(0, app.GetDataStore()->GetRecordCount());
    EXPECT_EQ("    ", frame->GetModePaneText());
}

TEST_F(MeasurementStop, AStopBeforeAnyRecordRemovesTheFileAndNoAnswerKeepsMeasuring)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    CreateSharedBlock();
    OpenFrame();
    StartUnattended("Line");
    const std::string path = app.GetDataFilePath();
    ASSERT_TRUE(win::FileExists(path));

    win::testing::AnswerNextMessageBox(IDNO);
    frame->ConfirmStop();
    EXPECT_TRUE(app.IsMeasuring());

    win::testing::AnswerNextMessageBox(IDYES);
    frame->ConfirmStop();
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_FALSE(win::FileExists(path));
    EXPECT_EQ(0, app.SharedMemory().GetStartedWord());
    EXPECT_EQ(kSharedStatusEnded, app.SharedMemory().GetStatusWord() & kSharedStatusEnded);
    EXPECT_EQ("", app.SharedMemory().GetDataFileName());
}

TEST_F(MeasurementStop, AConfirmedStopAsksAboutAChangedLayoutOnceAndClearsTheFlag)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_NE(nullptr, dynamic_cast<CVexa95View*>(frame->GetActiveView()));
    dynamic_cast<CVexa95View*>(frame->GetActiveView())->SetLayoutChanged(TRUE);

    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextMessageBox(IDNO);
    frame->ConfirmStop();

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(
        (std::vector<std::string> { "計測を終了しますか?", "表示情報が変更されています。この情報を保存しますか？" }),
        MessageTexts());
    EXPECT_FALSE(dynamic_cast<CVexa95View*>(frame->GetActiveView())->IsLayoutChanged());
}

// A running measurement showing its first scan, whose one page, titled "filed" in
// the layout's file, is retitled "edited" in layout-change mode.
class MeasurementStopInLayoutMode : public MeasurementTest {
protected:
    void EditLayoutWhileMeasuring(INT64 firstMs)
    {
        StartUnattended("Line");
        HandOver(firstMs, 1, 1000);
        ASSERT_EQ(0, View().GetDisplayPoint());
        CGraphLayout filed;
        filed.Pages.emplace_back();
        filed.SetPageTitle(0, "filed");
        ASSERT_TRUE(filed.SaveLayout("Shown", -1));
        ASSERT_TRUE(Layout().LoadLayout("Shown", -1));
        View().SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand);
        ASSERT_TRUE(app.IsLayoutChangeMode());
        Layout().SetPageTitle(0, "edited");
        View().RaiseChangeCount();
    }
    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    CVexa95View& View() { return *dynamic_cast<CVexa95View*>(frame->GetActiveView()); }
    std::string FiledTitle()
    {
        CGraphLayout reread;
        return reread.LoadLayout("Shown", -1) ? reread.GetPageTitle(0) : std::string("(unreadable)");
    }
};

TEST_F(MeasurementStopInLayoutMode, TheStopAsksTheLayoutQuestionAndKeepsOrDropsTheEditsByTheAnswer)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    struct Case {
        int answer;
        bool stops;
        const char* shown;
        const char* filed;
    };
    // Cancel goes first: it leaves the measurement running and the edit waiting for the next answer.
    const Case cases[] = {
        { IDCANCEL, false, "edited", "filed" },
        { IDNO, true, "filed", "filed" },
        { IDYES, true, "edited", "edited" },
    };
    for (const Case& c : cases) {
        if (!app.IsMeasuring())
            EditLayoutWhileMeasuring(now * 1000);
        const std::size_t asked = MessageTexts().size();
        win::testing::AnswerNextMessageBox(IDYES);
        win::testing::AnswerNextMessageBox(c.answer);
        frame->SendMessage(WM_COMMAND, CMainFrameExt::kStopCommand);

        const std::vector<std::string> texts = MessageTexts();
        EXPECT_EQ((std::vector<std::string> { "計測を終了しますか?", "レイアウト変更情報を書き換えますか？" }),
            std::vector<std::string>(texts.begin() + std::ptrdiff_t(asked), texts.end()))
            << c.answer;
        EXPECT_EQ(!c.stops, app.IsMeasuring()) << c.answer;
        EXPECT_EQ(!c.stops, app.IsLayoutChangeMode()) << c.answer;
        EXPECT_EQ(c.shown, Layout().GetPageTitle(0)) << c.answer;
        EXPECT_EQ(c.filed, FiledTitle()) << c.answer;
    }
}

TEST_F(MeasurementStop, AStopWhileNotMeasuringAsksNothing)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    OpenFrame();
    frame->ConfirmStop();
    EXPECT_EQ(-1, frame->StopMeasurement());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(MeasurementStop, TheLogOffAndTheCloseRequestStopWithoutAQuestion)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    for (UINT message : { UINT(WM_ENDSESSION), UINT(CMainFrame::kCloseRequest) }) {
        StartUnattended("Line");
        ASSERT_TRUE(app.IsMeasuring());
        HandOver(now * 1000, 2, 1000);
        const std::string path = app.GetDataFilePath();
        frame->SendMessage(message, TRUE);
        EXPECT_FALSE(app.IsMeasuring()) << message;
        EXPECT_EQ(CMainFrame::kMeasurementEnded, frame->GetProgramState()) << message;
        EXPECT_EQ(2, RecordsIn(path)) << "closed whole";
        win::DeleteFile(path);
    }
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    win::testing::PumpMessages(20);
    EXPECT_NE(std::string::npos, Log().find("計測終了(強制ログオフ)\r\n"));
    EXPECT_EQ(std::string::npos, Log().find("計測終了(手動)"));
    EXPECT_EQ(nullptr, app.m_pMainWnd) << "the close request closed the window";
    frame = nullptr;
}

// Closing the window while measuring takes the stop command's road: its
// question, the operator's password, the question about a changed layout.
class MeasurementClose : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        WriteCondition("Line", 2, 1000, 1000);
        OpenFrame();
        StartUnattended("Line");
        HandOver(kNow * 1000, 2, 1000);
        path = app.GetDataFilePath();
    }
    // By the close box, or by the menu's exit command.
    void Close(bool byExitCommand = false)
    {
        if (byExitCommand)
            frame->SendMessage(WM_COMMAND, CMainFrame::kExitCommand);
        else
            frame->SendMessage(WM_CLOSE);
        win::testing::PumpMessages(20);
    }
    void ExpectStillMeasuring()
    {
        EXPECT_TRUE(app.IsMeasuring());
        EXPECT_EQ(frame, app.m_pMainWnd) << "the window stays open";
        EXPECT_EQ(0, engine->stopped);
        EXPECT_EQ(std::string::npos, Log().find("計測終了(手動)"));
        const INT64 records = app.GetDataStore()->GetRecordCount();
        HandOver((kNow + records) * 1000, 1, 1000);
        EXPECT_EQ(records + 1, app.GetDataStore()->GetRecordCount()) << "scans are still taken";
    }
    static constexpr INT64 kNow = 1797328800; // 2026-12-15 10:00:00 UTC
    SteppedClock clock { kNow };
    std::string path;
};

TEST_F(MeasurementClose, NoKeepsMeasuringAndTheWindowOpen)
{
    for (bool byExitCommand : { false, true }) {
        const std::size_t asked = MessageTexts().size();
        win::testing::AnswerNextMessageBox(IDNO);
        Close(byExitCommand);
        const std::vector<std::string> texts = MessageTexts();
        EXPECT_EQ((std::vector<std::string> { "計測を終了しますか?" }),
            std::vector<std::string>(texts.begin() + std::ptrdiff_t(asked), texts.end()))
            << byExitCommand;
        ExpectStillMeasuring();
    }
}

TEST_F(MeasurementClose, AWrongPasswordUnderTheOperatorLockKeepsMeasuring)
{
    app.OperatorLock().SetPassword("pw");
    bool asked = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        asked = true;
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::SetText(dialog, IDC_PASS_INPUT_PASSWORD, "wrong");
        win::testing::Click(dialog, IDOK);
        win::testing::Click(dialog, IDCANCEL);
    });
    win::testing::AnswerNextMessageBox(IDYES);
    Close();
    EXPECT_TRUE(asked) << "the password was asked after the question";
    EXPECT_EQ((std::vector<std::string> { "計測を終了しますか?", "パスワードが違います" }), MessageTexts());
    ExpectStillMeasuring();
    app.OperatorLock().SetPassword("");
}

TEST_F(MeasurementClose, YesStopsAsksAboutTheChangedLayoutLogsAndCloses)
{
    dynamic_cast<CVexa95View*>(frame->GetActiveView())->SetLayoutChanged(TRUE);
    win::testing::AnswerNextMessageBox(IDYES);
    win::testing::AnswerNextMessageBox(IDNO);
    Close();
    EXPECT_EQ(
        (std::vector<std::string> { "計測を終了しますか?", "表示情報が変更されています。この情報を保存しますか？" }),
        MessageTexts());
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(1, engine->stopped);
    EXPECT_NE(std::string::npos, Log().find("計測終了(手動)\r\n"));
    EXPECT_EQ(std::string::npos, Log().find("計測終了(強制ログオフ)"));
    EXPECT_EQ(2, RecordsIn(path)) << "closed whole";
    EXPECT_EQ(nullptr, app.m_pMainWnd) << "the window closed";
    frame = nullptr;
}

TEST_F(MeasurementStop, ALostLineWithoutRetryEndsWithItsMessage)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    engine->failed = true;

    frame->ProcessNewScans();

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(std::vector<std::string> { "通信異常により測定を中止しました。" }, MessageTexts());
    EXPECT_EQ(1, engine->prepared);
}

TEST_F(MeasurementRemeasure, TheReMeasureCountsUpToItsLimitAndStops)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    StartRetrying(3);
    ASSERT_TRUE(app.IsMeasuring());
    engine->failed = true;
    engine->prepareResult = -1;

    frame->ProcessNewScans();
    for (int pass = 0; pass < 5; ++pass)
        win::testing::PumpMessages(20);

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(4, engine->prepared) << "the first start and three attempts";
    EXPECT_EQ(0u, app.MeasurementRun().RemeasureCount);
    EXPECT_FALSE(app.MeasurementRun().UnattendedStart);
    EXPECT_EQ(nullptr, app.MeasurementRun().RemeasureNotice);
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("再計測開始処理を終了しました。3回\r\n"));
}

TEST_F(MeasurementRemeasure, AStopRequestDuringTheFirstWaitEndsTheCycleWithoutAStart)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    StartRetrying(3);
    engine->failed = true;
    frame->postAtRemeasureWait = CMainFrameExt::kStopRemeasureMessage;

    frame->ProcessNewScans();
    win::testing::PumpMessages(20);

    EXPECT_EQ(1, engine->prepared);
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(0u, app.MeasurementRun().RemeasureCount);
    EXPECT_NE(std::string::npos, Log().find("再計測開始処理が停止されました。1回\r\n"));
}

TEST_F(MeasurementStop, TheStartCommandWithF4HeldStopsACountingReMeasureInsteadOfStarting)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.Settings().ErrorRetry = TRUE;
    app.Settings().ActiveTitle = "Line";
    app.MeasurementRun().UnattendedStart = TRUE;
    app.MeasurementRun().RemeasureCount = 2;
    {
        win::testing::HeldKeys f4 { VK_F4 };
        frame->OnStartCommand();
    }
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(0, engine->prepared);
    EXPECT_EQ(0u, app.MeasurementRun().RemeasureCount);
    EXPECT_NE(std::string::npos, Log().find("再計測開始処理が停止されました。2回\r\n"));

    app.MeasurementRun().UnattendedStart = TRUE;
    app.MeasurementRun().RemeasureCount = 2;
    frame->OnStartCommand();
    EXPECT_TRUE(app.IsMeasuring()) << "without F4 the command starts";
}

TEST_F(MeasurementRemeasure, ASuccessfulReMeasureEndsTheCycle)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    StartRetrying(0);
    engine->failed = true;
    frame->ProcessNewScans();
    ASSERT_TRUE(app.IsMeasuring()) << "started again";
    EXPECT_EQ(2, engine->prepared);
    EXPECT_EQ(0u, app.MeasurementRun().RemeasureCount);
    EXPECT_EQ(nullptr, app.MeasurementRun().RemeasureNotice);
}

TEST_F(MeasurementStop, TwoLostInstrumentsGiveOneNoticeAndTheServerHearsOfEach)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    app.ReadSwitches({ FormatText("-MW%d", zmotest::TestInstanceNumber()) });
    OpenFrame();
    ServerStandIn server;
    const std::string title = FormatText("ZmoServer%d", zmotest::TestInstanceNumber());
    ASSERT_TRUE(server.Create(title, WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    ASSERT_TRUE(server.PublishWindow(title + "Class"));

    frame->SendMessage(CMainFrameExt::kInstrumentLostMessage, 0);
    frame->SendMessage(CMainFrameExt::kInstrumentLostMessage, 1);
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kInstrumentRestoredMessage, 1));
    for (int pass = 0; pass < 50 && server.blocks.size() < 2; ++pass)
        win::testing::PumpMessages(20);

    ASSERT_NE(nullptr, frame->GetCommunicationNotice());
    EXPECT_EQ("1台目の測定器で通信エラーが発生しました",
        win::testing::GetText(*frame->GetCommunicationNotice(), IDC_MODERESS_TEXT));
    ASSERT_EQ(2u, server.blocks.size());
    for (int index = 0; index < 2; ++index) {
        std::int32_t words[3] = {};
        ASSERT_EQ(sizeof words, server.blocks[index].size());
        std::memcpy(words, server.blocks[index].data(), sizeof words);
        EXPECT_EQ(101, words[0]);
        EXPECT_EQ(4, words[1]);
        EXPECT_EQ(index, words[2]);
        EXPECT_EQ(1u, server.tags[index]);
    }
    server.DestroyWindow();
}

struct LostNoticeCase {
    LPARAM reason;
    const char* text;
};

class LostNotice : public MeasurementTest, public testing::WithParamInterface<LostNoticeCase> {};

TEST_P(LostNotice, NamesWhyTheInstrumentWasGivenUp)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    OpenFrame();
    frame->SendMessage(CMainFrameExt::kInstrumentLostMessage, 1, GetParam().reason);
    ASSERT_NE(nullptr, frame->GetCommunicationNotice());
    EXPECT_EQ(GetParam().text, win::testing::GetText(*frame->GetCommunicationNotice(), IDC_MODERESS_TEXT));
}

INSTANTIATE_TEST_SUITE_P(Reasons, LostNotice,
    testing::Values(LostNoticeCase { CScanWatchdog::kLineFailed, "2台目の測定器で通信エラーが発生しました" },
        LostNoticeCase { CScanWatchdog::kNoNewScans,
            "2台目の測定器から新しい測定データが届かなくなりました(通信エラー)" },
        LostNoticeCase { CScanWatchdog::kClockFar,
            "2台目の測定器の時計がPCの時計と大きくずれているため、測定データを記録できません。"
            "測定器の時計を合わせてください" }));

} // namespace
