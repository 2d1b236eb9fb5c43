/*
 * Checks win::CSharedMemory blocks known by name: sharing between processes, replacing a block
 * whose creator has ended, and filling a new block once. Children report failures through their
 * exit codes, and the parent looks at the memory itself to see what they wrote.
 */
#include "support/ChildProcess.h"

#include "win/ipc/SharedMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

using win::CSharedMemory;
using zmotest::ChildProcess;
using zmotest::UniqueName;

namespace {

// Reads the permission bits from the system object behind the name; 0 stands for a failure to open
// or inspect it.
mode_t SystemMode(const std::string& name)
{
    const int fd = shm_open(CSharedMemory::SystemName("map", name).c_str(), O_RDONLY, 0);
    struct stat info { };
    const bool ok = fd >= 0 && fstat(fd, &info) == 0;
    if (fd >= 0)
        close(fd);
    return ok ? (info.st_mode & 0777) : 0;
}

} // namespace

TEST(SharedMemoryTest, SecondProcessSharesTheBlockAndCreateOfAnExistingNameOpensIt)
{
    // The slash and backslash have to be mapped by SystemName, as a portable shm_open name has no
    // slash after its first character.
    const std::string name = UniqueName("ZM4.1_Test/Block\\A");
    CSharedMemory block;
    ASSERT_TRUE(block.Create(name, 4096));
    EXPECT_FALSE(block.AlreadyExisted());
    EXPECT_EQ(4096u, block.Size());
    EXPECT_EQ(0600u, SystemMode(name));
    auto* bytes = static_cast<unsigned char*>(block.Data());
    EXPECT_EQ(0, bytes[100]);
    std::strcpy(reinterpret_cast<char*>(bytes), "from parent");

    ChildProcess child([&] {
        CSharedMemory opened;
        CSharedMemory created;
        if (!opened.Open(name) || opened.Size() != 4096
            || std::strcmp(static_cast<char*>(opened.Data()), "from parent") != 0)
            return 1;
        // Creating an existing name opens it at its present size: 8192 is asked for, 4096 remains.
        if (!created.Create(name, 8192) || !created.AlreadyExisted() || created.Size() != 4096)
            return 2;
        std::strcpy(static_cast<char*>(created.Data()) + 2048, "from child");
        return 0;
    });
    ASSERT_EQ(0, child.Wait());
    EXPECT_STREQ("from child", reinterpret_cast<char*>(bytes) + 2048);

    CSharedMemory missing;
    EXPECT_FALSE(missing.Open(UniqueName("NoSuchBlock")));
    block.Close();
    EXPECT_FALSE(missing.Open(name)) << "the last close removes the name";
}

TEST(SharedMemoryTest, BlockLeftByAnEndedCreatorIsMadeAnew)
{
    const std::string name = UniqueName("LeftOver");
    ChildProcess child([&] {
        // _exit runs no destructors, so the block is never closed and its name outlives the
        // process.
        static CSharedMemory block;
        if (!block.Create(name, 1024))
            return 1;
        static_cast<char*>(block.Data())[0] = 'x';
        _exit(0);
    });
    ASSERT_EQ(0, child.Wait());

    CSharedMemory block;
    ASSERT_TRUE(block.Create(name, 2048));
    EXPECT_FALSE(block.AlreadyExisted());
    EXPECT_EQ(2048u, block.Size());
    // The 'x' of the ended process is gone, so the block was made anew and not merely resized.
    EXPECT_EQ(0, static_cast<char*>(block.Data())[0]);

    CSharedMemory reopened;
    EXPECT_TRUE(reopened.Open(name));
}

TEST(SharedMemoryTest, InitialiserRunsOnlyForAFreshBlock)
{
    const std::string name = UniqueName("Initialised");
    int calls = 0;
    // Fills the whole block, so reading the last byte, 63, through the second object shows that it
    // shares the first one's contents.
    auto initialise = [&](void* data, std::size_t size) {
        ++calls;
        std::memset(data, 0x5A, size);
    };
    CSharedMemory first;
    CSharedMemory second;
    ASSERT_TRUE(first.Create(name, 64, initialise));
    ASSERT_TRUE(second.Create(name, 64, initialise));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0x5A, static_cast<unsigned char*>(second.Data())[63]);
}
