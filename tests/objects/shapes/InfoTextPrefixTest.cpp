#include "objects/shapes/InfoTextPrefix.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PrefixCase {
    const char* text;
    const char* shown;
    bool marked;
    std::optional<InfoTextPrefix::Frame> frame;
    std::optional<COLORREF> back;
    std::optional<COLORREF> letters;
    std::optional<bool> blink;
};

std::string Describe(const std::optional<InfoTextPrefix::Frame>& frame)
{
    if (!frame)
        return "none";
    return std::to_string(frame->width) + "/" + std::to_string(frame->style) + "/" + std::to_string(frame->colour);
}

TEST(InfoTextPrefix, TheFieldsBetweenTwoMarksSetTheFrameOrTheColoursAndTheRestIsShown)
{
    const PrefixCase cases[] = {
        { "12:00", "12:00", false, {}, {}, {}, {} },
        { "&&BACKCOL:255:16777215:1&&ALARM", "ALARM", true, {}, 255, 16777215, true },
        { "&&BACKCOL:65280:0:0&&OK", "OK", true, {}, 65280, 0, false },
        { "&&BACKCOL:255&&x", "x", true, {}, 255, {}, {} },
        { "&&Waku:3:0:255&& x", " x", true, InfoTextPrefix::Frame { 3, 0, 255 }, {}, {}, {} },
        { "&&Waku:2&&y", "y", true, InfoTextPrefix::Frame { 2, 0, 0 }, {}, {}, {} },
        { "&&Other:1:2&&z", "z", true, {}, {}, {}, {} },
        // Without a second mark, or with nothing between the marks, the text stays as it is.
        { "&&BACKCOL:255", "&&BACKCOL:255", true, {}, {}, {}, {} },
        { "&&&&z", "&&&&z", true, {}, {}, {}, {} },
        { "&&", "&&", true, {}, {}, {}, {} },
        { "&", "&", false, {}, {}, {}, {} },
        { "", "", false, {}, {}, {}, {} },
        // Decimal numbers only: a hexadecimal colour reads as its leading zero.
        { "&&BACKCOL:0xFF:12abc&&t", "t", true, {}, 0, 12, {} },
    };
    for (const PrefixCase& c : cases) {
        const InfoTextPrefix read = ReadInfoTextPrefix(c.text);
        EXPECT_EQ(c.shown, read.text) << c.text;
        EXPECT_EQ(c.marked, read.marked) << c.text;
        EXPECT_EQ(Describe(c.frame), Describe(read.frame)) << c.text;
        EXPECT_EQ(c.back, read.back) << c.text;
        EXPECT_EQ(c.letters, read.letters) << c.text;
        EXPECT_EQ(c.blink, read.blink) << c.text;
    }
}

} // namespace
