// The viewer as a process: it starts on its start-up page, and a close or an
// interrupt ends it in order with its settings file written.

#include "app/CEnvironmentSettings.h"
#include "core/IniFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "viewer/CViewerEnvironment.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/system/Process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr DWORD kTimeoutMs = 20000;
constexpr char kClassName[] = "ZelmoraViewer";

class ZmoViewerProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // Windows of the program and of this test meet in the test's own runtime folder.
        const std::string runtime = zmotest::TestFolder() + "/run";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        for (const char* name : { "ZelmoraViewer.ini", "Log.txt", "ZmoViewer.mem" })
            win::DeleteFile(Path(name));
        // No reserve: the test needs none of the address space.
        WriteFileBytes(Path("ZmoViewer.mem"), "");
    }

    static std::string Path(const char* name) { return zmotest::TestFolder() + "/" + name; }

    static win::RemoteWindow WaitForWindow(win::ProcessHandle& process)
    {
        for (DWORD waited = 0; waited < kTimeoutMs; waited += 20) {
            if (const win::RemoteWindow window = win::FindWindow(kClassName, nullptr))
                return window;
            if (process.Wait(0))
                return win::RemoteWindow();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return win::RemoteWindow();
    }

    // What the settings of a first start hold: every key with its default,
    // but the window rectangles: the window is where the program's desktop put it.
    static std::string DefaultSettingsText(const RECT& window)
    {
        const std::string path = Path("defaults.ini");
        CViewerEnvironment environment;
        CEnvironmentSettings settings;
        environment.Load(Path("none.ini"), settings);
        settings.MainWindowRect = settings.ViewWindowRect = window;
        environment.Save(path, settings);
        return ReadFileBytes(path);
    }
};

TEST_F(ZmoViewerProgram, ACloseOrAnInterruptEndsItInOrderWithTheDefaultSettingsWritten)
{
    for (const bool interrupt : { false, true }) {
        win::DeleteFile(Path("ZelmoraViewer.ini"));
        win::DeleteFile(Path("Log.txt"));
        win::ProcessHandle program;
        ASSERT_TRUE(win::StartProcess({ zmotest::BuildFile(ZMO_VIEWER_PROGRAM) }, &program));
        const win::RemoteWindow window = WaitForWindow(program);
        ASSERT_TRUE(window) << "the main window is published under the viewer's class name";

        if (interrupt)
            ::kill(program.ProcessId(), SIGINT);
        else
            win::PostMessage(window, WM_CLOSE, 0, 0);
        ASSERT_TRUE(program.Wait(kTimeoutMs)) << interrupt;

        EXPECT_EQ(0u, program.ExitCode()) << interrupt;
        const std::string log = ReadFileBytes(Path("Log.txt"));
        EXPECT_LT(log.find("プログラム起動"), log.find("プログラム終了")) << interrupt;
        IniFile written(Path("ZelmoraViewer.ini"));
        RECT placed {};
        written.GetRect("Environment", "MainWindowRect", placed);
        EXPECT_GT(placed.right - placed.left, 50) << interrupt;
        EXPECT_EQ(DefaultSettingsText(placed), ReadFileBytes(Path("ZelmoraViewer.ini"))) << interrupt;
    }
}

TEST_F(ZmoViewerProgram, AFolderRequestFromAnotherProcessIsRefusedAndTheProgramGoesOn)
{
    constexpr UINT kOpenDataFileInFolder = 0x8405;
    win::ProcessHandle program;
    ASSERT_TRUE(win::StartProcess({ zmotest::BuildFile(ZMO_VIEWER_PROGRAM) }, &program));
    const win::RemoteWindow window = WaitForWindow(program);
    ASSERT_TRUE(window);
    // A pointer of this process, which means nothing over there.
    const char folder[] = "/tmp";
    std::uintptr_t result = 77;
    EXPECT_EQ(0, win::SendMessageTimeout(window, kOpenDataFileInFolder, 0, reinterpret_cast<LPARAM>(folder),
                     SMTO_ABORTIFHUNG, kTimeoutMs, &result));
    win::PostMessage(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.Wait(kTimeoutMs));
    EXPECT_EQ(0u, program.ExitCode()) << "the request never reached the frame";
    EXPECT_NE(std::string::npos, ReadFileBytes(Path("Log.txt")).find("refused message 0x8405"));
}

} // namespace
