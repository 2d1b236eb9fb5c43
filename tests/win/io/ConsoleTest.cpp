/*
 * Checks what win::OpenConsole does when standard output is a terminal and when it is a pipe. The
 * call runs in a child process, so the test program's own output stays as it was, and the parent
 * compares what arrives at the other end.
 */
#include "win/io/Console.h"

#include "support/ChildProcess.h"
#include "win/io/FileSystem.h"
#include "win/io/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using zmotest::ChildProcess;

namespace {

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

std::string ProgramName()
{
    const std::string path = win::GetProgramFilePath();
    return path.substr(path.rfind('/') + 1);
}

} // namespace

TEST(Console, TheTerminalOfTheProgramGetsTheTitleSuffixAndUnbufferedOutput)
{
    win::PseudoTerminal terminal;
    ASSERT_TRUE(terminal.Open());
    // Text still buffered here would be copied into the child and could come out ahead of the
    // title.
    std::fflush(stdout);
    const std::string line = terminal.LineName();
    ChildProcess child([&] {
        const int fd = open(line.c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
            return 10;
        if (!win::OpenConsole("デバッグ"))
            return 11;
        // Unbuffered: the text is there before any flush or exit.
        std::fputs("trace", stdout);
        // The child stays alive, so no flush at exit can deliver "trace" in place of unbuffered
        // output.
        pause();
        return 0;
    });
    const std::string expected = "\x1b]2;" + ProgramName() + Utf8(u8"デバッグ") + "\x07" + "trace";
    const std::string seen = terminal.Read(expected.size(), 5000);
    EXPECT_EQ(expected, seen);
}

TEST(Console, WithoutATerminalNothingHappens)
{
    std::fflush(stdout);
    std::fflush(stderr);
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    ChildProcess child([&] {
        if (dup2(pipeEnds[1], STDOUT_FILENO) < 0 || dup2(pipeEnds[1], STDERR_FILENO) < 0)
            return 10;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return win::OpenConsole("デバッグ") ? 11 : 0;
    });
    // With this write end left open, the read below would block instead of returning 0 for end of
    // file.
    close(pipeEnds[1]);
    EXPECT_EQ(0, child.Wait());
    char byte = 0;
    EXPECT_EQ(0, read(pipeEnds[0], &byte, 1)) << "nothing written";
    close(pipeEnds[0]);
}
