#pragma once
// One instrument measured end to end in this process: its condition and
// instrument file saved as the device list saves them, the measurement frame
// with the real engine on its instrument path, and the recorded scans read
// back from the data file.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "ui/frame/measure/MeasurementFixture.h"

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
        ASSERT_GE(app.SharedMemory().GetWrittenRecordCount(), records) << Log();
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
};

} // namespace zmotest
