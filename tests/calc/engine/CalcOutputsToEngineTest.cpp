// The per-scan steps of the measurement against an engine with scripted
// drivers: read-back states in, one evaluation, the requests into the
// engine's output queues and on to the drivers.

#include "acquisition/engine/ScriptedDriver.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "calc/CCalc.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class OutputDriver : public zmotest::ScriptedDriver {
public:
    OutputDriver()
        : ScriptedDriver(true, 2)
    {
    }
    bool IsDoChannelValid(int channel) override { return channel >= 1 && channel <= 8; }
    bool SetDoValue(const std::string& channel, bool on) override
    {
        events.push_back("DO " + channel + (on ? " on" : " off"));
        states[std::atoi(channel.c_str())] = on;
        return true;
    }
    bool SetAoValue(int channel, double value) override
    {
        events.push_back("AO " + std::to_string(channel) + " " + std::to_string(value));
        return true;
    }
    void QueueCommand(const std::string& command) override
    {
        events.push_back("command " + command);
        CV4Logger::QueueCommand(command);
    }

    std::vector<std::string> events;
    std::map<int, bool> states;
};

struct Measurement {
    Measurement()
    {
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        for (int index = 0; index < 2; ++index) {
            auto* driver = new OutputDriver;
            driver->SetEntryNo(index);
            drivers.push_back(driver);
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(2);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = 2;
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        engine.SetSimulation(1, 0);
        std::vector<int> decimals;
        EXPECT_EQ(engine.PrepareAcquisition(2, 0, 1000, decimals), 0);
    }

    // One scan: read-back, evaluation, hand-over, and the engine's next tick.
    void Scan()
    {
        for (std::size_t unit = 0; unit < drivers.size(); ++unit) {
            for (const auto& [point, on] : drivers[unit]->states)
                calc.SetBitState(static_cast<int>(unit), point, on ? 1 : 0);
        }
        ASSERT_EQ(calc.Evaluate(&scan, 0, 0, 0, 0, FALSE), 0);
        std::vector<CALC_REQUEST> requests;
        if (calc.TakeDoRequests(requests)) {
            for (const CALC_REQUEST& request : requests) {
                if (request.type == CALC_REQUEST::kDigitalOutput)
                    engine.QueueDoWrite(request.unit, request.point, request.value != 0);
                else
                    engine.QueueCommand(request.unit, request.text);
            }
        }
        std::vector<CALC_AO_REQUEST> analogue;
        if (calc.TakeAoRequests(analogue)) {
            for (const CALC_AO_REQUEST& request : analogue)
                engine.QueueAoWrite(request.unit, request.point, request.value);
        }
        engine.ApplyQueuedOutputs();
    }

    zmotest::FastClock clock { 2026, 12, 15, 12, 0, 0 };
    CConditionInfoAll condition;
    CAllLogger devices;
    std::vector<OutputDriver*> drivers;
    zmotest::RecordingNotify notify;
    CSamplingThread engine { &condition };
    CGetBuffer scan;
    CCalc calc;
};

using Events = std::vector<std::string>;

} // namespace

TEST(CalcOutputsToEngine, RequestsReachTheDriversOnceUntilTheInstrumentDiffers)
{
    Measurement m;
    ASSERT_EQ(m.calc.Compile({ "SETDO(0,5,1)", "SETAO(1,2,2.5)", "WORDWRITE(1,\"D100\",1,255)" }, 0, nullptr, nullptr,
                  nullptr, 0),
        0);
    m.Scan();
    EXPECT_EQ(m.drivers[0]->events, (Events { "DO 005 on" }));
    EXPECT_EQ(m.drivers[1]->events, (Events { "AO 2 2.500000", "command WW,D00100,1,255" }));

    m.drivers[0]->events.clear();
    m.drivers[1]->events.clear();
    m.Scan();
    EXPECT_TRUE(m.drivers[0]->events.empty()) << "the point reads back as on";
    EXPECT_TRUE(m.drivers[1]->events.empty());

    m.drivers[0]->states[5] = false;
    m.Scan();
    EXPECT_EQ(m.drivers[0]->events, (Events { "DO 005 on" })) << "read back as off, so queued again";
}
