#include "viewer/CCommandLineInfo2.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Shell = win::CCommandLineInfo::ShellCommand;

struct Parsed {
    DataFileSelection selection;
    CCommandLineInfo2 info;

    explicit Parsed(const std::vector<std::string>& arguments)
        : info("/data", selection)
    {
        info.ParseArguments(arguments);
    }
};

std::string Joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

} // namespace

TEST(ViewerCommandLine, SwitchesTakeTheirValueAttachedOrFromTheNextArgument)
{
    const std::string existing = zmotest::TestFolder() + "/run.sbd";
    WriteFileBytes(existing, "");
    const std::string folder = zmotest::TestFolder();
    const struct {
        std::vector<std::string> arguments;
        Shell shell;
        std::string file;
        int page;
        std::string lastFolder;
        std::string displaySetting;
    } cases[] = {
        { {}, Shell::FileNew, "", 0, "", "" },
        { { "-R", "x.sbd" }, Shell::FileOpen, "x.sbd", 0, "", "" },
        { { "-Rx.sbd" }, Shell::FileOpen, "x.sbd", 0, "", "" },
        { { "-r", "x.sbd" }, Shell::FileNew, "", 0, "", "" },
        { { "-rx.sbd" }, Shell::FileNew, "", 0, "", "" },
        { { "-P", "3" }, Shell::FileNew, "", 3, "", "" },
        { { "-P3" }, Shell::FileNew, "", 3, "", "" },
        { { "/P3" }, Shell::FileNew, "", 3, "", "" },
        { { "/R", "x.sbd" }, Shell::FileOpen, "x.sbd", 0, "", "" },
        { { "/data/missing.sbd" }, Shell::FileOpen, "/data/missing.sbd", 0, "", "" },
        { { "/dev" }, Shell::FileOpen, "/dev", 0, "", "" },
        { { "-p3" }, Shell::FileNew, "", 0, "", "" },
        { { "-P" }, Shell::FileNew, "", 0, "", "" },
        { { "-R", "\"/data/a b.sbd\" \t" }, Shell::FileOpen, "/data/a b.sbd", 0, "", "" },
        { { "-R", "/data/missing.sbd" }, Shell::FileOpen, "/data/missing.sbd", 0, "", "" },
        { { "-R", "-P3" }, Shell::FileOpen, "-P3", 0, "", "" },
        { { existing }, Shell::FileOpen, existing, 0, "", "" },
        { { "a.sbd", "b.sbd" }, Shell::FileOpen, "b.sbd", 0, "", "" },
        { { "a.sbd", "\"\" " }, Shell::FileOpen, "a.sbd", 0, "", "" },
        { { "" }, Shell::FileNew, "", 0, "", "" },
        { { "a.sbd", "-P", "2" }, Shell::FileOpen, "a.sbd", 2, "", "" },
        { { "-x", "a.sbd" }, Shell::FileNew, "", 0, "", "" },
        { { "-CON", "a.sbd" }, Shell::FileOpen, "a.sbd", 0, "", "" },
        { { "-nologo", "-Paper" }, Shell::FileNew, "", 0, "", "" },
        { { "-I", "\"/home/u/old\"" }, Shell::FileNew, "", 0, "/home/u/old", "" },
        { { "-I" + folder, "-P1" }, Shell::FileNew, "", 1, folder, "" },
        { { "-d", "Boiler 2" }, Shell::FileNew, "", 0, "", "Boiler 2" },
        { { "-dBoiler", "-R", existing, "-P", "4" }, Shell::FileOpen, existing, 4, "", "Boiler" },
    };
    for (const auto& c : cases) {
        const Parsed parsed(c.arguments);
        const CCommandLineInfo2& info = parsed.info;
        EXPECT_EQ(c.shell, info.m_nShellCommand) << Joined(c.arguments);
        EXPECT_EQ(c.file, info.m_strFileName) << Joined(c.arguments);
        EXPECT_EQ(c.page, info.StartPage) << Joined(c.arguments);
        EXPECT_EQ(c.lastFolder, info.LastViewedFolder) << Joined(c.arguments);
        EXPECT_EQ(!c.lastFolder.empty(), info.OpenSelectionAtStart) << Joined(c.arguments);
        EXPECT_EQ(c.displaySetting, info.DisplaySettingName) << Joined(c.arguments);
        EXPECT_EQ(0, parsed.selection.Mode) << Joined(c.arguments);
        EXPECT_TRUE(info.m_bShowSplash) << Joined(c.arguments);
    }
}

TEST(ViewerCommandLine, AFileListMergesIntoTheTemporaryFileWhateverFileTheLineAlsoNames)
{
    const std::string list = zmotest::TestFolder() + "/files.txt";
    WriteFileBytes(list, "/data/a.sbd\r\n/data/b.sbd\r\n");
    const std::vector<std::string> listed = { "/data/a.sbd", "/data/b.sbd" };
    const std::vector<std::vector<std::string>> lines = {
        { "-f", list },
        { "-f" + list },
        { "-f", "\"" + list + "\"" },
        { "-f", list, "/data/other.sbd" },
        { "/data/other.sbd", "-f", list },
        { "-f", list, "-R", "/data/other.sbd" },
    };
    for (const std::vector<std::string>& arguments : lines) {
        const Parsed parsed(arguments);
        EXPECT_EQ(1, parsed.selection.Mode) << Joined(arguments);
        EXPECT_EQ(listed, parsed.selection.Files) << Joined(arguments);
        EXPECT_TRUE(parsed.selection.Channels.empty()) << Joined(arguments);
        EXPECT_EQ(Shell::FileOpen, parsed.info.m_nShellCommand) << Joined(arguments);
        EXPECT_EQ("/data/ZELMORATEMP6285XX.sbd", parsed.info.m_strFileName) << Joined(arguments);
    }
    const Parsed missing({ "-f", zmotest::TestFolder() + "/none.txt" });
    EXPECT_EQ(1, missing.selection.Mode);
    EXPECT_TRUE(missing.selection.Files.empty());
    EXPECT_EQ("/data/ZELMORATEMP6285XX.sbd", missing.info.m_strFileName);
}

TEST(ViewerCommandLine, AChannelListKeepsTheFileToOpen)
{
    const std::string list = zmotest::TestFolder() + "/channels.txt";
    WriteFileBytes(list, "4\n0\n12\n");
    const struct {
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        { { "-c", list, "/data/run.sbd" }, "/data/run.sbd" },
        { { "-R/data/run.sbd", "-c\"" + list + "\"" }, "/data/run.sbd" },
        { { "-c", list }, "" },
    };
    for (const auto& c : cases) {
        const Parsed parsed(c.arguments);
        EXPECT_EQ(2, parsed.selection.Mode) << Joined(c.arguments);
        EXPECT_EQ((std::vector<int> { 4, 0, 12 }), parsed.selection.Channels) << Joined(c.arguments);
        EXPECT_TRUE(parsed.selection.Files.empty()) << Joined(c.arguments);
        EXPECT_EQ(Shell::FileOpen, parsed.info.m_nShellCommand) << Joined(c.arguments);
        EXPECT_EQ(c.file, parsed.info.m_strFileName) << Joined(c.arguments);
    }
}

TEST(ViewerCommandLine, TheConsoleSwitchCountsAnywhereInTheRawLine)
{
    const struct {
        const char* rawLine;
        bool console;
    } cases[] = {
        { "-CON", true },
        { "-P3 -CON /data/a.sbd", true },
        { "\"/home/u/run-CON.sbd\"", true },
        { "-con", false },
        { "-CO N", false },
        { "/CON", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.console, CCommandLineInfo2::HasConsoleSwitch(c.rawLine)) << c.rawLine;
}
