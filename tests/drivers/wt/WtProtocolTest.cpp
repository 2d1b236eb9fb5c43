#include "drivers/wt/WtProtocol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

TEST(WtProtocol, ParsesErrorQueueReplies)
{
    struct Case {
        std::string reply;
        bool readable;
        int number;
        std::string text;
        std::string whole;
    };
    const Case cases[] = {
        { "0,\"No error\"", true, 0, "\"No error\"", "0,\"No error\"" },
        { "221,\"Settings conflict\"\r\n", true, 221, "\"Settings conflict\"\r\n", "221,\"Settings conflict\"" },
        { "113,\"Undefined header, here\"\n", true, 113, "\"Undefined header, here\"", "113,\"Undefined header, here\"" },
        { "-350,Queue overflow\r", true, -350, "Queue overflow\r", "-350,Queue overflow" },
        { "No error", false, 0, "", "" },
        { "", false, 0, "", "" },
    };
    for (const Case& c : cases) {
        const WtProtocol::ErrorQueueReply parsed = WtProtocol::ParseErrorQueueReply(c.reply);
        EXPECT_EQ(c.readable, parsed.readable) << c.reply;
        EXPECT_EQ(c.number, parsed.number) << c.reply;
        EXPECT_EQ(c.text, parsed.text) << c.reply;
        EXPECT_EQ(c.whole, parsed.whole) << c.reply;
    }
}

TEST(WtProtocol, ConvertsBigEndianWordsAndMarksInvalidCodes)
{
    const unsigned char block[] = { 0x7E, 0x95, 0x1B, 0xEE, 0x3F, 0x80, 0x00, 0x00, 0x7E, 0x94, 0xF5, 0x6A, 0x7E, 0x95,
        0x1B, 0x00, 0x7E, 0x94, 0xF5, 0x00, 0xC1, 0x20, 0x00, 0x00, 0x7E, 0x95, 0x1B };
    char data[sizeof block];
    std::memcpy(data, block, sizeof block);
    WtProtocol::ConvertScanBlock(data, sizeof block);
    float values[6];
    std::memcpy(values, data, sizeof values);
    const float inf = INFINITY;
    const float expected[] = { inf, 1.0f, inf, inf, inf, -10.0f };
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(expected[index], values[index]) << index;
    EXPECT_EQ(0, std::memcmp(block + 24, data + 24, 3));
}

TEST(WtProtocol, TheScanReadsAloneGoUnechoed)
{
    EXPECT_TRUE(WtProtocol::IsScanRead(":NUM:VAL?"));
    EXPECT_TRUE(WtProtocol::IsScanRead(":MEAS:BIN?"));
    EXPECT_FALSE(WtProtocol::IsScanRead(":MEAS:NORM:VAL?"));
    EXPECT_FALSE(WtProtocol::IsScanRead(":num:val?"));
}

// The library's answers to the data calls of one block: bytes given (a piece
// of the text from the write position on), end flag, result.
struct Piece {
    int bytes;
    int end;
    int result = 0;
};

TEST(WtProtocol, ReadsABlockPieceByPieceAndRefusesWhatDoesNotAddUp)
{
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        WtProtocol::BlockRead read;
        std::vector<int> asked;
    };
    const Case cases[] = {
        { "whole at once", { { 9, 1 } }, WtProtocol::BlockRead::Complete, { 9 } },
        { "in three pieces", { { 4, 0 }, { 3, 0 }, { 2, 1 } }, WtProtocol::BlockRead::Complete, { 9, 5, 2 } },
        { "the call fails", { { 4, 0 }, { 0, 0, 512 } }, WtProtocol::BlockRead::CallFailed, { 9, 5 } },
        { "nothing without the end", { { 0, 0 } }, WtProtocol::BlockRead::Malformed, { 9 } },
        { "more than asked", { { 10, 1 } }, WtProtocol::BlockRead::Malformed, { 9 } },
        { "all asked without the end", { { 9, 0 } }, WtProtocol::BlockRead::Malformed, { 9 } },
    };
    for (const Case& c : cases) {
        char buffer[12];
        std::memset(buffer, '~', sizeof buffer);
        std::vector<int> asked;
        std::size_t call = 0;
        const WtProtocol::BlockRead read
            = WtProtocol::ReadBlockPieces(buffer, 9, [&](char* at, int ask, int* received, int* end) {
                  asked.push_back(ask);
                  const Piece& piece = c.pieces.at(call++);
                  std::memcpy(at, "ABCDEFGHI" + (at - buffer), static_cast<std::size_t>(std::min(piece.bytes, ask)));
                  *received = piece.bytes;
                  *end = piece.end;
                  return piece.result;
              });
        EXPECT_EQ(c.read, read) << c.name;
        EXPECT_EQ(c.asked, asked) << c.name;
        EXPECT_EQ("~~~", std::string(buffer + 9, 3)) << c.name;
        if (read == WtProtocol::BlockRead::Complete) {
            EXPECT_EQ("ABCDEFGHI", std::string(buffer, 9)) << c.name;
        }
    }
}

} // namespace

namespace {

TEST(WtProtocol, AnItemReplyHasOneToThreeFieldsNoneEmpty)
{
    struct Case {
        const char* reply;
        int count;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        { "TIME", 1, { "TIME" } },
        { "URMS,1", 2, { "URMS", "1" } },
        { "UK,SIGM,5", 3, { "UK", "SIGM", "5" } },
        { "A,B,C,D", 0, {} },
        { "", 0, {} },
        { "P,,3", 0, {} },
        { "P,", 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        WtProtocol::ItemReply item;
        EXPECT_EQ(c.count > 0, WtProtocol::ParseItemReply(c.reply, item));
        if (c.count == 0)
            continue;
        EXPECT_EQ(c.count, item.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(c.fields[static_cast<std::size_t>(i)], item.fields[i]);
    }
}

TEST(WtProtocol, TheTextValuesSkipEmptyFieldsAndTakeTheTimeAsThreeFields)
{
    constexpr float kNoReading = std::numeric_limits<float>::infinity();
    struct Case {
        const char* reply;
        int timeItem;
        int delivered;
        std::vector<float> values;
    };
    const Case cases[] = {
        { "1.5,,-2.0E+00,", -1, 2, { 1.5f, -2.0f } },
        { "100.0,1,2,3,50.0", 1, 3, { 100.0f, 3723.0f, 50.0f } },
        { "1,2,3", 0, 1, { 3723.0f } },
        { "100.0,1,2", 1, 1, { 100.0f } },
        { "100.0", 3, 1, { 100.0f } },
        { "", -1, 0, {} },
        { "junk,1.5,@@", -1, 3, { kNoReading, 1.5f, kNoReading } },
        { "100.0,1,x,3", 1, 2, { 100.0f, kNoReading } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        std::vector<float> values;
        EXPECT_EQ(c.delivered, WtProtocol::ParseNormalTextValues(c.reply, c.timeItem, values));
        EXPECT_EQ(c.values, values);
    }
    std::string many;
    for (int i = 0; i < 1100; ++i)
        many += std::to_string(i) + ",";
    std::vector<float> values;
    EXPECT_EQ(1024, WtProtocol::ParseNormalTextValues(many, -1, values)) << "at most 1024 fields";
    EXPECT_EQ(1023.0f, values.back());
}

} // namespace
