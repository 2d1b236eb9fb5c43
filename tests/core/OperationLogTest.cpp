#include "core/OperationLog.h"

#include "support/HeldFile.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

namespace {

class OperationLog : public testing::Test {
protected:
    void SetUp() override
    {
        win::SetSharingRetryDelay(1);
        SetLogFolder(zmotest::TestFolder());
    }
    void TearDown() override { win::SetSharingRetryDelay(win::kDefaultSharingRetryDelayMs); }
    std::string LogText() const { return ReadFileBytes(zmotest::TestFolder() + "/Log.txt"); }
    // The process keeps the last text between tests; every test starts from its own.
    void Reset(const char* name) { WriteLog("start of %s\n", name); }
};

TEST_F(OperationLog, LinesAreStampedAndRepetitionsDropped)
{
    Reset("stamps");
    WriteLog("measurement %s\n", "started");
    WriteLog("measurement %s\n", "started");
    WriteLog("two\nlines\n");
    WriteLog("measurement started\n");
    const std::string text = LogText();
    const std::regex line(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d  )");
    EXPECT_EQ(std::regex_replace(text, line, "T "),
        "T start of stamps\r\nT measurement started\r\nT two\r\nlines\r\nT measurement started\r\n");
    EXPECT_EQ(GetLogFilePath(), zmotest::TestFolder() + "/Log.txt");
}

TEST_F(OperationLog, ARepeatedLineReachesANewLogFile)
{
    Reset("new file");
    WriteLog("measurement started\n");
    SetLogFileName("Other.txt");
    WriteLog("measurement started\n");
    SetLogFileName("Log.txt");
    const std::string other = ReadFileBytes(zmotest::TestFolder() + "/Other.txt");
    EXPECT_NE(std::string::npos, other.find("measurement started\r\n"));
}

TEST_F(OperationLog, LongTextsAreRememberedByTheirStartOnly)
{
    Reset("long");
    const std::string longText(5000, 'L');
    WriteLog("%s\n", longText.c_str());
    WriteLog("%s\n", longText.c_str());
    const std::string text = LogText();
    EXPECT_NE(text.find(longText + "\r\n"), text.rfind(longText + "\r\n"));
}

TEST_F(OperationLog, PathOfFolderAndName)
{
    SetLogFileName("Other.txt");
    EXPECT_EQ(GetLogFilePath(), zmotest::TestFolder() + "/Other.txt");
    SetLogFolder("");
    EXPECT_EQ(GetLogFilePath(), "Other.txt");
    SetLogFileName("Log.txt");
    EXPECT_EQ(GetLogFilePath(), "Log.txt");
}

TEST_F(OperationLog, TrimsPastTwoMebibytesToALineStart)
{
    const std::string path = zmotest::TestFolder() + "/Log.txt";
    std::string lines;
    for (int i = 0; lines.size() < 2 * 1024 * 1024; ++i)
        lines += "line " + std::to_string(i) + " " + std::string(90, '.') + "\r\n";
    lines.resize(2 * 1024 * 1024);
    WriteFileBytes(path, lines);
    SetLogFolder(zmotest::TestFolder());
    EXPECT_EQ(ReadFileBytes(path), lines);

    WriteFileBytes(path, lines + "x");
    SetLogFolder(zmotest::TestFolder());
    const std::string trimmed = ReadFileBytes(path);
    EXPECT_LE(trimmed.size(), 1024u * 1024u);
    EXPECT_GT(trimmed.size(), 1024u * 1024u - 1024u);
    EXPECT_EQ(trimmed.rfind("line ", 0), 0u);
    EXPECT_EQ(trimmed, (lines + "x").substr(lines.size() + 1 - trimmed.size()));

    // No line end near the cut: exactly the last 1 MiB stays.
    const std::string solid(2 * 1024 * 1024 + 10, 'y');
    WriteFileBytes(path, solid);
    Reset("solid");
    const std::string text = LogText();
    EXPECT_EQ(text.substr(0, 1024 * 1024), std::string(1024 * 1024, 'y'));
    EXPECT_EQ(text.size() - 1024 * 1024, std::string("2024/03/05 14:07:09  start of solid\r\n").size());
}

TEST_F(OperationLog, WaitsWhileAnotherProcessHoldsTheLog)
{
    Reset("held");
    HeldFile holder(zmotest::TestFolder() + "/Log.txt", win::FileShare::DenyReadWrite, 60);
    ASSERT_TRUE(holder.IsHeld());
    WriteLog("after the holder\n");
    EXPECT_NE(LogText().find("  after the holder\r\n"), std::string::npos);
}

TEST_F(OperationLog, ThreadsNeverMixWithinALine)
{
    Reset("threads");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                WriteLog("thread %d line %d %s\n", t, i, std::string(100, static_cast<char>('a' + t)).c_str());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::string text = LogText();
    const std::regex line(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d  (start of threads|thread \d line \d+ ([a-d])\2{99})\r\n)");
    EXPECT_EQ(std::regex_replace(text, line, ""), "");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 201);
}

} // namespace

namespace {

TEST(DebugPrint, PrintsAsUtf8OnlyWhenSwitchedOn)
{
    testing::internal::CaptureStdout();
    DebugPrint("dropped %d\n", 1);
    SetDebugOutput(TRUE);
    DebugPrint("接続 %d\n", 2);
    SetDebugOutput(FALSE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\xe6\x8e\xa5\xe7\xb6\x9a 2\n");
}

} // namespace
