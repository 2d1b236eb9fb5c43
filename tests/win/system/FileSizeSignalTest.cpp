/*
 * Limits the file size in a child process and checks that a write past the limit comes back as an
 * error; the exit code tells which step failed.
 */
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"
#include "win/io/File.h"
#include "win/system/TerminationSignals_p.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/resource.h>

// Past the file size limit a write fails with EFBIG instead of ending the process.
TEST(FileSizeSignal, AWritePastTheSizeLimitFails)
{
    const std::string path = zmotest::TestFolder() + "/limited.dat";
    // The limit holds for a whole process, so it is set in a child and the test program keeps its
    // own.
    zmotest::ChildProcess child([&] {
        win::IgnoreFileSizeLimitSignal();
        const rlimit limit { 1000, 1000 };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        win::File file;
        if (!file.Open(path, win::FileAccess::Write, win::FileShare::DenyNone, win::FileCreation::CreateAlways))
            return 11;
        // 4000 bytes against a limit of 1000, so the write can't complete.
        const std::string bytes(4000, 'x');
        if (file.Write(bytes))
            return 12;
        return file.Error() == EFBIG ? 0 : 13;
    });
    EXPECT_EQ(0, child.Wait()) << "-25: ended by the signal; 12: the write passed the limit";
}
