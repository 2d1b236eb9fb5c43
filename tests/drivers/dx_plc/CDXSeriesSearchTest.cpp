#include "drivers/dx_plc/CDXSeries.h"
#include "sim/dx_plc/DxSimSearchResponder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = zmosim::DxSimSearchResponder::Answer;

constexpr int kShortWaitMs = 1000;

std::string Reply(const std::string& model, const std::string& ip = "192.168.1.20")
{
    return "EA\r\nserial = S5T1234\r\nhost = recorder-1\r\nip = " + ip + "\r\nmodel = DXA,"  + model + ",DETAIL\r\nEN\r\n";
}

class DxSearch : public testing::Test {
protected:
    int Search(const std::vector<Answer>& answers, int waitMs = kShortWaitMs)
    {
        EXPECT_TRUE(responder.Start(answers));
        driver.SetSearchTarget("127.0.0.1", responder.Port(), waitMs);
        return driver.SearchUnits(found);
    }

    zmosim::DxSimSearchResponder responder;
    CDXSeries driver;
    std::vector<DXSearchReply> found { DXSearchReply() };
};

TEST_F(DxSearch, NoAnswerEndsTheSearchAfterTheWait)
{
    driver.ClearStatus();
    EXPECT_EQ(0, Search({}));
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(0, driver.CheckConfiguration());
    EXPECT_EQ("", driver.GetErrorText());
    EXPECT_EQ((std::vector<std::string> { "ALL\r\n" }), responder.Queries());
}

TEST_F(DxSearch, AnswersOfDxRecordersAreKeptInTheirOrder)
{
    ASSERT_EQ(0, Search({ { Reply("DX1000") }, { Reply("DX10") }, { Reply("dx2000", "10.1.2") } }));
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("S5T1234", found[0].Serial);
    EXPECT_EQ("recorder-1", found[0].Host);
    EXPECT_EQ("DX1000", found[0].Model);
    EXPECT_EQ("DETAIL", found[0].ModelDetail);
    EXPECT_EQ(0xC0A80114u, found[0].Address);
    EXPECT_EQ("192.168.1.20", found[0].GetAddressText());
    EXPECT_EQ("dx2000", found[1].Model) << "kept as received";
    EXPECT_EQ(0u, found[1].Address) << "an address of three parts";
    EXPECT_EQ("0.0.0.0", found[1].GetAddressText());
}

TEST_F(DxSearch, EveryAnswerRestartsTheWait)
{
    const int waitMs = 2000;
    ASSERT_EQ(0, Search({ { Reply("DX100"), 1200 }, { Reply("DX200"), 1200 } }, waitMs));
    ASSERT_EQ(2u, found.size()) << "the second answer came after the first wait from the query";
    EXPECT_EQ("DX100", found[0].Model);
    EXPECT_EQ("DX200", found[1].Model);
}

TEST_F(DxSearch, AnAnswerIsTakenUpTo2047Bytes)
{
    const std::string tail = "\r\nmodel = a,DX200,b\r\nhost = ABCDE";
    const std::string exact = std::string(2047 - tail.size(), 'x') + tail;
    ASSERT_EQ(2047u, exact.size());
    ASSERT_EQ(0, Search({ { exact }, { exact + "FG" } }));
    ASSERT_EQ(2u, found.size());
    EXPECT_EQ("ABCDE", found[0].Host) << "parsed whole";
    EXPECT_EQ("ABCDE", found[1].Host) << "cut at 2047 bytes";
}

TEST_F(DxSearch, AFailedSendIsReported)
{
    driver.SetSearchTarget("127.0.0.1", 0, kShortWaitMs);
    EXPECT_EQ(-6, driver.SearchUnits(found));
    EXPECT_EQ(1156, driver.CheckConfiguration());
    EXPECT_EQ("送信処理に失敗しました。WASE[22]", driver.GetErrorText());
    EXPECT_TRUE(found.empty());
}

TEST(DxSearchReplyText, KeyLinesNeedTheirBlanksAndOneSeparator)
{
    struct Case {
        const char* text;
        const char* host;
        const char* model;
        std::uint32_t address;
    };
    const Case cases[] = {
        { "host=x\r\nhost = kept", "kept", "", 0 },
        { "HOST = upper\r\nHost = later", "later", "", 0 },
        { "host = a = b\r\nmodel = p,DX100,q", "", "DX100", 0 },
        { "model = DX100,q\r\nmodel = p,DX100,q,r", "", "", 0 },
        { "ip = 10.0.0.1.5\r\nip = 1.2.3.4\r\n\r\nen\r\nEA", "", "", 0x01020304u },
        { "ip = 300.2.3.4", "", "", 0x2C020304u },
    };
    for (const Case& c : cases) {
        DXSearchReply reply;
        CDXSeries::ParseSearchReply(reply, c.text);
        EXPECT_EQ(c.host, reply.Host) << c.text;
        EXPECT_EQ(c.model, reply.Model) << c.text;
        EXPECT_EQ(c.address, reply.Address) << c.text;
    }
}

} // namespace
