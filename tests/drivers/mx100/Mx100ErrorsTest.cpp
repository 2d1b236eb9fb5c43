#include "drivers/mx100/CMx100.h"

#include <gtest/gtest.h>

namespace {

TEST(Mx100ItemErrors, EachClassOfCodeNamesItsItemWithTheIndicesItCarries)
{
    struct Case {
        int item;
        const char* text;
        int code;
        int fifo;
        int slot;
        int channel;
        int level;
    };
    const Case cases[] = {
        { 1345, "CH2 フィルタ係数が範囲外の値です。", 1344, -1, -1, 1, -1 },
        { 2497, "CH2 Lv3 アラーム種類が範囲外の値です。", 2432, -1, -1, 1, 3 },
        { 2433, "CH2 Lv4 アラーム種類が範囲外の値です。", 2432, -1, -1, 1, 4 },
        { 705, "CH2 Lv1 アラーム種類が範囲外の値です。", 640, -1, -1, 1, 1 },
        { 1664 + 5, "CH6 Lv2 全参照チャネルのアラーム", 1664, -1, -1, 5, 2 },
        { 26, "Fifo3 FIFOステータス値", 24, 2, -1, -1, -1 },
        { 43, "Slot3 モジュール種類が範囲外の値です。", 40, -1, 3, -1, -1 },
        { 2368 + 59, "CH60 チャタリングフィルタ", 2368, -1, -1, 59, -1 },
        { 23, "残容量", 23, -1, -1, -1, -1 },
        { 2305, "ミリ秒", 2305, -1, -1, -1, -1 },
        { -1, "不明", -1, -1, -1, -1, -1 },
        { 25000, "不明", -1, -1, -1, -1, -1 },
        { -7, "不明", -1, -1, -1, -1, -1 },
    };
    for (const Case& c : cases) {
        std::string text;
        int fifo = 0;
        int slot = 0;
        int channel = 0;
        int level = 0;
        EXPECT_EQ(c.code, CMx100::ItemErrorText(c.item, &text, &fifo, &slot, &channel, &level)) << c.item;
        EXPECT_EQ(c.text, text) << c.item;
        EXPECT_EQ(c.fifo, fifo) << c.item;
        EXPECT_EQ(c.slot, slot) << c.item;
        EXPECT_EQ(c.channel, channel) << c.item;
        EXPECT_EQ(c.level, level) << c.item;
    }
    EXPECT_EQ(1344, CMx100::ItemErrorText(1345, nullptr, nullptr, nullptr, nullptr, nullptr));
}

} // namespace
