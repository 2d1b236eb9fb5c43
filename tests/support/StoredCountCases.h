#pragma once
// Channel counts in a crafted instrument file: each count is held to the
// records the driver has, the cut is logged with the family, the key and both
// values, and the questions the engine asks for every channel it then claims
// stay within the records. The log leaves out a line that repeats the one
// before, so a case expects a line the case before did not end with.

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "acquisition/engine/CV4Logger.h"
#include "core/OperationLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

namespace zmotest {

struct StoredCountCase {
    const char* lines; // after "[BasicSetting]"
    int channels; // below 0: as the family's modules give them
    int calc; // as the engine reads it (SMARTDAC+ adds its communication channels)
    int com;
    const char* logged;
};

// The engine sizes its buffers and asks every channel by these four counts.
inline int EngineChannelCount(CV4Logger& driver)
{
    return driver.GetChannelMax() + driver.GetCalcChannelMax() + driver.GetExtraChannelMax()
        + driver.GetComChannelMax();
}

inline void AskEveryCountedChannel(CV4Logger& driver)
{
    const int channels = EngineChannelCount(driver);
    for (int channel = 0; channel < channels; ++channel) {
        driver.GetChannelKind(channel);
        driver.GetChannelMode(channel);
        driver.GetChannelLabel(channel);
        driver.GetChannelNumber(channel);
        driver.GetRangeInfo(channel);
        driver.GetChannelAlarmType(channel, 0);
    }
}

// The log goes to a folder of its own while the cases run, then back where it was.
class OwnLogFolder {
public:
    explicit OwnLogFolder(const std::string& folder)
    {
        const std::string before = GetLogFilePath();
        const std::size_t slash = before.rfind('/');
        m_before = slash == std::string::npos ? std::string() : before.substr(0, slash);
        std::filesystem::create_directories(folder);
        SetLogFolder(folder);
    }
    ~OwnLogFolder() { SetLogFolder(m_before); }
    OwnLogFolder(const OwnLogFolder&) = delete;
    OwnLogFolder& operator=(const OwnLogFolder&) = delete;

private:
    std::string m_before;
};

template <class Driver> void ExpectStoredCountsHeld(std::initializer_list<StoredCountCase> cases, int records)
{
    const OwnLogFolder logFolder(TestFolder() + "/stored-counts");
    const std::string path = TestFolder() + "/counts.lif";
    for (const StoredCountCase& c : cases) {
        SCOPED_TRACE(c.lines);
        const std::size_t logged = ReadFileBytes(GetLogFilePath()).size();
        WriteFileBytes(path, std::string("[BasicSetting]\r\n") + c.lines);
        const auto driver = std::make_unique<Driver>();
        ASSERT_TRUE(driver->LoadSettingsFromFile(path));
        if (c.channels >= 0) {
            EXPECT_EQ(c.channels, driver->GetChannelMax());
        }
        EXPECT_EQ(c.calc, driver->GetCalcChannelMax());
        EXPECT_EQ(c.com, driver->GetComChannelMax());
        EXPECT_LE(EngineChannelCount(*driver), records);
        const std::string log = ReadFileBytes(GetLogFilePath());
        EXPECT_NE(std::string::npos, log.find(c.logged, std::min(logged, log.size()))) << log.substr(logged);
        AskEveryCountedChannel(*driver);
    }
}

} // namespace zmotest
