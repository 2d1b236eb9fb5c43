#include "ScriptedDriver.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

using zmotest::FastClock;
using zmotest::RecordingNotify;
using zmotest::ScriptedDriver;

namespace {

// Notes every request and value the engine hands over, in order.
class RecordingDriver : public ScriptedDriver {
public:
    RecordingDriver()
        : ScriptedDriver(true, 2)
    {
    }
    bool IsDoChannelValid(int channel) override { return channel >= 1 && channel <= 8; }
    bool SetDoValue(const std::string& channel, bool on) override
    {
        events.push_back("DO " + channel + (on ? " on" : " off"));
        return true;
    }
    bool SetAoValue(int channel, double value) override
    {
        events.push_back("AO " + std::to_string(channel) + " " + std::to_string(value));
        return true;
    }
    void RequestAlarmAck() override
    {
        events.push_back("ack");
        CV4Logger::RequestAlarmAck();
    }
    void RequestDoOutput() override
    {
        events.push_back("do output");
        CV4Logger::RequestDoOutput();
    }
    void RequestAoOutput() override
    {
        events.push_back("ao output");
        CV4Logger::RequestAoOutput();
    }
    void RequestAlarmSettings() override
    {
        events.push_back("alarm settings");
        CV4Logger::RequestAlarmSettings();
    }
    void RequestCommandSend() override
    {
        events.push_back("send");
        CV4Logger::RequestCommandSend();
    }
    void QueueCommand(const std::string& command) override
    {
        events.push_back("command " + command);
        CV4Logger::QueueCommand(command);
    }
    void SendChangedAlarms() override { events.push_back("changed alarms"); }

    std::vector<std::string> events;
};

// A prepared simulated engine: nothing is connected and no reader runs, so
// the requests stay where the engine put them.
struct Outputs {
    explicit Outputs(int count, int lost = -1)
    {
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        for (int index = 0; index < count; ++index) {
            auto* driver = new RecordingDriver;
            driver->SetEntryNo(index);
            driver->SetEnabled(index != lost);
            drivers.push_back(driver);
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(2);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = count;
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        engine.SetSimulation(1, 0);
        std::vector<int> decimals;
        EXPECT_EQ(engine.PrepareAcquisition(count, 0, 1000, decimals), 0) << "no channels in the condition";
    }

    FastClock clock { 2026, 12, 15, 12, 0, 0 };
    CConditionInfoAll condition;
    CAllLogger devices;
    std::vector<RecordingDriver*> drivers;
    RecordingNotify notify;
    CSamplingThread engine { &condition };
};

using Events = std::vector<std::string>;

} // namespace

TEST(CSamplingThreadOutputs, DigitalWritesOutsideTheInstrumentsToALostOneOrToARejectedChannelAreDropped)
{
    Outputs o(2, 1);
    o.engine.QueueDoWrite(-1, "1", true);
    o.engine.QueueDoWrite(2, "1", true);
    o.engine.QueueDoWrite(1, "1", true);
    o.engine.QueueDoWrite(0, "9", true);
    o.engine.QueueDoWrite(0, "x", true);
    o.engine.QueueDoWrite(0, "3", true);
    EXPECT_EQ(o.engine.GetQueuedDoCount(), 1);
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.engine.GetQueuedDoCount(), 0);
    EXPECT_EQ(o.drivers[0]->events, (Events { "DO 3 on", "do output" }));
}

TEST(CSamplingThreadOutputs, TwoWritesToOneChannelReachTheDriverInOrderBeforeOneOutputRequest)
{
    Outputs o(2);
    o.engine.QueueDoWrite(0, "2", true);
    o.engine.QueueDoWrite(0, "2", false);
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.drivers[0]->events, (Events { "DO 2 on", "DO 2 off", "do output" }));
    EXPECT_EQ(o.drivers[1]->events, (Events { "do output" }));
    EXPECT_TRUE(o.engine.HasPendingOutputs());
    o.engine.ClearOutputs();
    EXPECT_FALSE(o.engine.HasPendingOutputs());
    EXPECT_FALSE(o.drivers[0]->HasPendingRequests());
}

TEST(CSamplingThreadOutputs, AnalogueWritesOfALostInstrumentAreDroppedWithoutARequest)
{
    Outputs o(2, 0);
    o.engine.QueueAoWrite(0, 1, 2.5);
    o.engine.QueueAoWrite(1, 3, 1.25);
    o.engine.QueueAoWrite(7, 3, 1.0);
    EXPECT_EQ(o.engine.GetQueuedAoCount(), 3);
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.engine.GetQueuedAoCount(), 0);
    EXPECT_TRUE(o.drivers[0]->events.empty());
    EXPECT_EQ(o.drivers[1]->events, (Events { "AO 3 1.250000", "ao output" }));
}

TEST(CSamplingThreadOutputs, CommandsAreCutToTheirLimitAndAllListedBeforeTheSend)
{
    Outputs o(1);
    o.engine.QueueCommand(0, std::string(600, 'A'));
    o.engine.QueueCommand(0, "SRun");
    o.engine.QueueCommand(5, "nowhere");
    EXPECT_EQ(o.engine.GetQueuedCommandCount(), 3);
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.engine.GetQueuedCommandCount(), 0);
    EXPECT_EQ(o.drivers[0]->events,
        (Events { "command " + std::string(CSamplingThread::kMaxCommandLength, 'A'), "command SRun", "send", "send" }));
    EXPECT_EQ(o.drivers[0]->GetPendingCommandCount(), 2);
}

TEST(CSamplingThreadOutputs, AnAcknowledgeMakesEveryPresentInstrumentAcknowledgeAndThenResendItsOutputs)
{
    Outputs o(3, 1);
    o.engine.RequestAlarmAck();
    o.engine.RequestAlarmSettings();
    EXPECT_TRUE(o.engine.HasPendingOutputs());
    o.engine.ApplyQueuedOutputs();
    for (int index : { 0, 2 })
        EXPECT_EQ(o.drivers[index]->events, (Events { "ack", "do output", "alarm settings" })) << index;
    EXPECT_TRUE(o.drivers[1]->events.empty());
    o.drivers[0]->ClearRequests();
    o.drivers[2]->ClearRequests();
    EXPECT_FALSE(o.engine.HasPendingOutputs());
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.drivers[0]->events.size(), 3u);
}

TEST(CSamplingThreadOutputs, SimulationPrintsTheOutputsInsteadOfSendingThem)
{
    Outputs o(2);
    o.engine.QueueDoWrite(1, "4", true);
    o.engine.QueueDoWrite(0, "5", false);
    o.engine.QueueAoWrite(1, 2, 0.5);
    o.engine.QueueCommand(1, "SStart");
    o.engine.RequestAlarmAck();
    o.engine.RequestAlarmSettings();
    testing::internal::CaptureStdout();
    o.engine.ApplyQueuedOutputsSimulated();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
        "SetDO 0 5  0\nSetDO 1 4  1\nSetAO 1 2  0.500000\n1:SendCommandTable[0].Command=SStart\n");
    EXPECT_FALSE(o.engine.HasPendingOutputs());
    for (RecordingDriver* driver : o.drivers)
        EXPECT_EQ(driver->events, (Events { "changed alarms" }));
}

TEST(CSamplingThreadOutputs, ADigitalChannelTextIsCutAtNineCharacters)
{
    Outputs o(1);
    o.engine.QueueDoWrite(0, "3ABCDEFGHIJK", true);
    o.engine.ApplyQueuedOutputs();
    EXPECT_EQ(o.drivers[0]->events, (Events { "DO 3ABCDEFGH on", "do output" }));
}

TEST(CSamplingThreadOutputs, AStartKeepsTheDriversRequestsAndQueuedCommands)
{
    Outputs o(1);
    o.drivers[0]->QueueCommand("SRun");
    o.drivers[0]->RequestCommandSend();
    ASSERT_EQ(o.engine.Start(), 1);
    EXPECT_TRUE(o.drivers[0]->HasPendingRequests()) << "a start clears only the engine's output queues";
    EXPECT_EQ(o.drivers[0]->GetPendingCommandCount(), 1);
    o.engine.Stop();
}

TEST(CSamplingThreadOutputs, TheBaseDriverConsumesTheCommandsItIsGiven)
{
    RecordingDriver driver;
    driver.QueueCommand("SRun");
    driver.QueueCommand("SStop");
    EXPECT_TRUE(driver.CV4Logger::ExecuteCommands());
    EXPECT_EQ(driver.GetPendingCommandCount(), 0);
}
