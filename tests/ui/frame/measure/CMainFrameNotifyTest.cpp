#include "ui/frame/measure/CMainFrameNotify.h"

#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class Receiver : public win::CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CSamplingNotify::kDeviceLost || message == CSamplingNotify::kDeviceRestored)
            received.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CMainFrameNotify, LostAndRestoredInstrumentsArePostedToTheFrameFromTheTickThread)
{
    Receiver frame;
    ASSERT_TRUE(frame.Create("frame", WS_OVERLAPPED, RECT { 0, 0, 100, 50 }, nullptr));
    CMainFrameNotify notify;
    notify.SetFrame(&frame);

    std::thread tick([&notify] {
        notify.PostToMainWindow(CSamplingNotify::kDeviceLost, 2, 0);
        notify.PostToMainWindow(CSamplingNotify::kDeviceRestored, 2, 0);
    });
    tick.join();
    EXPECT_TRUE(frame.received.empty()) << "posted, not sent";
    win::testing::PumpMessages(20);

    ASSERT_EQ(2u, frame.received.size());
    EXPECT_EQ(CSamplingNotify::kDeviceLost, frame.received[0].first);
    EXPECT_EQ(2u, frame.received[0].second);
    EXPECT_EQ(CSamplingNotify::kDeviceRestored, frame.received[1].first);
}

TEST(CMainFrameNotify, WithoutAFrameTheNoticeGoesToTheLogAndMessagesToTheUser)
{
    SetLogFolder(zmotest::TestFolder());
    CMainFrameNotify notify;

    notify.PostToMainWindow(CSamplingNotify::kDeviceLost, 1, 0);
    win::testing::AnswerNextMessageBox(IDOK);
    notify.ShowMessage("1台目の測定器の接続に失敗しました");

    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("主ウィンドウへの通知 0x840D wParam=1"));
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("1台目の測定器の接続に失敗しました", win::testing::MessageBoxes()[0].text);
    EXPECT_EQ(UINT(MB_OK), win::testing::MessageBoxes()[0].type & 0xF);
}

} // namespace
