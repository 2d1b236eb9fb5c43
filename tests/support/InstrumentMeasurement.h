#pragma once
// One instrument measured end to end in this process: its condition and
// instrument file saved as the device list saves them, the measurement frame
// with the real engine on its instrument path, and the recorded scans read
// back from the data file.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "ui/frame/measure/MeasurementFixture.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zmotest {

class InstrumentMeasurement : public MeasurementTest {
protected:
    static constexpr int kWaitMs = 20000;

    struct SavedDevice {
        int kind;
        CV4Logger* driver;
    };

    // A condition of the drivers' channels, in order, at interval, their
    // ranges sent at the start, with the drivers' instrument files beside it;
    // the drivers are the device list's from then on.
    void SaveCondition(const std::string& name, const std::vector<SavedDevice>& saved, int interval)
    {
        CAllLogger devices;
        std::vector<int> kinds;
        for (const SavedDevice& device : saved) {
            devices.AddLogger(device.driver);
            kinds.push_back(device.kind);
        }
        CConditionInfoAll set;
        set.EnsureCondition();
        devices.FillConditionChannels(set, true);
        CConditionInfo& header = *set.GetCondition();
        header.Interval = interval;
        header.SaveInterval = interval;
        header.RecorderType = kinds;
        header.SendRangeInfo = 1;
        ASSERT_TRUE(set.Save(name, nullptr));
        ASSERT_TRUE(devices.SaveLoggerFiles(app.GetProgramFolder(), name));
    }
    void SaveCondition(const std::string& name, int kind, CV4Logger* driver, int interval)
    {
        SaveCondition(name, { { kind, driver } }, interval);
    }

    // The frame with the engine the instrument build runs in place of the hand engine.
    void OpenFrameOnInstruments()
    {
        CreateSharedBlock();
        OpenFrame();
        frame->ReplaceSamplingThread(std::make_unique<CSamplingThread>(app.GetCurrentCondition()));
        engine = nullptr;
    }

    // Started into "<fileName>.SBD", measured until records were written, stopped.
    void Measure(const std::string& name, const std::string& fileName, int records)
    {
        StartWithFile(name, fileName);
        ASSERT_TRUE(frame->IsMeasuring()) << Log() << testing::PrintToString(MessageTexts());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (app.SharedMemory().GetWrittenRecordCount() < records && std::chrono::steady_clock::now() < deadline) {
            frame->ProcessNewScans();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        frame->StopMeasurement();
        ASSERT_GE(app.SharedMemory().GetWrittenRecordCount(), records)
            << Log() << testing::PrintToString(MessageTexts());
    }

    // The scans of the recorded file, with the decimals of its channels.
    struct Recorded {
        std::vector<CGetBuffer> scans;
        std::vector<int> decimals;
    };
    Recorded ReadRecorded(const std::string& fileName)
    {
        Recorded recorded;
        CZmDataFile file;
        if (!file.Open(dataFolder + "/" + fileName + ".SBD", CZmDataFile::kModeRead)) {
            ADD_FAILURE() << "no data file " << fileName;
            return recorded;
        }
        for (int channel = 0; channel < file.GetChannelMax(); ++channel)
            recorded.decimals.push_back(file.GetChannelDecimals(channel));
        for (int index = 0; index < file.GetRecordCount(); ++index) {
            CGetBuffer scan;
            if (file.ReadRecord(index, scan) <= 0) {
                ADD_FAILURE() << "record " << index << " unreadable";
                break;
            }
            recorded.scans.push_back(scan);
        }
        return recorded;
    }

    // The values an instrument sent, by the time of their scan.
    using SentScans = std::map<long long, std::vector<long long>>;

    // The values a recorded scan at timeMs carries: the instrument's own scan,
    // or between two of them the share of the way from the earlier, truncated
    // toward zero; empty when the instrument sent no such scan.
    static std::vector<long long> ExpectedValues(const SentScans& sent, long long timeMs, long long unitIntervalMs)
    {
        const auto later = sent.lower_bound(timeMs);
        if (later == sent.end())
            return {};
        if (later->first == timeMs)
            return later->second;
        if (later == sent.begin())
            return {};
        const auto earlier = std::prev(later);
        if (later->first - earlier->first != unitIntervalMs)
            return {};
        const double share = static_cast<double>(timeMs - earlier->first) / static_cast<double>(unitIntervalMs);
        std::vector<long long> values;
        for (std::size_t channel = 0; channel < earlier->second.size(); ++channel) {
            const double from = static_cast<double>(earlier->second[channel]);
            values.push_back(static_cast<long long>(std::trunc(from + (later->second[channel] - from) * share)));
        }
        return values;
    }

    // The values of the newest scan sent before timeMs: what a polled
    // instrument's reader last took when the measurement's tick came; empty
    // when there was none.
    static std::vector<long long> NewestBefore(const SentScans& sent, long long timeMs)
    {
        const auto later = sent.lower_bound(timeMs);
        return later == sent.begin() ? std::vector<long long>() : std::prev(later)->second;
    }

    // The values a recorded scan at a time must carry; empty for none.
    using ExpectedAt = std::function<std::vector<long long>(long long timeMs)>;

    // At least the scans given, each stepMs after the one before, whose first
    // channels, taken with the file's decimals, hold the values expected at
    // their time.
    static void ExpectScansAsSent(
        const Recorded& recorded, const ExpectedAt& expected, long long stepMs, int channels, int scans)
    {
        ASSERT_GE(recorded.decimals.size(), static_cast<std::size_t>(channels));
        ASSERT_GE(recorded.scans.size(), static_cast<std::size_t>(scans));
        for (std::size_t index = 0; index < recorded.scans.size(); ++index) {
            const CGetBuffer& scan = recorded.scans[index];
            if (index > 0) {
                EXPECT_EQ(recorded.scans[index - 1].GetTimeMs() + stepMs, scan.GetTimeMs()) << index;
            }
            const std::vector<long long> values = expected(scan.GetTimeMs());
            if (values.size() < static_cast<std::size_t>(channels)) {
                ADD_FAILURE() << "a scan the instrument did not send: " << scan.GetTimeMs();
                continue;
            }
            for (int channel = 0; channel < channels; ++channel) {
                const double scale = std::pow(10.0, recorded.decimals[channel]);
                EXPECT_EQ(values[channel], std::llround(scan.GetChannelValue(channel) * scale))
                    << "scan " << index << " channel " << channel + 1;
            }
        }
    }
};

} // namespace zmotest
