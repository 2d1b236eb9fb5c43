#pragma once
// The measurement program started as a process in the test's folders: its
// window found by class name, its log read and its data folder named.

#include "acquisition/files/CZmDataFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/system/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace zmotest {

constexpr DWORD kStartTimeoutMs = 20000;
constexpr DWORD kEndTimeoutMs = 20000;

class ZmoMeasureProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // Windows of the program and of this test meet in the test's own runtime folder.
        const std::string runtime = zmotest::TestFolder() + "/run";
        ::mkdir(runtime.c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        m_instance = UniqueInstanceNumber(10);
    }

    std::string ClassName(int instance) const { return "ZelmoraMeasure" + std::to_string(instance); }

    win::ProcessHandle Start(
        std::vector<std::string> arguments, const char* program = zmotest::BuildFile(ZMO_MEASURE_PROGRAM)) const
    {
        arguments.insert(arguments.begin(), program);
        win::ProcessHandle process;
        EXPECT_TRUE(win::StartProcess(arguments, &process));
        return process;
    }

    static win::RemoteWindow WaitForWindow(const std::string& className, win::ProcessHandle& process)
    {
        for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 20) {
            if (const win::RemoteWindow window = win::FindWindow(className.c_str(), nullptr))
                return window;
            if (process.Wait(0))
                return win::RemoteWindow();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return win::RemoteWindow();
    }

    static std::string Log() { return ReadFileBytes(zmotest::TestFolder() + "/Log.txt"); }

    static std::string DataFolder() { return std::string(std::getenv("HOME")) + "/ZMDATA"; }

    // Start-up writes its last log line after the window is published.
    static bool WaitForLogLine(const std::string& line)
    {
        for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 20) {
            if (Log().find(line) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The one data file of the run holds at least the records, each one whole: the file was closed before the
    // program ended, however the unit behaved.
    void ExpectWholeRecords(int records)
    {
        const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
        ASSERT_EQ(1u, files.size());
        const std::string path = DataFolder() + "/" + files[0].name;
        CZmDataFile recorded;
        ASSERT_TRUE(recorded.Open(path, CZmDataFile::kModeRead));
        EXPECT_GE(recorded.GetRecordCount(), records);
        win::FileEntry entry;
        ASSERT_TRUE(win::GetFileEntry(path, entry));
        EXPECT_EQ(static_cast<UINT64>(recorded.GetDataOffset())
                + static_cast<UINT64>(recorded.GetRecordCount()) * static_cast<UINT64>(recorded.GetRecordSize()),
            entry.size)
            << "every record whole";
    }

    int m_instance = 0;
};

} // namespace zmotest
