#pragma once
// Scripted drivers in the application's device-type table for the condition
// dialogs: a channel count chosen per driver, a settings dialog that changes
// it on demand, and conditions written to the test's program folder.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CVexa95App.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "support/OutputDialogs.h"
#include "support/TestFiles.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace condition_fixture {

// What the next drivers are made with and what their settings dialog does.
struct DriverScript {
    int channels = 10;
    int interval = 100;
    // The count a settings dialog leaves; negative: the dialog is cancelled.
    int channelsAfterDialog = -1;
    int dialogs = 0;
    // The range every channel reports, and the one channel whose range a settings dialog changes.
    double rangeMin = 0;
    double rangeMax = 0;
    int rangeChangedChannel = -1;
    double rangeMaxAfterDialog = 0;
};
inline DriverScript g_drivers;

class ScriptedLogger : public CV4Logger {
public:
    explicit ScriptedLogger(int kind, int channels = g_drivers.channels)
    {
        LoggerType = kind;
        ChannelMax = channels;
        Interval = g_drivers.interval;
        ModelName = "GM10";
        IPAddress = "127.0.0.1";
    }
    bool ShowSettingsDialog(int, int) override
    {
        ++g_drivers.dialogs;
        if (g_drivers.channelsAfterDialog < 0)
            return false;
        ChannelMax = g_drivers.channelsAfterDialog;
        m_rangeChanged = true;
        return true;
    }
    double GetChannelRangeMin(int) override { return g_drivers.rangeMin; }
    double GetChannelRangeMax(int channel) override
    {
        return m_rangeChanged && channel == g_drivers.rangeChangedChannel ? g_drivers.rangeMaxAfterDialog
                                                                          : g_drivers.rangeMax;
    }

private:
    bool m_rangeChanged = false;
};

template <int Kind> CV4Logger* MakeLogger()
{
    return new ScriptedLogger(Kind);
}

// The single-instrument build, as the measurement program is.
class SingleApp : public CVexa95App {
public:
    SingleApp() { SetOptionBits(0x8); }
};

class ConditionFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        g_drivers = DriverScript {};
        app.RegisterDeviceType(18, "SMARTDAC+", &MakeLogger<18>);
    }

    static std::string Folder() { return GetProgramFolder(); }
    static std::string PathOf(const std::string& file) { return Folder() + "/" + file; }
    static bool Exists(const std::string& file) { return win::FileExists(PathOf(file)); }
    // Through the layer, which gives cp932 names to the system as UTF-8.
    static std::string ReadText(const std::string& file)
    {
        win::File opened;
        std::string text;
        if (opened.Open(PathOf(file), win::FileAccess::Read, win::FileShare::DenyNone))
            opened.ReadToEnd(text);
        return text;
    }

    // A stored condition: instruments of these channel counts, measured
    // channels titled m1, m2 … and calculation channels c1, c2 ….
    static void WriteCondition(const std::string& name, const std::vector<int>& instruments, int calculation,
        const std::vector<int>& kinds = {})
    {
        CConditionInfoAll set;
        set.SetFolder(Folder());
        int measured = 0;
        for (int count : instruments)
            measured += count;
        set.SetChannelCounts(measured, calculation);
        CConditionInfo& record = *set.GetCondition();
        record.Title = name;
        record.Interval = 100;
        record.SaveInterval = 200;
        for (std::size_t i = 0; i < instruments.size(); ++i) {
            record.RecorderType.push_back(i < kinds.size() ? kinds[i] : 18);
            record.RecorderChannelMax.push_back(instruments[i]);
            ScriptedLogger driver(record.RecorderType.back(), instruments[i]);
            ASSERT_TRUE(driver.SaveSettingsToFile(CAllLogger::GetLoggerFilePath(Folder(), name, int(i) + 1)));
        }
        record.RecorderMax = static_cast<int>(instruments.size());
        for (int k = 0; k < measured + calculation; ++k)
            set.GetChannel(k)->Title
                = k < measured ? "m" + std::to_string(k + 1) : "c" + std::to_string(k - measured + 1);
        ASSERT_TRUE(set.Save(name, nullptr));
    }

    static std::vector<std::string> Titles(const CConditionInfoAll& set)
    {
        std::vector<std::string> titles;
        const int total = set.GetChannelCount(CConditionInfoAll::kMeasuredChannels)
            + set.GetChannelCount(CConditionInfoAll::kCalculationChannels);
        for (int k = 0; k < total; ++k)
            titles.push_back(set.GetChannel(k)->Title);
        return titles;
    }

    SingleApp app;
};

} // namespace condition_fixture
