/*
 * Checks how the recording of an earlier run is loaded so that it lines up with the running one.
 * The fixture writes a file of 100 scans, one per second, and a store for the running measurement
 * that holds a single, much later scan. Loading copies the condition and the scans out of the file
 * and then moves the times so that the first scan falls on that newest one. The progress window is
 * stepped once per ten scans, and this is also where a test can cancel.
 */
#include "app/shared/CLastValueServices.h"
#include "model/ScanChannels.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "support/TestEnvironment.h"
#include "ui/controls/CProgressDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kRecords = 100;
constexpr int kRecordedStart = 1700000000;
constexpr int kNewestSeconds = 1800000000;

// Acts as the user who presses Esc before the given step.
class EscapeAtStep : public CProgressDlg {
public:
    // Step 0 never comes, because the count is raised before it is compared, so 0 means that the
    // user does not cancel.
    explicit EscapeAtStep(int step)
        : m_escapeStep(step)
    {
    }

    int StepIt() override
    {
        // The key has to be pressed before the base class takes the step, so that the cancel
        // request is already there during this step.
        if (++steps == m_escapeStep)
            win::testing::PressKey(*this, VK_ESCAPE);
        // The title is kept here because the window no longer exists once the load returns.
        if (steps == 1)
            title = GetWindowText();
        return CProgressDlg::StepIt();
    }

    int steps = 0;
    std::string title;

private:
    int m_escapeStep;
};

class LastValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests count message boxes, so those of an earlier test must not be left over.
        win::testing::Reset();
        CConditionInfoAll recorded;
        recorded.SetChannelCounts(2, 0);
        recorded.GetCondition()->Title = "Earlier";
        recorded.GetCondition()->Interval = 1000;
        recorded.GetChannel(0)->Title = "Inlet";
        recorded.GetChannel(0)->SetDecimals(1);
        recorded.GetChannel(1)->Title = "Outlet";
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, recorded.GetCondition(), &recorded.GetChannelList()));
        auto scan = std::make_unique<CGetBuffer>(ScanChannelsOf(recorded));
        for (int i = 0; i < kRecords; ++i) {
            scan->SetTime(kRecordedStart + i, 0);
            // Channel 0 has one decimal, so scan 42 is stored as 4.2. Channel 1 has none and holds
            // the scan number itself.
            scan->SetChannelValue(0, i / 10.0);
            scan->SetChannelValue(1, i);
            ASSERT_GT(file.AppendRecord(*scan, 0), 0);
        }
        ASSERT_TRUE(file.Close());

        CConditionInfoAll running;
        // The running condition has one channel and the file two; the load needs only the time of
        // the newest scan from this store.
        running.SetChannelCounts(1, 0);
        auto newest = std::make_unique<CGetBuffer>(ScanChannelsOf(running));
        ASSERT_EQ(current.Init(10, 1, 0, running.GetChannelList(), newest->GetScanRecordSize()), 0);
        newest->SetTime(kNewestSeconds, 500);
        current.AppendRecord(*newest);
    }

    const std::string path = zmotest::TestFolder() + "/Earlier.SBD";
    CConditionInfoAll condition;
    CDataMem store;
    CDataMem current;
    CLastValueServices services;
};

TEST_F(LastValues, WholeFileStartsAtTheNewestScan)
{
    EscapeAtStep progress(0);
    ASSERT_TRUE(services.LoadLastValueFile(path, condition, store, &current, progress));
    EXPECT_EQ(progress.title, "前回値データファイル読み込み中...");
    EXPECT_EQ(progress.steps, kRecords / 10);
    EXPECT_EQ(progress.GetSafeHwnd(), nullptr) << "the window goes at the end";
    EXPECT_EQ(condition.GetCondition()->Title, "Earlier");
    EXPECT_EQ(condition.GetChannelCount(0), 2);
    EXPECT_EQ(condition.GetTitle(1), "Outlet");
    ASSERT_EQ(store.GetRecordCount(), kRecords);
    EXPECT_EQ(store.GetRecordTimeMs(0), kNewestSeconds * 1000LL + 500);
    // The one second between scans survives the move, so the last scan lies 99 s after the first.
    // The factor 1000LL forces 64-bit arithmetic, as the product does not fit an int.
    EXPECT_EQ(store.GetRecordTimeMs(kRecords - 1), (kNewestSeconds + kRecords - 1) * 1000LL + 500);
    EXPECT_DOUBLE_EQ(store.GetValue(42, 0), 4.2);
    EXPECT_DOUBLE_EQ(store.GetValue(42, 1), 42);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(LastValues, CancelAnsweredYesStopsTheRead)
{
    // The question comes at step 3, after 3 * 10 scans. Stopping still counts as a successful
    // load: the result is true and the 30 scans stay in the store.
    EscapeAtStep progress(3);
    win::testing::AnswerNextMessageBox(IDYES);
    ASSERT_TRUE(services.LoadLastValueFile(path, condition, store, &current, progress));
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "ファイルの読み込みを中止しますか？");
    // The low four bits hold the button set; the mask drops icon and default button flags.
    EXPECT_EQ(win::testing::MessageBoxes()[0].type & 0xF, MB_YESNO);
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(store.GetRecordCount(), 30);
    EXPECT_EQ(store.GetRecordTimeMs(0), kNewestSeconds * 1000LL + 500) << "what was read is still moved";
}

TEST_F(LastValues, CancelAnsweredNoReadsOn)
{
    EscapeAtStep progress(3);
    win::testing::AnswerNextMessageBox(IDNO);
    ASSERT_TRUE(services.LoadLastValueFile(path, condition, store, &current, progress));
    EXPECT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(store.GetRecordCount(), kRecords);
}

TEST_F(LastValues, WithoutCurrentScansTheRecordedTimesStay)
{
    CDataMem empty;
    EscapeAtStep progress(0);
    ASSERT_TRUE(services.LoadLastValueFile(path, condition, store, &empty, progress));
    // The file was recorded with 0 ms, so without a newest scan to move to, the first time is the
    // recorded second exactly.
    EXPECT_EQ(store.GetRecordTimeMs(0), kRecordedStart * 1000LL);
}

TEST_F(LastValues, MissingFileLeavesTheStore)
{
    // Fills the store first, so that the failed load after it has something it could destroy.
    ASSERT_TRUE(services.LoadLastValueFile(path, condition, store, &current));
    EscapeAtStep progress(0);
    EXPECT_FALSE(services.LoadLastValueFile(path + ".none", condition, store, &current, progress));
    EXPECT_EQ(store.GetRecordCount(), kRecords);
    EXPECT_EQ(progress.GetSafeHwnd(), nullptr);
}

} // namespace
