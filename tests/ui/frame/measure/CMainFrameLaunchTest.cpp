// The viewer started from the measurement, and the event commands that run a
// program or show a folder, with stand-in programs that record what they got.

#include "MeasurementFixture.h"

#include "support/ArgumentRecorder.h"
#include "ui/frame/CGraphLayout.h"
#include "win/kernel/DialogResults.h"

#include <cstdlib>
#include <filesystem>

using zmotest::AwaitRecord;
using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;
using zmotest::WriteArgumentRecorder;

namespace {

class FrameLaunch : public MeasurementTest {
protected:
    std::string Viewer() const { return TestFolder() + "/ZmoViewer"; }
    std::string Record() const { return TestFolder() + "/viewer.txt"; }
    // The viewer's record of one start by the command.
    std::string StartViewer()
    {
        std::filesystem::remove(Record());
        frame->SendMessage(WM_COMMAND, CMainFrameExt::kViewerCommand);
        return AwaitRecord(Record());
    }
};

TEST_F(FrameLaunch, TheViewerGetsThePageWhenAskedAndTheRecordedFileOnlyWhileRecording)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteArgumentRecorder(Viewer(), Record());
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    EXPECT_EQ(StartViewer(), "");
    app.Settings().AfterPageDouki = 1;
    EXPECT_EQ(StartViewer(), "[-P0]\n") << "the page without a data file";

    StartWithFile("Line", "rec");
    ASSERT_TRUE(app.IsMeasuring());
    const std::string path = app.GetDataFilePath();
    ASSERT_FALSE(path.empty());
    app.GetCurrentLayout()->Pages.resize(3);
    frame->SendMessage(WM_COMMAND, 0xFE03);
    EXPECT_EQ(StartViewer(), "[-P2]\n[" + path + "]\n");
    app.Settings().AfterPageDouki = 0;
    EXPECT_EQ(StartViewer(), "[" + path + "]\n");
    app.Settings().SamplingStart.MonitorOnly = 1;
    EXPECT_EQ(StartViewer(), "") << "recording is off";
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(FrameLaunch, AMissingViewerIsReportedWithItsPathArgumentsAndTheSystemsReason)
{
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.Settings().AfterPageDouki = 1;
    win::testing::AnswerNextMessageBox(IDOK);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kViewerCommand);
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    const win::testing::MessageBoxRecord& box = win::testing::MessageBoxes()[0];
    EXPECT_EQ(box.text, "起動に失敗しました。\n\n" + Viewer() + " -P0 \n\n" + GetErrnoText(ENOENT));
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

using FrameRunRequests = FrameLaunch;

TEST_F(FrameRunRequests, ARunRequestSplitsProgramAndArgumentsAndNeverUsesAShell)
{
    OpenFrame();
    const std::string folder = TestFolder();
    const std::string quoted = folder + "/my tools/run";
    const std::string plain = folder + "/bin/run";
    struct Case {
        std::string program;
        std::string text;
        std::string record;
    };
    const Case cases[] = {
        { quoted, "\"" + quoted + "\"  -a  b", "[-a]\n[b]\n" },
        { quoted, "\"" + quoted + "\"", "" },
        { plain, plain + " one \"two words\"", "[one]\n[two words]\n" },
        { plain, plain + " $(touch " + folder + "/pwned);x", "[$(touch]\n[" + folder + "/pwned);x]\n" },
    };
    for (const Case& c : cases) {
        const std::string record = folder + "/run.txt";
        std::filesystem::remove(record);
        WriteArgumentRecorder(c.program, record);
        EXPECT_EQ(0, frame->SendMessage(CMainFrame::kRunProgramMessage, 0, reinterpret_cast<LPARAM>(c.text.c_str())))
            << c.text;
        EXPECT_EQ(AwaitRecord(record), c.record) << c.text;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
    for (const char* refused : { static_cast<const char*>(nullptr), "", "\"/no/such/program\" -x" })
        EXPECT_EQ(-1, frame->SendMessage(CMainFrame::kRunProgramMessage, 0, reinterpret_cast<LPARAM>(refused)));
}

TEST_F(FrameRunRequests, AFolderRequestShowsAnExistingFolderWithTheDesktopOpener)
{
    OpenFrame();
    const std::string folder = TestFolder();
    const std::string record = folder + "/opened.txt";
    WriteArgumentRecorder(folder + "/opener/xdg-open", record);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder + "/opener:" + path).c_str(), 1);
    const std::string shown = folder + "/data folder";
    std::filesystem::create_directories(shown);
    const LRESULT missing
        = frame->SendMessage(CMainFrame::kOpenFolderMessage, 0, reinterpret_cast<LPARAM>((folder + "/gone").c_str()));
    const LRESULT empty = frame->SendMessage(CMainFrame::kOpenFolderMessage, 0, reinterpret_cast<LPARAM>(""));
    const LRESULT opened
        = frame->SendMessage(CMainFrame::kOpenFolderMessage, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    const std::string got = AwaitRecord(record);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(empty, -1);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(got, "[" + shown + "]\n") << "only the folder that is there was shown";
}

} // namespace
