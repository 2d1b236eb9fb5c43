#include "drivers/smartdac/SmartDacProtocol.h"
#include "drivers/smartdac/SmartDacModels.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SmartDacProtocol;

TEST(SmartDacProtocol, AcknowledgementLinesGiveTheirCodes)
{
    struct Case {
        const char* line;
        Ack::Kind kind;
        int fields;
        int code;
        int detail;
    };
    const Case cases[] = {
        { "E0", Ack::Accepted, 0, 0, 0 },
        { "E1,401", Ack::Refused, 1, 401, 0 },
        { "E1,203:2", Ack::Refused, 2, 203, 2 },
        { "E1", Ack::Refused, 0, 0, 0 },
        { "E1,", Ack::Refused, 0, 0, 0 },
        { "EA", Ack::Other, 0, 0, 0 },
        { "", Ack::Other, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Ack ack = ParseAck(c.line);
        EXPECT_EQ(c.kind, ack.kind);
        EXPECT_EQ(c.fields, ack.fields);
        EXPECT_EQ(c.code, ack.code);
        EXPECT_EQ(c.detail, ack.detail);
    }
}

TEST(SmartDacProtocol, LoginCommandsAndTheirTraceForm)
{
    EXPECT_EQ("CLogin,'u','p'\r\n", LoginCommand(401, "u", "i", "p"));
    EXPECT_EQ("CLogin,'u','i','p'\r\n", LoginCommand(402, "u", "i", "p"));
    EXPECT_EQ("CLogin,'u','i','****'\r\n", TraceText("CLogin,'u','i','p w'\r\n"));
    EXPECT_EQ("CLogin,'u','****'\r\n", TraceText("CLogin,'u',''\r\n"));
    EXPECT_EQ("_INF\r\n", TraceText("_INF\r\n"));
    EXPECT_FALSE(IsSafeCredential("it's"));
    EXPECT_TRUE(IsSafeCredential("パス"));
    EXPECT_EQ(402, LoginPromptCode("E1,402"));
    EXPECT_EQ(-1, LoginPromptCode("E0"));
}

TEST(SmartDacProtocol, OptionLinesSetTheFirstMatchingFlag)
{
    CSmartDaqDevOpt options;
    for (const char* line : { "/MT", "/MC2", "/UX3", "/CR45", "/ZZ" })
        ApplyOptionLine(line, options);
    EXPECT_TRUE(options.Has(CSmartDaqDevOpt::MT));
    EXPECT_TRUE(options.Has(CSmartDaqDevOpt::MC));
    EXPECT_EQ(2, std::count(std::begin(options.Flags), std::end(options.Flags), 1));
    EXPECT_EQ("3", options.UX1);
    EXPECT_EQ("", options.UX2);
    EXPECT_EQ("/CR450", options.GetCRCode());
}

TEST(SmartDacProtocol, SystemConfigurationPlacesModulesByUnitAndSlot)
{
    int codes[SmartDacModels::kModulePositions] = {};
    SysConfReader reader(codes);
    const char* column = "                 "; // up to column 20
    const std::string lines[] = {
        std::string("00:") + column + "GX90XA-10-U2",
        std::string("01:") + column + "------",
        std::string("02:") + column + "GX90YA-04-C1",
        std::string("04:") + column + "GX90XA-10-Q9",
        "Unit:02",
        std::string("03:") + column + "GX90XD-16-11",
    };
    for (const std::string& line : lines)
        EXPECT_EQ(SysConfReader::Handled, reader.Take(line)) << line;
    EXPECT_EQ(1, codes[0]);
    EXPECT_EQ(0, codes[1]);
    EXPECT_EQ(10, codes[2]);
    EXPECT_EQ(-1, codes[4]);
    EXPECT_EQ(5, codes[19]);
    EXPECT_TRUE(SysConfReader::Ends("EN"));
    EXPECT_FALSE(SysConfReader::Ends("00:x"));
}

TEST(SmartDacProtocol, SystemConfigurationSkipsPositionsOutsideTheUnit)
{
    int codes[SmartDacModels::kModulePositions + 1] = {};
    codes[SmartDacModels::kModulePositions] = 77;
    SysConfReader reader(codes);
    const std::string module = std::string("06:") + std::string(17, ' ') + "GX90XA-10-U2";
    EXPECT_EQ(SysConfReader::ModuleOutOfRange, reader.Take(std::string("10:") + std::string(17, ' ') + "GX90WD"));
    EXPECT_EQ(SysConfReader::Handled, reader.Take("Unit:06"));
    EXPECT_EQ(SysConfReader::ModuleOutOfRange, reader.Take(module));
    EXPECT_EQ(SysConfReader::UnitOutOfRange, reader.Take("Unit:07"));
    EXPECT_EQ(SysConfReader::ModuleOutOfRange, reader.Take(std::string("00:") + std::string(17, ' ') + "GX90WD"));
    EXPECT_EQ(77, codes[SmartDacModels::kModulePositions]);
    EXPECT_EQ(0, std::count_if(codes, codes + SmartDacModels::kModulePositions, [](int c) { return c != 0; }));
}

TEST(SmartDacProtocol, ChannelLinesTakeTheirFixedColumns)
{
    CSmartDaqChInfo channel;
    ASSERT_EQ(ChannelLine::Entry,
        ParseChannelLine("D A012 \xE6\xB8\xA9\xE5\xBA\xA6"
                         "ab   3",
            channel));
    EXPECT_EQ('D', channel.Status);
    EXPECT_TRUE(channel.IsMathChannel());
    EXPECT_EQ(12, channel.GetNumber());
    EXPECT_EQ(std::string("温度ab"), channel.Text);
    EXPECT_EQ(3, channel.Value);
    ASSERT_EQ(ChannelLine::Entry, ParseChannelLine("N 0101 abc       ", channel));
    EXPECT_EQ(101, channel.GetNumber());
    EXPECT_EQ(0, channel.Value);
    EXPECT_EQ(ChannelLine::TooShort, ParseChannelLine("N 0101 ab", channel));
    EXPECT_EQ(ChannelLine::End, ParseChannelLine("EN", channel));
}

TEST(SmartDacProtocol, CommandErrorTexts)
{
    EXPECT_EQ("Cmd Error.(DWSend):FSysConf", CommandErrorText(-101, "FSysConf"));
    EXPECT_EQ("Cmd Error.(GetAck):X", CommandErrorText(-104, "X"));
    EXPECT_EQ("Cmd Error.(DWLineInput):X", CommandErrorText(-106, "X"));
    EXPECT_EQ("Cmd Error.(E1):X", CommandErrorText(-107, "X"));
}

} // namespace
