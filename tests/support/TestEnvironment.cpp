#include "support/TestEnvironment.h"

#include "support/TestFolderFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace zmotest {
namespace {

std::string g_testFolder;
std::string g_startFolder;

// Variables that name folders a test may point elsewhere; the next test finds them as they were.
constexpr const char* kRestoredVariables[]
    = { "TMPDIR", "XDG_RUNTIME_DIR", "ZMO_TMCTL_PORT", "ZMO_TMCTL_SYSFS", "ZMO_TMCTL_DEVICES" };
std::vector<std::optional<std::string>> g_savedVariables;

void SaveVariables()
{
    g_savedVariables.clear();
    for (const char* name : kRestoredVariables) {
        const char* value = std::getenv(name);
        g_savedVariables.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
}

void RestoreVariables()
{
    for (std::size_t i = 0; i < g_savedVariables.size(); ++i) {
        if (g_savedVariables[i])
            setenv(kRestoredVariables[i], g_savedVariables[i]->c_str(), 1);
        else
            unsetenv(kRestoredVariables[i]);
    }
}

class TemporaryFolders : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        SaveVariables();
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
        RestoreVariables();
    }
};

} // namespace

const std::string& TestFolder()
{
    return g_testFolder;
}

std::string TestFolderFile(const std::string& name)
{
    return g_testFolder + "/" + name;
}

int UniqueInstanceNumber(int use)
{
    constexpr int kUsesPerProcess = 32;
    if (use < 0 || use >= kUsesPerProcess)
        throw std::out_of_range("instance use");
    return static_cast<int>(getpid()) * kUsesPerProcess + use;
}

void InstallTemporaryFolders()
{
    testing::UnitTest::GetInstance()->listeners().Append(new TemporaryFolders);
}

} // namespace zmotest
