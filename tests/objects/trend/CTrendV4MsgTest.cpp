#include "objects/trend/CTrendV4Msg.h"

#include "TrendTestApp.h"
#include "model/CHisMsgDat.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

using trendtest::TrendTestApp;

namespace {

constexpr INT64 kMsgStart = 1700000000;
constexpr COLORREF kBox = RGB(255, 255, 128);
const RECT kArea { 10, 0, 310, 60 };
constexpr int kRightEdge = 350;

class MessageStrip : public ::testing::Test {
protected:
    MessageStrip()
        : image(400, 80)
        , dc(image)
    {
        app.condition.StartTime = kMsgStart;
        Header().Interval = 1000;
    }

    CConditionInfo& Header() { return *app.condition.GetCondition(); }

    void Add(INT64 timeMs, const std::string& text)
    {
        CHisMsgDat message;
        message.TimeMil = timeMs;
        message.Message = text;
        Header().HisMsg.AddCopy(message);
    }

    void SetUp() override
    {
        LOGFONT font;
        font.lfHeight = -12;
        font.lfCharSet = DEFAULT_CHARSET;
        layer.Setup(
            SCALE_RANGE { kMsgStart + 300.0, static_cast<double>(kMsgStart), 0 }, kArea, kMsgStart, &dc, 0, kRightEdge);
        layer.SetMessageStyle(font, 0, kBox, 0);
        ASSERT_TRUE(layer.IsReady());
        layer.Surface().GetTextMetrics(&metrics);
    }

    std::vector<win::testing::DrawnText> Paint()
    {
        win::testing::TextRecorder recorder;
        layer.Paint(&dc, 1);
        return recorder.Texts();
    }

    TrendTestApp app;
    win::Image image;
    win::CDC dc;
    CTrendV4Msg layer;
    TEXTMETRIC metrics {};
};

} // namespace

TEST_F(MessageStrip, BoxesOnlyForMessagesInsideTheWindow)
{
    Add(kMsgStart * 1000, "start");
    Add((kMsgStart + 300) * 1000, "end");
    Add((kMsgStart - 1) * 1000, "before");
    const auto texts = Paint();
    ASSERT_EQ(1u, layer.GetMarkerRects().size());
    const RECT box = layer.GetMarkerRects().at(kMsgStart * 1000);
    EXPECT_EQ(kArea.left, box.left);
    EXPECT_EQ(kArea.top, box.top);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("start", texts[0].text);
    EXPECT_EQ(0x825u, texts[0].format);
    EXPECT_EQ(kBox, image.GetPixel(kArea.left + 2, box.bottom - 1));
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(kArea.left, kArea.bottom - 1)) << "the box hangs on its time";
}

TEST_F(MessageStrip, TimeTexts)
{
    struct Case {
        int elapsed;
        int interval;
        INT64 timeMs;
        const char* text;
    };
    const Case cases[] = {
        { 1, 100, kMsgStart * 1000 - 5250, "-0:00:05.250" },
        { 1, 1000, (kMsgStart + 100 * 3600) * 1000, "100:00:00" },
        { 1, 1000, (kMsgStart + 3725) * 1000 + 500, "1:02:05" },
    };
    for (const Case& c : cases) {
        Header().Interval = c.interval;
        layer.SetTimeDisplay(1, c.elapsed);
        EXPECT_EQ(c.text, layer.TimeText(c.timeMs));
    }
    layer.SetTimeDisplay(1, 0);
    Header().Interval = 1000;
    EXPECT_EQ(8u, layer.TimeText(kMsgStart * 1000 + 250).size()) << "clock form without milliseconds at 1 s";
    Header().Interval = 500;
    EXPECT_EQ(".250", layer.TimeText(kMsgStart * 1000 + 250).substr(8));
}

TEST_F(MessageStrip, SeveralRowsBreakAtLineFeedsFromTheBoxCorner)
{
    layer.SetRowCount(3);
    Add((kMsgStart + 100) * 1000, "a\nbbbbbb\ncc");
    const auto texts = Paint();
    const RECT box = layer.GetMarkerRects().at((kMsgStart + 100) * 1000);
    const LONG h = metrics.tmHeight;
    EXPECT_EQ(3 * h + static_cast<LONG>(h * 0.4), box.bottom - box.top);
    const LONG longest = layer.Surface().GetTextExtent("bbbbbb").cx;
    EXPECT_EQ(longest + static_cast<LONG>(metrics.tmAveCharWidth * 1.2), box.right - box.left);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(0x800u, texts[0].format);
    EXPECT_EQ(box.left + 4, texts[0].rect.left);
    EXPECT_EQ(box.top + 2, texts[0].rect.top);
}

TEST_F(MessageStrip, OneRowKeepsTheWholeMessageOnOneCentredLine)
{
    layer.SetTimeDisplay(1, 0);
    Add((kMsgStart + 100) * 1000, "a\nbbbbbb");
    const auto texts = Paint();
    const RECT box = layer.GetMarkerRects().at((kMsgStart + 100) * 1000);
    EXPECT_EQ(2 * metrics.tmHeight + static_cast<LONG>(metrics.tmHeight * 0.4), box.bottom - box.top);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0x825u, texts[0].format);
    EXPECT_EQ(0x825u, texts[1].format);
    EXPECT_EQ("a\nbbbbbb", texts[1].text);
}

TEST_F(MessageStrip, TheLaterOfTwoMessagesOfOneTimeKeepsTheRectangle)
{
    Add((kMsgStart + 50) * 1000, "x");
    Add((kMsgStart + 50) * 1000, "a longer one");
    const auto texts = Paint();
    ASSERT_EQ(2u, texts.size());
    ASSERT_EQ(1u, layer.GetMarkerRects().size());
    const RECT box = layer.GetMarkerRects().begin()->second;
    EXPECT_EQ(layer.Surface().GetTextExtent("a longer one").cx + static_cast<LONG>(metrics.tmAveCharWidth * 1.2),
        box.right - box.left);
}

TEST_F(MessageStrip, ABoxNearTheWindowEndIsCutAtTheObjectsRightEdge)
{
    Add((kMsgStart + 290) * 1000, "a message long enough to pass the edge");
    Paint();
    const RECT box = layer.GetMarkerRects().begin()->second;
    ASSERT_GT(box.right, kRightEdge);
    EXPECT_EQ(kBox, image.GetPixel(kArea.right + 10, box.top + 1));
    EXPECT_EQ(kBox, image.GetPixel(kRightEdge - 1, box.top + 1));
    EXPECT_EQ(RGB(255, 255, 255), image.GetPixel(kRightEdge, box.top + 1));
}

TEST_F(MessageStrip, IncrementalRedrawAddsTheNewestBoxOnly)
{
    Add((kMsgStart + 10) * 1000, "one");
    Paint();
    Add((kMsgStart + 100) * 1000, "two");
    win::testing::TextRecorder recorder;
    layer.Redraw(0);
    layer.Paint(&dc, 0);
    const auto texts = recorder.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("two", texts[0].text);
    EXPECT_EQ(2u, layer.GetMarkerRects().size());
    EXPECT_EQ(kBox, image.GetPixel(kArea.left + 12, 2)) << "the first box stays";
}
