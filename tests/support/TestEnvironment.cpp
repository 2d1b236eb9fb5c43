#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace zmotest {
namespace {

std::string g_testFolder;
std::string g_startFolder;

class TemporaryFolders : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zmotest-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        if (made == nullptr)
            throw std::runtime_error("cannot create a test folder");
        g_testFolder = made;
        const std::string config = g_testFolder + "/config";
        std::filesystem::create_directories(config);
        setenv("ZMO_PROGRAM_FOLDER", g_testFolder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("HOME", g_testFolder.c_str(), 1);
        // Relative paths (a log without a folder, say) land in the test's folder too.
        g_startFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(g_testFolder);
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        std::error_code ignored;
        std::filesystem::current_path(g_startFolder, ignored);
        std::filesystem::remove_all(g_testFolder, ignored);
    }
};

} // namespace

const std::string& TestFolder()
{
    return g_testFolder;
}

void InstallTemporaryFolders()
{
    testing::UnitTest::GetInstance()->listeners().Append(new TemporaryFolders);
}

} // namespace zmotest
