#include "drivers/dx_plc/MelsecProtocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace MelsecProtocol;

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

TEST(MelsecProtocol, DeviceClassesFollowTheLetter)
{
    struct Case {
        const char* device;
        int bit;
        int hex;
    };
    const Case cases[] = {
        { "X1F", 1, 2 }, { "Y0", 1, 2 }, { "B10", 1, 2 }, { "M100", 1, 1 }, { "L5", 1, 1 }, { "F0", 1, 1 },
        { "V7", 1, 1 }, { "D100", 2, 1 }, { "R0", 2, 1 }, { "W1A0", 2, 2 }, { "Q5", 0, 0 }, { "", 0, 0 },
        { "d100", 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bit, IsMelsecBitDevice(c.device)) << c.device;
        EXPECT_EQ(c.hex, IsMelsecHexDevice(c.device)) << c.device;
    }
}

TEST(MelsecProtocol, TheReadRequestIsTheTwentyOneByteBatchRead)
{
    EXPECT_EQ(Bytes({ 0x50, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00, 0x10, 0x00, 0x01, 0x04, 0x00, 0x00, 0x64,
                  0x00, 0x00, 0xA8, 0xC0, 0x03 }),
        ReadRequest(0xA8, 100, 960));
    // The head number takes three bytes, lowest first.
    EXPECT_EQ(Bytes({ 0xFF, 0x00, 0x00 }), ReadRequest(0xA8, 255, 1).substr(15, 3));
    EXPECT_EQ(Bytes({ 0x00, 0x01, 0x00 }), ReadRequest(0xA8, 256, 1).substr(15, 3));
    EXPECT_EQ(Bytes({ 0x00, 0x00, 0x01 }), ReadRequest(0xA8, 65536, 1).substr(15, 3));
}

TEST(MelsecProtocol, EachFrameReadsTheLetterInItsOwnNumbering)
{
    struct Case {
        const char* device;
        Frame frame;
        std::uint32_t head;
        int code;
    };
    const Case cases[] = {
        { "X1F", Frame::BitDevices, 0x1F, 0x9C },
        { "M100", Frame::BitDevices, 100, 0x90 },
        { "W100", Frame::WordDevices, 0x100, 0xB4 },
        { "Q5", Frame::BitDevices, 5, 0x90 },
        { "B00001A", Frame::BitDevices, 0x1A, 0xA0 },
        { "D000100", Frame::WordDevices, 100, 0xA8 },
        { "R20", Frame::WordDevices, 20, 0xAF },
        // A word letter in a bit frame takes the bit frame's default.
        { "W10", Frame::BitDevices, 10, 0x90 },
        { "X10", Frame::WordDevices, 10, 0xA8 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.head, HeadNumber(c.device, c.frame)) << c.device;
        EXPECT_EQ(c.code, DeviceCode(c.device, c.frame)) << c.device;
    }
}

TEST(MelsecProtocol, BitWritesPackTwoPointsAByteFirstInTheHighNibble)
{
    const std::string three = BitWriteRequest("M100", "101");
    ASSERT_EQ(23u, three.size());
    EXPECT_EQ(Bytes({ 0x0E, 0x00 }), three.substr(7, 2)) << "data length 14";
    EXPECT_EQ(Bytes({ 0x01, 0x14, 0x01, 0x00, 0x64, 0x00, 0x00, 0x90, 0x03, 0x00, 0x10, 0x10 }), three.substr(11));
    EXPECT_EQ(Bytes({ 0x04, 0x00, 0x10, 0x11 }), BitWriteRequest("M100", "1011").substr(19));
    EXPECT_EQ(Bytes({ 0x9C }), BitWriteRequest("X1F", "1").substr(18, 1));
}

TEST(MelsecProtocol, WordWritesSendEachWordLowByteFirst)
{
    const std::string frame = WordWriteRequest("D200", { 10, 0xFFFF });
    EXPECT_EQ(Bytes({ 0x10, 0x00, 0x10, 0x00, 0x01, 0x14, 0x00, 0x00, 0xC8, 0x00, 0x00, 0xA8, 0x02, 0x00, 0x0A, 0x00,
                  0xFF, 0xFF }),
        frame.substr(7));
}

TEST(MelsecProtocol, BitReadsAskForWholeWords)
{
    EXPECT_EQ(1, BitReadWords(16));
    EXPECT_EQ(2, BitReadWords(17));
    EXPECT_EQ(1, BitReadWords(1));
    EXPECT_EQ(0, BitReadWords(0));
}

TEST(MelsecProtocol, TheReplyHeadGivesTheDataLengthAndEndCode)
{
    const auto head = [](int length, int endCode) {
        return std::vector<BYTE> { 0xD0, 0, 0, 0xFF, 0xFF, 0x03, 0, static_cast<BYTE>(length & 0xFF),
            static_cast<BYTE>(length >> 8), static_cast<BYTE>(endCode & 0xFF), static_cast<BYTE>(endCode >> 8) };
    };
    ReplyHead reply;
    ASSERT_TRUE(ReadReplyHead(head(6, 0).data(), kWordReplyBuffer, reply));
    EXPECT_EQ(4, reply.DataLength);
    EXPECT_EQ(0, reply.EndCode);
    ASSERT_TRUE(ReadReplyHead(head(2, 0xC051).data(), kWordReplyBuffer, reply));
    EXPECT_EQ(0, reply.DataLength);
    EXPECT_EQ(0xC051, reply.EndCode);
    EXPECT_TRUE(ReadReplyHead(head(4098, 0).data(), kWordReplyBuffer, reply));
    EXPECT_FALSE(ReadReplyHead(head(4099, 0).data(), kWordReplyBuffer, reply)) << "beyond the buffer";
    EXPECT_FALSE(ReadReplyHead(head(1, 0).data(), kWordReplyBuffer, reply)) << "no room for the end code";
    EXPECT_FALSE(ReadReplyHead(head(0xFFFF, 0).data(), kWordReplyBuffer, reply)) << "a negative length";
}

TEST(MelsecProtocol, RepliedWordsBeyondTheCallersRoomAreRefused)
{
    const BYTE data[] = { 0x34, 0x12, 0xFF, 0x7F, 0x01 };
    WORD words[2] = {};
    EXPECT_EQ(2, UnpackWords(data, 5, words, 2));
    EXPECT_EQ(0x1234, words[0]);
    EXPECT_EQ(0x7FFF, words[1]);
    EXPECT_EQ(-1, UnpackWords(data, 4, words, 1));
}

TEST(MelsecProtocol, DeviceNamesTakeSixDigitsInTheLettersNumbering)
{
    EXPECT_EQ("D000100", DeviceName('D', 100));
    EXPECT_EQ("X00001F", DeviceName('X', 31));
    EXPECT_EQ(0x1F, DeviceNumber("X00001F"));
    EXPECT_EQ(100, DeviceNumber("D000100"));
}

} // namespace
