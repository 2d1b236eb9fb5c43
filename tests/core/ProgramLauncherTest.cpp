#include "core/ProgramLauncher.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A program of the test's own: writes each argument after the first, one a
// line in brackets, into the file the first names.
std::string WriteRecorder(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/record";
    WriteFileBytes(path, "#!/bin/sh\nout=$1\nshift\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$out\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(LaunchProgram, PassesArgumentsUntouchedWithoutAShell)
{
    const std::string folder = zmotest::TestFolder();
    const std::string program = WriteRecorder(folder + "/my tools");
    const std::string out = folder + "/out.txt";
    win::ProcessHandle process;
    ASSERT_TRUE(LaunchProgram(
        program, out + " \"$(touch " + folder + "/pwned)\" \"two  words\" semi;colon 'single' *", &process));
    ASSERT_TRUE(process.Wait(5000));
    EXPECT_EQ(process.ExitCode(), 0u);
    EXPECT_EQ(ReadFileBytes(out), "[$(touch " + folder + "/pwned)]\n[two  words]\n[semi;colon]\n['single']\n[*]\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/pwned"));
}

TEST(LaunchProgram, QuotedProgramTextMayCarryArgumentsAndArgumentsAloneNameTheProgram)
{
    const std::string folder = zmotest::TestFolder();
    const std::string program = WriteRecorder(folder + "/bin");
    win::ProcessHandle first;
    ASSERT_TRUE(LaunchProgram("\"" + program + "\" " + folder + "/a.txt x", "y", &first));
    ASSERT_TRUE(first.Wait(5000));
    EXPECT_EQ(ReadFileBytes(folder + "/a.txt"), "[x]\n[y]\n");
    win::ProcessHandle second;
    ASSERT_TRUE(LaunchProgram("", program + " " + folder + "/b.txt z", &second));
    ASSERT_TRUE(second.Wait(5000));
    EXPECT_EQ(ReadFileBytes(folder + "/b.txt"), "[z]\n");
}

TEST(LaunchProgram, FailsForMissingProgramsEmptyAndOverlongCommandLines)
{
    const std::string folder = zmotest::TestFolder();
    EXPECT_FALSE(LaunchProgram(folder + "/no such program", ""));
    EXPECT_FALSE(LaunchProgram("zmo-no-such-program-anywhere", "-x"));
    EXPECT_FALSE(LaunchProgram("", ""));
    const std::string program = WriteRecorder(folder + "/bin");
    EXPECT_FALSE(LaunchProgram(program, std::string(1024 - program.size(), 'a')));
    EXPECT_TRUE(
        LaunchProgram(program, folder + "/c.txt " + std::string(1022 - program.size() - folder.size() - 7, 'a')));
}

TEST(LaunchProgram, DocumentOpensWithTheDesktopOpener)
{
    const std::string folder = zmotest::TestFolder();
    const std::string bin = folder + "/opener";
    std::filesystem::create_directories(bin);
    WriteFileBytes(bin + "/xdg-open", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > \"" + folder + "/opened.txt\"\n");
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    const std::string document = folder + "/my notes.txt";
    WriteFileBytes(document, "memo");
    win::ProcessHandle process;
    const BOOL started = LaunchProgram(document, "", &process);
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(started);
    ASSERT_TRUE(process.Wait(5000));
    EXPECT_EQ(ReadFileBytes(folder + "/opened.txt"), "[" + document + "]\n");
    EXPECT_FALSE(LaunchProgram(folder + "/missing.txt", ""));
}

TEST(CommandLine, SplitsAtBlanksAndGroupsInQuotes)
{
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        { "a b\tc", { "a", "b", "c" } },
        { "  \"x y\"  z ", { "x y", "z" } },
        { "pre\"mid dle\"post", { "premid dlepost" } },
        { "\"\"", { "" } },
        { "", {} },
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(SplitCommandLine(line), words) << line;
}

TEST(VersionText, OurProgramsCarryItAndOtherFilesDoNot)
{
    std::string text = "unchanged";
    ASSERT_TRUE(GetFileVersionText("/proc/self/exe", text));
    EXPECT_EQ(text, "4.1.0.2");
    std::string product;
    EXPECT_TRUE(GetVersionString("/proc/self/exe", "ProductName", product));
    EXPECT_EQ(product, "Zelmora");
    std::string missing = "kept";
    EXPECT_TRUE(GetVersionString("/proc/self/exe", "NoSuchName", missing));
    EXPECT_EQ(missing, "kept");

    const std::string plain = zmotest::TestFolder() + "/plain.bin";
    WriteFileBytes(plain,
        std::string("\x7f"
                    "ELF not really",
            15));
    std::string none = "kept";
    EXPECT_FALSE(GetFileVersionText(plain, none));
    EXPECT_FALSE(GetFileVersionText(zmotest::TestFolder() + "/absent", none));
    EXPECT_EQ(none, "kept");
}

} // namespace
