#include "Mx100UnitFixture.h"
#include "support/TestFiles.h"

#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/Mx100Models.h"
#include "drivers/mx100/standin/MxWire.h"
#include "support/SteppedEngineClock.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace mx100test;

using ConfigRecord = std::array<unsigned char, daqmx::config::kSize>;

TEST_F(SimulatedUnit, TheConfigurationGoesBothWaysOverOneHandle)
{
    const int handle = OpenUnit();
    ASSERT_NE(0, handle);
    ConfigRecord config {};
    ASSERT_EQ(daqmx::kOk, daqmx::getConfigDataMX(handle, config.data()));
    EXPECT_EQ(m_sim.Unit().Memory(), config);

    daqmx::WriteInt32(config.data(), daqmx::config::kCardWriteMode, 1);
    ASSERT_EQ(daqmx::kOk, daqmx::setConfigDataMX(handle, config.data()));
    EXPECT_EQ(1, daqmx::ReadInt32(m_sim.Unit().Memory().data(), daqmx::config::kCardWriteMode));

    EXPECT_EQ(daqmx::kOk, daqmx::closeMX(handle));
    EXPECT_EQ((std::vector<std::string> { "openMX", "getConfigDataMX", "setConfigDataMX", "closeMX" }), m_sim.Calls());
    EXPECT_EQ(1, m_sim.Connections());
    EXPECT_EQ(daqmx::kNotConnected, daqmx::getConfigDataMX(handle, config.data())) << "a closed handle";
}

TEST_F(SimulatedUnit, OnlyALoopbackAddressIsEverReached)
{
    for (const char* address : { "192.168.1.1", "localhost", "", "10.0.0.1" }) {
        int result = 0;
        EXPECT_EQ(0, daqmx::openMX(address, &result)) << address;
        EXPECT_EQ(daqmx::kConnectFailed, result) << address;
    }
    EXPECT_EQ(0, m_sim.Connections());
    EXPECT_TRUE(m_sim.Calls().empty());
}

TEST_F(SimulatedUnit, AnInjectedFailureGivesItsCodesAndTheNextCallSucceeds)
{
    const int handle = OpenUnit();
    ConfigRecord config {};
    m_sim.FailNext("getConfigDataMX", 5, 2, 1345);

    EXPECT_EQ(5, daqmx::getConfigDataMX(handle, config.data()));
    int detail = 0;
    int item = 0;
    ASSERT_EQ(daqmx::kOk, daqmx::getLastErrorMX(handle, &detail));
    ASSERT_EQ(daqmx::kOk, daqmx::getItemErrorMX(handle, &item));
    EXPECT_EQ(2, detail);
    EXPECT_EQ(1345, item);
    EXPECT_STRNE("", daqmx::getErrorMessageMX(5));

    EXPECT_EQ(daqmx::kOk, daqmx::getConfigDataMX(handle, config.data()));
    daqmx::getLastErrorMX(handle, &detail);
    daqmx::getItemErrorMX(handle, &item);
    EXPECT_EQ(0, detail);
    EXPECT_EQ(-1, item);
    daqmx::closeMX(handle);
}

TEST_F(SimulatedUnit, AConnectionTheUnitClosesFailsItsCallsUntilOpenedAgain)
{
    const int handle = OpenUnit();
    ConfigRecord config {};
    m_sim.CloseNext("getConfigDataMX");

    EXPECT_EQ(daqmx::kNotConnected, daqmx::getConfigDataMX(handle, config.data()));
    EXPECT_EQ(daqmx::kNotConnected, daqmx::getConfigDataMX(handle, config.data()));
    daqmx::closeMX(handle);

    const int again = OpenUnit();
    EXPECT_EQ(daqmx::kOk, daqmx::getConfigDataMX(again, config.data()));
    daqmx::closeMX(again);
}

TEST_F(SimulatedUnit, AStalledUnitTimesOutAfterTheHandlesTimeOut)
{
    const int handle = OpenUnit();
    ASSERT_EQ(daqmx::kOk, daqmx::setTimeOutMX(handle, 1));
    ConfigRecord config {};
    m_sim.StallNext("getConfigDataMX");

    EXPECT_EQ(daqmx::kReplyTimedOut, daqmx::getConfigDataMX(handle, config.data()));
    daqmx::closeMX(handle);
}

// A unit that answers junk, a reply past every record, a line or junk lines
// without end, or one request twice:
// the call fails (or the extra answer is dropped) and the calls after it pair
// with their own replies.
TEST_F(SimulatedUnit, JunkEndlessAndRepeatedRepliesNeverPairWithALaterRequest)
{
    struct Case {
        const char* name;
        std::function<void(zmosim::Mx100Simulator&)> fault;
        int result;
    };
    const Case cases[] = {
        { "junk", [](zmosim::Mx100Simulator& s) { s.ReplyNext("getConfigDataMX", "junk junk\r\n"); },
            daqmx::kBadReply },
        { "past every record",
            [](zmosim::Mx100Simulator& s) { s.ReplyNext("getConfigDataMX", std::string(std::size_t(3) << 20, 'x')); },
            daqmx::kBadReply },
        { "a line that never ends",
            [](zmosim::Mx100Simulator& s) { s.FloodNext("getConfigDataMX", std::string(4096, 'x')); },
            daqmx::kBadReply },
        { "junk lines without end",
            [](zmosim::Mx100Simulator& s) { s.FloodNext("getConfigDataMX", "junk junk\r\n"); }, daqmx::kBadReply },
        { "answered twice", [](zmosim::Mx100Simulator& s) { s.AnswerTwiceNext("getConfigDataMX"); }, daqmx::kOk },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = OpenUnit();
        ASSERT_EQ(daqmx::kOk, daqmx::setTimeOutMX(handle, 5));
        ConfigRecord config {};
        c.fault(m_sim);
        const int sentBefore = m_sim.RepliesSent();
        EXPECT_EQ(c.result, daqmx::getConfigDataMX(handle, config.data()));
        if (c.result != daqmx::kOk) {
            daqmx::closeMX(handle);
            continue;
        }
        // The second answer is all on the line before the next request, as a
        // unit's would be on a quiet link.
        ASSERT_TRUE(m_sim.WaitForRepliesSent(sentBefore + 1));
        // The extra answer of the config call must not answer the status call.
        daqmx::WriteInt32(config.data(), daqmx::config::kCardWriteMode, 1);
        EXPECT_EQ(daqmx::kOk, daqmx::setConfigDataMX(handle, config.data()));
        EXPECT_EQ(1, daqmx::ReadInt32(m_sim.Unit().Memory().data(), daqmx::config::kCardWriteMode));
        EXPECT_EQ(daqmx::kOk, daqmx::getConfigDataMX(handle, config.data()));
        EXPECT_EQ(m_sim.Unit().Memory(), config);
        daqmx::closeMX(handle);
    }
}

// A configuration reply as the unit sends it, its record of the given size.
std::string ConfigReplyOfSize(std::size_t size)
{
    mxstandin::MxReply reply;
    const std::vector<unsigned char> record(size, 0x5A);
    reply.Tokens.push_back(mxstandin::RecordToken(record.data(), record.size()));
    return mxstandin::ReplyLine(reply) + "\r\n";
}

// A reply that trickles in past the handle's time-out, or a record longer or
// shorter than the call's: the call fails, nothing of the reply is taken as
// the record, and the unit serves again on a new handle.
TEST_F(SimulatedUnit, TricklingRepliesAndRecordsOfAnotherSizeFailTheCall)
{
    struct Case {
        const char* name;
        std::function<void(zmosim::Mx100Simulator&)> fault;
        int result;
    };
    const Case cases[] = {
        { "a byte every 20 ms", [](zmosim::Mx100Simulator& s) { s.TrickleNext("getConfigDataMX", 20); },
            daqmx::kReplyTimedOut },
        { "a record past the configuration",
            [](zmosim::Mx100Simulator& s) {
                s.ReplyNext("getConfigDataMX", ConfigReplyOfSize(daqmx::config::kSize + 16));
            },
            daqmx::kBadReply },
        { "a record short of the configuration",
            [](zmosim::Mx100Simulator& s) {
                s.ReplyNext("getConfigDataMX", ConfigReplyOfSize(daqmx::config::kSize - 1));
            },
            daqmx::kBadReply },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int handle = OpenUnit();
        ASSERT_EQ(daqmx::kOk, daqmx::setTimeOutMX(handle, 1));
        ConfigRecord config {};
        c.fault(m_sim);
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(c.result, daqmx::getConfigDataMX(handle, config.data()));
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
        EXPECT_EQ(ConfigRecord {}, config) << "nothing of the reply is taken";
        daqmx::closeMX(handle);

        const int again = OpenUnit();
        EXPECT_EQ(daqmx::kOk, daqmx::getConfigDataMX(again, config.data()));
        EXPECT_EQ(m_sim.Unit().Memory(), config);
        daqmx::closeMX(again);
    }
}

TEST_F(SimulatedUnit, ThreeHandlesUsedFromThreeThreadsAtOnceStayApart)
{
    constexpr int kThreads = 3;
    constexpr int kRounds = 20;
    const ConfigRecord expected = m_sim.Unit().Memory();
    std::atomic<int> failures { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            int result = -1;
            const int handle = daqmx::openMX("127.0.0.1", &result);
            for (int round = 0; round < kRounds; ++round) {
                ConfigRecord config {};
                if (daqmx::getConfigDataMX(handle, config.data()) != daqmx::kOk || config != expected)
                    ++failures;
            }
            if (result != daqmx::kOk || daqmx::closeMX(handle) != daqmx::kOk)
                ++failures;
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(kThreads, m_sim.Connections());
    EXPECT_EQ(static_cast<std::size_t>(kThreads * (kRounds + 2)), m_sim.Calls().size());
}

// The simulator program, started on an ephemeral port and stopped again.
class SimulatorProgram {
public:
    SimulatorProgram()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            execl(zmotest::BuildFile(ZMO_MX100_SIM_PROGRAM), zmotest::BuildFile(ZMO_MX100_SIM_PROGRAM), "0",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        m_output = fdopen(pipeEnds[0], "r");
    }
    ~SimulatorProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_output != nullptr)
            fclose(m_output);
    }
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;

    // The port its first line names; 0 when it said nothing of it.
    int Port()
    {
        int port = 0;
        return m_output != nullptr && fscanf(m_output, "Mx100Sim: 127.0.0.1:%d", &port) == 1 ? port : 0;
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
};

TEST_F(BoundLibraries, TheSimulatorProgramAnswersTheStandInOverLoopback)
{
    SimulatorProgram program;
    const int port = program.Port();
    ASSERT_NE(0, port);
    setenv("ZMO_MX100_PORT", std::to_string(port).c_str(), 1);

    int result = -1;
    const int handle = daqmx::openMX("127.0.0.1", &result);
    ConfigRecord config {};
    EXPECT_EQ(daqmx::kOk, result);
    EXPECT_EQ(daqmx::kOk, daqmx::getConfigDataMX(handle, config.data()));
    EXPECT_NE(0, daqmx::ReadInt32(config.data(), daqmx::config::ModuleEntry(0))) << "the unit reports its modules";
    daqmx::closeMX(handle);
    unsetenv("ZMO_MX100_PORT");
}

} // namespace

namespace {

struct ChannelRead {
    std::int16_t Value;
    std::int32_t Type;
    std::int32_t On;
    int End;
};

ChannelRead NextChannel(int handle, unsigned char* cursor)
{
    unsigned char channel[daqmx::data::kChannelSize] = {};
    unsigned char data[daqmx::data::kDataSize] = {};
    int end = 0;
    daqmx::getChDataMX(handle, cursor, channel, data, &end);
    return { daqmx::ReadInt16(data, daqmx::data::kValue), daqmx::ReadInt32(channel, daqmx::data::kChannelAlarmTypes),
        daqmx::ReadInt32(data, daqmx::data::kAlarmOn), end };
}

} // namespace

TEST_F(SimulatedUnit, AFifoRecordComesInOneExchangeAndIsServedChannelByChannel)
{
    zmotest::SteppedEngineClock clock { 2026, 4, 1, 9, 0, 0 };
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.SetSlot(0, Mx100Models::kUniversalM10, 3);
        daqmx::WriteInt32(unit.Memory().data(),
            daqmx::config::ChannelEntry(2) + daqmx::config::AlarmField(0, daqmx::config::kAlarmType), 2);
        unit.Fifos.AlarmOn[1][0] = 1;
    });
    const int handle = OpenUnit();
    ASSERT_EQ(daqmx::kOk, daqmx::startFIFOMX(handle));
    long long oldest = 0;
    long long newest = 0;
    ASSERT_EQ(daqmx::kOk, daqmx::getFIFODataNoMX(handle, 0, &oldest, &newest));
    EXPECT_EQ(-1, oldest);
    EXPECT_EQ(-1, newest);
    EXPECT_EQ(daqmx::kNoInstantData, daqmx::talkChDataInstMX(handle, 1)) << "no scan yet";

    clock.Step(3500);
    ASSERT_EQ(daqmx::kOk, daqmx::getFIFODataNoMX(handle, 0, &oldest, &newest));
    EXPECT_EQ(0, oldest);
    EXPECT_EQ(2, newest);
    m_sim.ClearLog();
    ASSERT_EQ(daqmx::kOk, daqmx::talkFIFODataMX(handle, 0, 2, 2));
    unsigned char cursor[daqmx::data::kCursorSize] = {};
    unsigned char time[daqmx::data::kTimeSize] = {};
    int reserved = 0;
    int end = 0;
    ASSERT_EQ(daqmx::kOk, daqmx::getTimeDataMX(handle, cursor, time, &reserved, &end));
    const long long startMs = m_sim.Unit().Fifos.StartMs;
    EXPECT_EQ((startMs + 3000) / 1000, daqmx::ReadInt32(time, daqmx::data::kTimeSeconds));
    EXPECT_EQ((startMs + 3000) % 1000, daqmx::ReadInt16(time, daqmx::data::kTimeMilliseconds));
    const std::vector<ChannelRead> expected {
        { zmosim::Mx100SimFifos::Value(1, 2), 0, 0, 0 },
        { zmosim::Mx100SimFifos::Value(2, 2), 2, 1, 0 },
        { zmosim::Mx100SimFifos::Value(3, 2), 0, 0, daqmx::data::kLastChannel },
    };
    for (const ChannelRead& want : expected) {
        const ChannelRead got = NextChannel(handle, cursor);
        EXPECT_EQ(want.Value, got.Value);
        EXPECT_EQ(want.Type, got.Type);
        EXPECT_EQ(want.On, got.On);
        EXPECT_EQ(want.End, got.End & daqmx::data::kLastChannel);
    }
    EXPECT_EQ(std::vector<std::string> { "talkFIFODataMX" }, m_sim.Calls()) << "one exchange per record";
    EXPECT_EQ(daqmx::kOk, daqmx::getTimeDataMX(handle, cursor, time, &reserved, &end));
    EXPECT_EQ(-1, daqmx::ReadInt32(cursor, 0)) << "nothing more";
    EXPECT_EQ(-1, daqmx::ReadInt32(cursor, 4));

    EXPECT_EQ(daqmx::kBadArgument, daqmx::talkFIFODataMX(handle, 0, 3, 3)) << "not yet recorded";
    clock.Release();
    daqmx::closeMX(handle);
}

TEST_F(SimulatedUnit, ChannelInformationAndInstantDataFollowTheMeasuredChannels)
{
    zmotest::SteppedEngineClock clock { 2026, 4, 1, 9, 0, 0 };
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.FifoCount = 2;
        unit.SetSlot(0, Mx100Models::kUniversalM10, 2, 1000);
        unit.SetSlot(1, Mx100Models::kUniversalM10, 1, 2000);
    });
    const int handle = OpenUnit();
    ASSERT_EQ(daqmx::kOk, daqmx::talkChInfoMX(handle, 1, 60));
    std::vector<std::array<int, 2>> infos;
    int end = 0;
    while ((end & daqmx::data::kLastChannel) == 0 && infos.size() < 100) {
        unsigned char info[daqmx::data::kInfoSize] = {};
        daqmx::getChInfoMX(handle, info, &end);
        infos.push_back({ daqmx::ReadInt32(info, daqmx::data::kInfoFifo), daqmx::ReadInt32(info, daqmx::data::kInfoIndex) });
    }
    ASSERT_EQ(60u, infos.size());
    EXPECT_EQ((std::array<int, 2> { 0, 0 }), infos[0]);
    EXPECT_EQ((std::array<int, 2> { 0, 1 }), infos[1]);
    EXPECT_EQ(-1, infos[2][1]) << "not measured";
    EXPECT_EQ((std::array<int, 2> { 1, 0 }), infos[10]);

    ASSERT_EQ(daqmx::kOk, daqmx::startFIFOMX(handle));
    clock.Step(4000);
    ASSERT_EQ(daqmx::kOk, daqmx::talkChDataInstMX(handle, 11));
    unsigned char cursor[daqmx::data::kCursorSize] = {};
    unsigned char time[daqmx::data::kTimeSize] = {};
    daqmx::getTimeDataMX(handle, cursor, time, nullptr, &end);
    EXPECT_EQ(zmosim::Mx100SimFifos::Value(11, 1), NextChannel(handle, cursor).Value) << "the 2 s FIFO's newest";
    ASSERT_EQ(daqmx::kOk, daqmx::talkChDataInstMX(handle, 3));
    daqmx::getTimeDataMX(handle, cursor, time, nullptr, &end);
    EXPECT_EQ(-1, daqmx::ReadInt32(cursor, 0)) << "a channel not measured has no data";
    clock.Release();
    daqmx::closeMX(handle);
}

TEST_F(SimulatedUnit, TheNetworkSearchFindsTheUnitAndSetsItsNetwork)
{
    int error = -1;
    const int search = daqmx::openMXInitComm(0, &error);
    ASSERT_NE(0, search);
    EXPECT_EQ(daqmx::kOk, error);
    ASSERT_EQ(daqmx::kOk, daqmx::talkQueryMXInitComm(search));
    std::array<unsigned char, daqmx::netinfo::kFoundUnitSize> found {};
    ASSERT_EQ(daqmx::kOk, daqmx::getQueryDataMXInitComm(search, found.data()));
    EXPECT_STREQ("S5N912345", reinterpret_cast<const char*>(found.data() + daqmx::netinfo::kFoundSerial));
    EXPECT_STREQ("MX100-SIM", reinterpret_cast<const char*>(found.data() + daqmx::netinfo::kFoundHostName));
    EXPECT_EQ(0x7F000001, daqmx::ReadInt32(found.data(), daqmx::netinfo::kFoundAddress));
    EXPECT_EQ(static_cast<std::int32_t>(0xFFFFFF00u), daqmx::ReadInt32(found.data(), daqmx::netinfo::kFoundMask));
    EXPECT_EQ(0x45, found[daqmx::netinfo::kFoundMac + 5]);
    std::array<unsigned char, daqmx::netinfo::kFoundUnitSize> none {};
    EXPECT_NE(daqmx::kOk, daqmx::getQueryDataMXInitComm(search, none.data())) << "one unit answered";

    unsigned char info[daqmx::netinfo::kNetInfoSize] = {};
    daqmx::WriteInt32(info, daqmx::netinfo::kAddress, 0x7F000001);
    daqmx::WriteInt32(info, daqmx::netinfo::kPort, daqmx::netinfo::kUnitPort);
    daqmx::WriteInt32(info, daqmx::netinfo::kMask, static_cast<std::int32_t>(0xFFFF0000u));
    daqmx::WriteInt32(info, daqmx::netinfo::kGateway, 0x7F0000FE);
    std::memcpy(info + daqmx::netinfo::kHostName, "LINE-2", 6);
    const int digits[2] = { 3, 3 };
    int shown = -1;
    EXPECT_EQ(daqmx::kOk, daqmx::setSegmentMXInitComm(search, found.data(), 1, 100, digits, &shown));
    EXPECT_EQ(daqmx::kOk, daqmx::setNetInfoMXInitComm(search, found.data(), info));
    EXPECT_NE(daqmx::kOk, daqmx::setNetInfoMXInitComm(search, none.data(), info)) << "not a unit that answered";
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        EXPECT_EQ("LINE-2", m_sim.Unit().HostName);
        EXPECT_EQ(0xFFFF0000u, m_sim.Unit().SubnetMask);
        EXPECT_EQ(0x7F0000FEu, m_sim.Unit().Gateway);
        EXPECT_EQ(1, m_sim.Unit().SegmentPatterns);
    }
    EXPECT_EQ(daqmx::kOk, daqmx::closeMXInitComm(search));
    EXPECT_EQ(daqmx::kNotConnected, daqmx::talkQueryMXInitComm(search));
}
