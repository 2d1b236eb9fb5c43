#pragma once
// A measurement frame on the offscreen platform with a stepped clock and an
// engine whose scans the test hands in, over an application whose condition
// lies in the test's program folder.

#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "app/services/CVexa95App.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "support/LogText.h"
#include "support/OutputDialogs.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/MessageRanges.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <unistd.h>
#include <utility>

namespace zmotest {

// The engine of these tests: preparation answers as told, and the scans
// are the ones the test queues.
class HandEngine : public CSamplingThread {
public:
    int PrepareAcquisition(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals) override
    {
        ++prepared;
        waitCursorWhilePreparing = win::CWaitCursor::IsShown();
        preparedDevices = deviceCount;
        preparedStart = startTime;
        preparedInterval = interval;
        for (std::size_t i = 0; i < decimals.size() && i < 8; ++i)
            decimals[i] = 1;
        return prepareResult;
    }
    INT64 Start() override
    {
        ++started;
        return 1;
    }
    void Stop() override
    {
        ++stopped;
        if (onStop)
            onStop();
    }
    void MarkStarted() override { ++marked; }
    int GetNewScanCount() override { return failed ? -1 : static_cast<int>(queued.size()); }
    int FetchScans(std::vector<CGetBuffer>& scans) override
    {
        for (CGetBuffer& scan : queued)
            scans.push_back(scan);
        const int count = static_cast<int>(queued.size());
        queued.clear();
        return count;
    }
    void QueueCommand(int index, const std::string& text) override { commands.emplace_back(index, text); }
    void RequestAlarmAck() override { ++alarmAcks; }
    void QueueDoWrite(int index, const std::string& channel, bool on) override
    {
        doWrites.push_back({ index, channel, on });
    }

    int prepareResult = 0;
    int prepared = 0;
    bool waitCursorWhilePreparing = false;
    int preparedDevices = 0;
    INT64 preparedStart = 0;
    int preparedInterval = 0;
    int started = 0;
    int stopped = 0;
    // Runs inside the stop, on the thread the frame stops the engine on.
    std::function<void()> onStop;
    int marked = 0;
    bool failed = false;
    std::vector<CGetBuffer> queued;
    std::vector<std::pair<int, std::string>> commands;
    struct DoWrite {
        int index;
        std::string channel;
        bool on;
    };
    std::vector<DoWrite> doWrites;
    int alarmAcks = 0;
};

// The frame under a class name of this test process; its start dialog and
// the platform's answers come from the test.
class HandFrame : public CMainFrameExt {
public:
    HandFrame()
    {
        auto owned = std::make_unique<HandEngine>();
        engine = owned.get();
        ReplaceSamplingThread(std::move(owned));
    }
    std::function<BOOL(SAMPLING_START_INFO&)> startDialog;
    UINT64 freeMiB = 100000;
    std::string driveFolder;
    HandEngine* engine = nullptr;
    BOOL beforeStart = TRUE;
    std::vector<std::string> startedPrograms;
    // Answers the automatic page change dialog when set; else the dialog runs.
    std::function<BOOL(AUTO_PAGE_CHANGE&)> autoPageChangeDialog;
    // The dialog this build does not have: answered by the test.
    std::vector<std::pair<int, std::vector<int>>> aoDialogs;
    int fullScreenToggles = 0;
    BOOL viewLive = TRUE;
    // Posted to the frame as a re-measure's wait begins (0: nothing).
    UINT postAtRemeasureWait = 0;
    void ToggleFullScreen() override { ++fullScreenToggles; }
    // A test that measures real instruments puts the engine in place of the hand engine.
    using CMainFrameExt::ReplaceSamplingThread;

protected:
    void WaitWhileRemeasuring(DWORD milliseconds) override
    {
        if (postAtRemeasureWait != 0)
            PostMessage(std::exchange(postAtRemeasureWait, 0U));
        CMainFrameExt::WaitWhileRemeasuring(milliseconds);
    }
    BOOL RunAutoPageChangeDialog(AUTO_PAGE_CHANGE& settings) override
    {
        return autoPageChangeDialog ? autoPageChangeDialog(settings) : CMainFrameExt::RunAutoPageChangeDialog(settings);
    }
    void RunAoOutputDialog(int unit, const std::vector<int>& values) override { aoDialogs.emplace_back(unit, values); }
    BOOL IsViewLive() const override { return viewLive; }
    BOOL OnBeforeStart() override { return beforeStart; }
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-" + std::to_string(getpid());
    }
    BOOL ShowStartDialog(const std::vector<std::string>&, SAMPLING_START_INFO& info, const std::string&) override
    {
        return startDialog ? startDialog(info) : FALSE;
    }
    UINT64 GetFreeSpaceMiB(const std::string&) override { return freeMiB; }
    std::string GetDriveFolder(char) override { return driveFolder; }
    BOOL StartProgram(const std::string& program, const std::string& arguments) override
    {
        startedPrograms.push_back(program + " " + arguments);
        return TRUE;
    }
};

// Notes, on the user-interface thread, whether the frame was busy with the
// command greyed when the probe's posted message came.
class BusyProbe : public win::CWnd {
public:
    static constexpr UINT kProbe = WM_USER + 0x52;

    BusyProbe(CMainFrameExt& frame, UINT command)
        : m_frame(frame)
        , m_command(command)
    {
    }
    bool Make() { return Create("probe", WS_OVERLAPPED, RECT { 0, 0, 10, 10 }, nullptr); }
    // From another thread: true once the posted message was handled, within 5 s.
    bool Answers()
    {
        std::future<void> handled = m_handled.get_future();
        PostMessage(kProbe);
        return handled.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
    bool busyAndGreyed = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kProbe)
            return win::CWnd::WindowProc(message, wParam, lParam);
        win::CCmdUI ui(m_command);
        m_frame.OnUpdateCommandUI(&ui);
        busyAndGreyed = m_frame.IsBusy() && ui.IsAnswered() && !ui.IsEnabled();
        m_handled.set_value();
        return 0;
    }

private:
    CMainFrameExt& m_frame;
    const UINT m_command;
    std::promise<void> m_handled;
};

inline CV4Logger* CreatePlainDriver()
{
    auto* driver = new CV4Logger;
    driver->SetLoggerType(18);
    return driver;
}

// An instance number of this test process keeps its shared block apart.
inline int TestInstanceNumber()
{
    return UniqueInstanceNumber(1);
}

// App is the application object: the shared one, or a build's own.
template <class App> class MeasurementTestOf : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(TestFolder());
        SetUnattendedMode(FALSE);
        SetUnattendedNoticeDuration(0);
        win::testing::Reset();
        app.RegisterDeviceType(18, "SMARTDAC+", CreatePlainDriver);
        app.CreateModelObjects();
        dataFolder = TestFolder() + "/data";
        app.Settings().DataPath = dataFolder;
        win::CreateFolders(dataFolder);
    }
    void TearDown() override
    {
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr)
            frame->DestroyWindow();
        app.SharedMemory().Close();
    }

    static INT64 At(int year, int month, int day, int hour, int minute, int second)
    {
        return MakeTime64(year, month, day, hour, minute, second);
    }

    // A condition of measured float channels (and calculation channels after them, each
    // counting up, unless the expressions are given).
    void WriteCondition(const std::string& name, int measured, int interval, int saveInterval, int calculated = 0,
        const std::vector<std::string>& formulas = {})
    {
        CConditionInfoAll set;
        set.EnsureCondition();
        set.SetChannelCounts(measured, calculated);
        CConditionInfo& header = *set.GetCondition();
        header.Interval = interval;
        header.SaveInterval = saveInterval;
        header.RecorderType = { 18 };
        header.RecorderChannelMax = { measured };
        header.RecorderMax = 1;
        for (int i = 0; i < measured + calculated; ++i) {
            CDispChannelInfo* channel = set.GetChannel(i);
            channel->DataType = kScanFloat;
            channel->SetDecimals(1);
            channel->Min = 0;
            channel->Max = 100;
        }
        for (int j = 0; j < calculated && formulas.empty(); ++j)
            set.AddFormula(FormatText("CH%d=CH%d+1", j + 1, j + 1));
        for (const std::string& formula : formulas)
            set.AddFormula(formula);
        ASSERT_TRUE(set.Save(name, nullptr));
    }

    void CreateSharedBlock()
    {
        std::string failure;
        ASSERT_TRUE(app.SharedMemory().Create(TestInstanceNumber(), dataFolder, TestFolder(), "", failure)) << failure;
    }

    void OpenFrame()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new HandFrame; }, [] { return new CZmoView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<HandFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        engine = frame->engine;
    }

    // An unattended start of the condition, as the auto-start makes it.
    void StartUnattended(const std::string& name)
    {
        app.Settings().ActiveTitle = name;
        app.MeasurementRun().UnattendedStart = TRUE;
        frame->StartMeasurement();
    }

    // An interactive start whose dialog chooses the file name.
    void StartWithFile(const std::string& name, const std::string& fileName)
    {
        app.Settings().ActiveTitle = name;
        frame->startDialog = [fileName](SAMPLING_START_INFO& info) {
            std::snprintf(info.FileName, sizeof info.FileName, "%s", fileName.c_str());
            return TRUE;
        };
        frame->StartMeasurement();
    }

    // A scan of the running condition at a time, every channel at value.
    CGetBuffer ScanAt(INT64 milliseconds, double value = 12.5)
    {
        CGetBuffer scan(ScanChannelsOf(*app.GetCurrentCondition()));
        scan.SetTimeMs(milliseconds);
        const int measured = app.GetCurrentCondition()->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
        for (int i = 0; i < measured; ++i)
            scan.SetChannelValue(i, value);
        return scan;
    }

    // Scans from first, count of them step apart, handed over at once.
    void HandOver(INT64 firstMs, int count, int stepMs)
    {
        for (int i = 0; i < count; ++i)
            engine->queued.push_back(ScanAt(firstMs + static_cast<INT64>(i) * stepMs));
        frame->ProcessNewScans();
    }

    // A whole recording into "<fileName>.SBD": started, count scans step apart handed over, stopped.
    void RecordFile(const std::string& name, const std::string& fileName, INT64 firstMs, int count, int stepMs)
    {
        StartWithFile(name, fileName);
        HandOver(firstMs, count, stepMs);
        frame->StopMeasurement();
    }

    std::string Log() const { return LogText(); }
    std::vector<std::string> MessageTexts() const { return dialogtest::BoxTexts(); }
    int RecordsIn(const std::string& path)
    {
        CZmDataFile file;
        if (!file.Open(path, CZmDataFile::kModeRead))
            return -1;
        const int count = file.GetRecordCount();
        file.Close();
        return count;
    }

    App app;
    HandFrame* frame = nullptr;
    HandEngine* engine = nullptr;
    std::string dataFolder;
};

using MeasurementTest = MeasurementTestOf<CVexa95App>;

} // namespace zmotest
