#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThreadUser.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

constexpr int kKind = 18;
constexpr int kChannels = 4;

int liveFrames = 0;
int framesOpenWhenDevicesWent = -1;

class FifoDriver : public CV4Logger {
public:
    FifoDriver()
    {
        FifoMode = 1;
        ChannelMax = kChannels;
        Interval = 100;
        LoggerType = kKind;
    }
};

class WatchedDeviceList : public CAllLogger {
public:
    ~WatchedDeviceList() override { framesOpenWhenDevicesWent = liveFrames; }
};

// Ticks only when asked, so the measurement stays in the state the test left it.
class ManualEngine : public CSamplingThreadUser {
public:
    INT64 Start() override { return 1; }
};

class CountedFrame : public CMainFrameExt {
public:
    CountedFrame()
    {
        ++liveFrames;
        auto engine = std::make_unique<ManualEngine>();
        m_manual = engine.get();
        ReplaceSamplingThread(std::move(engine));
        m_manual->SetSimulation(1, 0);
    }
    ~CountedFrame() override { --liveFrames; }
    ManualEngine* Engine() const { return m_manual; }

protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-shutdown-" + std::to_string(getpid());
    }

private:
    ManualEngine* m_manual = nullptr;
};

class WatchedApp : public CVexa95App {
public:
    CAllLogger* CreateLoggerList() override { return new WatchedDeviceList; }
};

void WriteCondition(const std::string& folder)
{
    CConditionInfoAll set;
    set.SetFolder(folder);
    set.EnsureCondition();
    set.SetChannelCounts(kChannels, 0);
    CConditionInfo& header = *set.GetCondition();
    header.Interval = 100;
    header.SaveInterval = 100;
    header.RecorderType.push_back(kKind);
    header.RecorderChannelMax.push_back(kChannels);
    header.RecorderMax = 1;
    set.Save("Shutdown", nullptr);
}

// A recording measurement with one batch taken, left running.
CountedFrame* StartRecording(WatchedApp& app, const std::string& folder)
{
    app.m_engineMode = 1;
    app.RegisterDeviceType(kKind, "SMARTDAC+", [] { return static_cast<CV4Logger*>(new FifoDriver); });
    app.CreateModelObjects();
    app.Settings().DataPath = folder + "/data";
    win::CreateFolders(app.Settings().DataPath);
    std::string failure;
    app.SharedMemory().Create(zmotest::UniqueInstanceNumber(1), app.Settings().DataPath, folder, "", failure);
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
        [] { return new CZmoDoc; }, [] { return new CountedFrame; }, [] { return new CZmoView; }));
    app.OpenDocumentFile(nullptr);
    auto* frame = dynamic_cast<CountedFrame*>(app.m_pMainWnd);
    if (frame == nullptr)
        return nullptr;
    app.Settings().ActiveTitle = "Shutdown";
    app.MeasurementRun().UnattendedStart = TRUE;
    frame->StartMeasurement();
    frame->Engine()->ReadAllDevicesSimulated();
    frame->ProcessNewScans();
    return frame;
}

enum class Ending { DestroyedOnly, ExitThenDestroyed };

class ShutdownWhileMeasuring : public ::testing::TestWithParam<Ending> { };

// The frame's engine stops the instruments as it goes, so the frame must be
// gone before the device list is.
TEST_P(ShutdownWhileMeasuring, TheFrameClosesBeforeTheDeviceListGoes)
{
    const std::string folder = zmotest::TestFolder();
    WriteCondition(folder);
    liveFrames = 0;
    framesOpenWhenDevicesWent = -1;
    {
        WatchedApp app;
        CountedFrame* frame = StartRecording(app, folder);
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(app.IsMeasuring());
        ASSERT_EQ(1, liveFrames);
        if (GetParam() == Ending::ExitThenDestroyed)
            app.ExitInstance();
    }
    EXPECT_EQ(0, framesOpenWhenDevicesWent);
    EXPECT_EQ(0, liveFrames);
}

INSTANTIATE_TEST_SUITE_P(Endings, ShutdownWhileMeasuring,
    ::testing::Values(Ending::DestroyedOnly, Ending::ExitThenDestroyed),
    [](const ::testing::TestParamInfo<Ending>& info) {
        return info.param == Ending::DestroyedOnly ? std::string("DestroyedOnly") : std::string("ExitThenDestroyed");
    });

} // namespace
