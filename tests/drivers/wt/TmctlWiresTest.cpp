#include "TmctlBoundLibrary.h"

#include "sim/wt/WtSimulator.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using wttest::TmctlBoundTest;

class TmctlWires : public TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        ASSERT_TRUE(m_meter.StartTcp());
        setenv("ZMO_TMCTL_PORT", std::to_string(m_meter.Port()).c_str(), 1);
    }

    void TearDown() override
    {
        for (const int id : m_opened)
            Tmc().TmcFinish(id);
        TmctlBoundTest::TearDown();
    }

    int Open(int wire, const std::string& address)
    {
        int id = -1;
        EXPECT_EQ(0, Tmc().TmcInitialize(wire, address.c_str(), &id)) << wire << " " << address;
        m_opened.push_back(id);
        return id;
    }

    std::string Ask(int id, const char* command, int size = 256)
    {
        EXPECT_EQ(0, Tmc().TmcSend(id, command));
        std::string reply(static_cast<std::size_t>(size), '\0');
        int length = 0;
        EXPECT_EQ(0, Tmc().TmcReceive(id, reply.data(), size, &length)) << command;
        return reply.substr(0, static_cast<std::size_t>(length));
    }

    zmosim::WtSimulator m_meter;
    std::vector<int> m_opened;
};

TEST_F(TmctlWires, OpensOnEthernetAndAnswersTheSettingCalls)
{
    const int id = Open(tmctl::WireEthernet, "127.0.0.1");
    ASSERT_GT(id, 0);
    EXPECT_EQ(0, Tmc().TmcSetTerm(id, 2, 1));
    EXPECT_EQ(0, Tmc().TmcSetTimeout(id, 200));
    EXPECT_EQ(0, Tmc().TmcSetRen(id, 0));
    const std::string identity = m_meter.Meter().Config().maker + ",760203,91K000001,F1.00";
    EXPECT_EQ(identity + "\n", Ask(id, "*IDN?"));
    EXPECT_EQ(std::vector<std::string> { "*IDN?" }, m_meter.Received());
    EXPECT_EQ(0, Tmc().TmcFinish(id));
    EXPECT_EQ(tmctl::BadDeviceId, Tmc().TmcSend(id, "*IDN?"));
    EXPECT_EQ(tmctl::BadDeviceId, Tmc().TmcGetLastError(id));
    EXPECT_EQ(0, Tmc().TmcFinish(0));
}

TEST_F(TmctlWires, DeliversABlockOfFloatsByteExactOverSeveralCalls)
{
    const int id = Open(tmctl::WireEthernet, m_meter.Address());
    for (const char* command : { ":NUM:NUM 255", ":NUM:ITEM1 URMS,1", ":NUM:ITEM2 P,3", ":NUM:ITEM255 UK,2,50" })
        ASSERT_EQ(0, Tmc().TmcSend(id, command));
    ASSERT_EQ(0, Tmc().TmcSend(id, ":NUM:VAL?"));
    int length = 0;
    ASSERT_EQ(0, Tmc().TmcReceiveBlockHeader(id, &length));
    ASSERT_EQ(1020, length);
    std::string data;
    int end = 0;
    while (!end) {
        char piece[300];
        int received = 0;
        ASSERT_EQ(0, Tmc().TmcReceiveBlockData(id, piece, sizeof piece, &received, &end));
        ASSERT_LE(received, static_cast<int>(sizeof piece));
        data.append(piece, static_cast<std::size_t>(received));
    }
    ASSERT_EQ(1021u, data.size());
    EXPECT_EQ('\n', data.back());
    std::lock_guard<std::mutex> meter(m_meter.MeterLock());
    const std::vector<float>& sent = m_meter.Meter().LastValues();
    ASSERT_EQ(255u, sent.size());
    EXPECT_EQ(zmosim::WtSimMeter::ValueOf("URMS", 1, 0, 0), sent[0]);
    for (std::size_t index = 0; index < sent.size(); ++index) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &sent[index], sizeof bits);
        const auto* word = reinterpret_cast<const unsigned char*>(data.data() + index * 4);
        EXPECT_EQ(bits, std::uint32_t(word[0]) << 24 | std::uint32_t(word[1]) << 16 | std::uint32_t(word[2]) << 8 | word[3])
            << index;
    }
}

TEST_F(TmctlWires, LogsInWithTheAccountAndIsRefusedAWrongPassword)
{
    m_meter.Meter().Config().password = "p,w";
    const int id = Open(tmctl::WireEthernetAccount, "127.0.0.1,u,p,w");
    ASSERT_GT(id, 0);
    EXPECT_NE("", Ask(id, "*IDN?"));
    int refused = -1;
    EXPECT_EQ(tmctl::ConnectFailed, Tmc().TmcInitialize(tmctl::WireEthernetAccount, "127.0.0.1,u,p", &refused));
    EXPECT_EQ(0, refused);
    const std::vector<zmosim::WtSimAccount> accounts = m_meter.Accounts();
    ASSERT_EQ(2u, accounts.size());
    EXPECT_EQ("u", accounts[0].user);
    EXPECT_EQ("p,w", accounts[0].password);
    EXPECT_TRUE(accounts[0].accepted);
    EXPECT_FALSE(accounts[1].accepted);
    EXPECT_EQ(std::vector<std::string> { "*IDN?" }, m_meter.Received());
}

TEST_F(TmctlWires, RefusesWhatCannotBeReached)
{
    struct Case {
        int wire;
        const char* address;
        int code;
    };
    const Case cases[] = {
        { tmctl::WireGpib, "1", tmctl::Unsupported },
        { 5, "127.0.0.1", tmctl::BadArgument },
        { tmctl::WireEthernet, "127.0.0.1:1", tmctl::ConnectFailed },
        { tmctl::WireUsbRaw, "NO-SUCH-METER", tmctl::DeviceNotFound },
    };
    setenv("ZMO_TMCTL_SYSFS", (zmotest::TestFolder() + "/no-class").c_str(), 1);
    for (const Case& c : cases) {
        int id = -1;
        EXPECT_EQ(c.code, Tmc().TmcInitialize(c.wire, c.address, &id)) << c.address;
        EXPECT_EQ(0, id);
    }
    EXPECT_EQ(tmctl::Unsupported, Tmc().TmcDeviceClear(0));
    EXPECT_EQ(tmctl::Unsupported, Tmc().TmcSearchDevices(1, nullptr, 0, nullptr, nullptr));
}

TEST_F(TmctlWires, FailsAStalledReplyWithinItsTimeOut)
{
    const int id = Open(tmctl::WireEthernet, m_meter.Address());
    ASSERT_EQ(0, Tmc().TmcSetTimeout(id, 20));
    m_meter.StallNext("*IDN?");
    ASSERT_EQ(0, Tmc().TmcSend(id, "*IDN?"));
    char reply[64];
    int length = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(tmctl::ReceiveError, Tmc().TmcReceive(id, reply, sizeof reply, &length));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    EXPECT_EQ(tmctl::ReceiveError, Tmc().TmcGetLastError(id));
}

TEST_F(TmctlWires, CutsAReplyThatFillsTheBufferAndRefusesTextAsABlock)
{
    const int id = Open(tmctl::WireEthernet, m_meter.Address());
    m_meter.ReplyBytesNext("*IDN?", 64);
    ASSERT_EQ(0, Tmc().TmcSend(id, "*IDN?"));
    std::string reply(72, '~');
    int length = 0;
    EXPECT_EQ(tmctl::BufferTooSmall, Tmc().TmcReceive(id, reply.data(), 64, &length));
    EXPECT_EQ(64, length);
    EXPECT_EQ(std::string(8, '~'), reply.substr(64));
    EXPECT_EQ(tmctl::BufferTooSmall, Tmc().TmcGetLastError(id));

    ASSERT_EQ(0, Tmc().TmcSend(id, "*IDN?"));
    int blockLength = -1;
    EXPECT_EQ(tmctl::NotBlockData, Tmc().TmcReceiveBlockHeader(id, &blockLength));
    EXPECT_EQ("0,\"No error\"\n", Ask(id, ":STAT:ERR?"));
    EXPECT_EQ(tmctl::BadArgument, Tmc().TmcSend(id, "*CLS\n*RST"));
}

TEST_F(TmctlWires, InjectedFaultsAnswerInPlaceOfTheCallAndAreCounted)
{
    const int id = Open(tmctl::WireEthernet, m_meter.Address());
    InjectFault("TmcSetTerm", 2, tmctl::SystemError);
    EXPECT_EQ(0, Tmc().TmcSetTerm(id, 2, 1));
    EXPECT_EQ(tmctl::SystemError, Tmc().TmcSetTerm(id, 2, 1));
    EXPECT_EQ(tmctl::SystemError, Tmc().TmcGetLastError(id));
    EXPECT_EQ(0, Tmc().TmcSetTerm(id, 2, 1));
    EXPECT_EQ(3, CallCount("TmcSetTerm"));
    EXPECT_EQ(1, CallCount("TmcInitialize"));

    InjectFault("TmcInitialize", 1, tmctl::ConnectFailed);
    int refused = -1;
    EXPECT_EQ(tmctl::ConnectFailed, Tmc().TmcInitialize(tmctl::WireEthernet, m_meter.Address().c_str(), &refused));
    EXPECT_EQ(0, refused);
    EXPECT_NE("", Ask(id, "*IDN?"));
    EXPECT_EQ(1, m_meter.Connections());
}

TEST_F(TmctlWires, KeepsTheRepliesOfConnectionsOnOtherThreadsApart)
{
    const int first = Open(tmctl::WireEthernet, m_meter.Address());
    const int second = Open(tmctl::WireEthernet, m_meter.Address());
    ASSERT_EQ(0, Tmc().TmcSend(first, ":NUM:ITEM1 URMS,1"));
    ASSERT_EQ(0, Tmc().TmcSend(first, ":NUM:ITEM2 P,2"));
    // The meter serves each connection on its own: both items are set once the first answers.
    ASSERT_EQ("P,2\n", Ask(first, ":NUM:ITEM2?"));
    std::atomic<int> wrong { 0 };
    auto ask = [&](int id, const char* query, const char* expected) {
        for (int round = 0; round < 50; ++round) {
            char reply[64] = {};
            int length = 0;
            if (Tmc().TmcSend(id, query) != 0 || Tmc().TmcReceive(id, reply, sizeof reply, &length) != 0
                || std::string(reply) != expected)
                ++wrong;
        }
    };
    std::thread other(ask, second, ":NUM:ITEM2?", "P,2\n");
    ask(first, ":NUM:ITEM1?", "URMS,1\n");
    other.join();
    EXPECT_EQ(0, wrong);
}

TEST_F(TmctlWires, EncodesSerialsOnlyIntoABufferThatHoldsThem)
{
    char encoded[257] = {};
    ASSERT_EQ(0, Tmc().TmcEncodeSerialNumber(encoded, 256, "91K000001"));
    char decoded[64] = {};
    ASSERT_EQ(0, Tmc().TmcDecodeSerialNumber(decoded, sizeof decoded, encoded));
    EXPECT_STREQ("91K000001", decoded);
    char small[8] = {};
    EXPECT_EQ(tmctl::BadArgument, Tmc().TmcEncodeSerialNumber(small, sizeof small, "91K000001"));
    EXPECT_EQ(tmctl::BadArgument, Tmc().TmcEncodeSerialNumber(encoded, 256, ""));
    EXPECT_EQ(tmctl::BadArgument, Tmc().TmcDecodeSerialNumber(decoded, sizeof decoded, "91K000001"));
}

class TmctlSerialWires : public TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        ASSERT_TRUE(m_meter.StartSerial());
    }

    void TearDown() override
    {
        unsetenv("ZMO_COM3");
        TmctlBoundTest::TearDown();
    }

    std::string Exchange(int id)
    {
        EXPECT_EQ(0, Tmc().TmcSend(id, "*IDN?"));
        char reply[256] = {};
        int length = 0;
        EXPECT_EQ(0, Tmc().TmcReceive(id, reply, sizeof reply, &length));
        Tmc().TmcFinish(id);
        return reply;
    }

    // A class folder with two meters, the simulator's node named usbtmc1.
    void FakeUsbTree()
    {
        const std::string root = zmotest::TestFolder();
        for (const auto& [name, serial] : { std::pair { "usbtmc0", "OTHER01" }, std::pair { "usbtmc1", "91K000001" } }) {
            std::filesystem::create_directories(root + "/class/" + name + "/device");
            WriteFileBytes(root + "/class/" + name + "/serial", std::string(serial) + "\n");
        }
        std::filesystem::create_directories(root + "/dev");
        std::filesystem::create_symlink(m_meter.LineName(), root + "/dev/usbtmc1");
        setenv("ZMO_TMCTL_SYSFS", (root + "/class").c_str(), 1);
        setenv("ZMO_TMCTL_DEVICES", (root + "/dev").c_str(), 1);
    }

    zmosim::WtSimulator m_meter;
};

TEST_F(TmctlSerialWires, SetsTheLineAsTheAddressSaysAndExchanges)
{
    setenv("ZMO_COM3", m_meter.LineName().c_str(), 1);
    const struct {
        const char* address;
        int baudRate;
        win::PseudoTerminal::Handshake handshake;
    } cases[] = {
        { "3,3,1,2", 9600, win::PseudoTerminal::Handshake::RtsCts },
        { "3,6,0,1", 57600, win::PseudoTerminal::Handshake::XonXoff },
        { "3,0,2,0", 1200, win::PseudoTerminal::Handshake::None },
    };
    for (const auto& c : cases) {
        int id = 0;
        ASSERT_EQ(0, Tmc().TmcInitialize(tmctl::WireSerial, c.address, &id)) << c.address;
        win::SerialPort::LineSettings line;
        ASSERT_TRUE(m_meter.Terminal().GetLineSettings(line));
        EXPECT_EQ(c.baudRate, line.baudRate) << c.address;
        EXPECT_EQ(c.handshake, m_meter.Terminal().GetHandshake()) << c.address;
        EXPECT_NE(std::string::npos, Exchange(id).find(",760203,")) << c.address;
    }
}

TEST_F(TmctlSerialWires, FindsTheUsbNodeByRawAndEncodedSerial)
{
    FakeUsbTree();
    int id = 0;
    ASSERT_EQ(0, Tmc().TmcInitialize(tmctl::WireUsbRaw, "91K000001", &id));
    EXPECT_NE(std::string::npos, Exchange(id).find(",91K000001,"));
    char encoded[257] = {};
    ASSERT_EQ(0, Tmc().TmcEncodeSerialNumber(encoded, 256, "91K000001"));
    ASSERT_EQ(0, Tmc().TmcInitialize(tmctl::WireUsbEncoded, encoded, &id));
    EXPECT_NE(std::string::npos, Exchange(id).find(",91K000001,"));
    EXPECT_EQ(tmctl::DeviceNotFound, Tmc().TmcInitialize(tmctl::WireUsbRaw, "91K00000", &id));
    EXPECT_EQ(tmctl::ConnectFailed, Tmc().TmcInitialize(tmctl::WireUsbRaw, "OTHER01", &id));
}

} // namespace
