#include "app/measure/CZmoApp.h"

#include "app/services/CAboutDlg.h"
#include "core/OperationLog.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"
#include "win/io/FileSystem.h"
#include "win/io/PseudoTerminal.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using zmotest::ChildProcess;

TEST(ZmoAppAbout, TheCommandShowsTheAboutBox)
{
    SetLogFolder(zmotest::TestFolder());
    win::testing::Reset();
    CZmoApp app;
    std::string title;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        title = win::testing::GetText(dialog, IDC_ABOUT_TITLE);
        win::testing::Click(dialog, IDOK);
    });
    EXPECT_TRUE(app.OnAppCommand(CZmoApp::kAboutCommand));
    EXPECT_EQ("Zelmora Ver4 Measure", title);
    EXPECT_FALSE(app.IsDebugConsoleOpen());
    EXPECT_EQ(0, app.m_trace);
}

// With Shift, Ctrl and Alt held the command opens the console and sets the
// trace flag instead; a second time opens nothing more.
TEST(ZmoAppAbout, ShiftCtrlAltOpensOneConsoleAndSetsTheTraceFlag)
{
    SetLogFolder(zmotest::TestFolder());
    win::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    std::fflush(stdout);
    const std::string line = terminal.LineName();
    ChildProcess child([&] {
        const int fd = open(line.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            return 10;
        CZmoApp app;
        const win::testing::HeldKeys keys({ VK_SHIFT, VK_CONTROL, VK_MENU });
        for (int round = 0; round < 2; ++round)
            if (!app.OnAppCommand(CZmoApp::kAboutCommand))
                return 11;
        if (!app.IsDebugConsoleOpen() || app.m_trace != 1)
            return 12;
        if (!win::testing::Unanswered().empty())
            return 13;
        DebugPrint("%s", "traced");
        return 0;
    });
    EXPECT_EQ(0, child.Wait());
    const std::string seen = terminal.Read(4096, 200);
    const std::string program = win::GetProgramFilePath().substr(win::GetProgramFilePath().rfind('/') + 1);
    EXPECT_EQ("\x1b]2;" + program + reinterpret_cast<const char*>(u8"デバッグ") + "\x07" + "traced", seen);
}
