#include "objects/meters/CBarObject.h"

#include "BarTestApp.h"
#include "model/CDispChannelInfo.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <memory>

using metertest::BarTestApp;

namespace {

// 200 x 160: without labels and scale the vertical bars stand at 14..106 and 114..206 on the base line y = 170,
// 0.625 units a pixel; horizontal bars lie at y 14..86 and 94..166 from x = 10, 0.5 units a pixel.
const RECT kPlace { 10, 10, 210, 170 };
constexpr int kStart = 1700000000;
constexpr COLORREF kObjectDrawSentinel = RGB(255, 0, 255);
constexpr COLORREF kObjectDrawWhite = RGB(255, 255, 255);
constexpr COLORREF kObjectDrawBlack = RGB(0, 0, 0);
constexpr COLORREF kObjectDrawRed = RGB(200, 0, 0);
constexpr COLORREF kObjectDrawBlue = RGB(0, 0, 200);
constexpr COLORREF kOrange = RGB(250, 150, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kLineColor = RGB(1, 2, 3);
constexpr COLORREF kShapeColor = RGB(30, 160, 30);
constexpr BYTE kObjectDrawFull = 0;
constexpr BYTE kObjectDrawUpdate = 1;

// A page object of the given type that paints its rectangle, or its diagonal when it is a straight line.
class PlainObject : public CDisplayObjectInfo {
public:
    PlainObject(const char* type, const RECT& rect)
    {
        SetTypeName(type);
        Prepare(&rect);
    }
    void Draw(win::CDC* dc, const DisplayDrawContext*, BYTE) override
    {
        if (GetTypeName() != "直線") {
            dc->FillSolidRect(&DrawRect, kShapeColor);
            return;
        }
        win::CPen pen(PS_SOLID, 1, kLineColor);
        win::CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(DrawRect.left, DrawRect.top);
        dc->LineTo(DrawRect.right, DrawRect.bottom);
        dc->SelectObject(old);
    }
};

class BarDrawing : public ::testing::Test {
protected:
    BarDrawing()
        : app(3)
        , image(260, 200, kObjectDrawSentinel)
        , dc(image)
    {
        app.layout = &layout;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto placed = std::make_unique<CBarObject>();
        bar = placed.get();
        bar->SetTypeName("複数棒グラフ");
        layout.GetPage(0)->AppendObject(std::move(placed));
        bar->Channel = { 1, 2 };
        bar->BarColor = { kObjectDrawRed, kObjectDrawBlue };
        bar->BarColor2 = { kOrange, kOrange };
        bar->Gradation = 0;
        bar->ChannelNameType = 3;
        bar->ScaleNoneDisp = 1;
    }
    ~BarDrawing() override { app.layout = nullptr; }

    void Render(BYTE flag = kObjectDrawFull)
    {
        bar->Prepare(&kPlace, &dc);
        bar->Draw(&dc, &context, flag);
    }
    void ShowValues(double first, double second)
    {
        app.AppendLive(kStart + static_cast<int>(app.live.GetRecordCount()), { first, second });
        Render();
    }
    COLORREF At(int x, int y) const { return image.GetPixel(x, y); }
    int CountInRow(int y, COLORREF colour) const { return metertest::CountInRow(image, y, colour); }
    int CountInColumn(int x, COLORREF colour) const { return metertest::CountInColumn(image, x, colour); }
    void AddObject(const char* type, const RECT& rect)
    {
        auto object = std::make_unique<PlainObject>(type, rect);
        object->ObjectIndex = layout.GetObjectCount(0);
        layout.GetPage(0)->AppendObject(std::move(object));
    }

    BarTestApp app;
    CGraphLayout layout;
    win::Image image;
    win::CDC dc;
    DisplayDrawContext context;
    CBarObject* bar = nullptr;
};

} // namespace

TEST_F(BarDrawing, BarsFollowTheValueAndItsStatus)
{
    // The probe line runs along the first bar: x = 60 upwards, y = 50 to the right. The bar's end is its
    // outline's outermost pixel there (10: nothing beyond the base line), filled the pixels of its colour.
    const struct {
        const char* what;
        int horizontal;
        bool raw;
        double value;
        WORD code;
        int barEnd;
        int filled;
    } cases[] = {
        { "vertical at 50", 0, false, 50, 0, 89, 79 },
        { "vertical at the minimum: one pixel", 0, false, 0, 0, 169, 0 },
        { "vertical over range: full", 0, true, 0, 0x7FFF, 11, 158 },
        { "vertical under range: empty", 0, true, 0, 0x8001, 169, 0 },
        { "vertical skipped: empty", 0, true, 0, 0x8002, 169, 0 },
        { "vertical error: empty", 0, true, 0, 0x8004, 169, 0 },
        { "vertical no data: empty", 0, true, 0, 0x8005, 169, 0 },
        { "horizontal at 50", 1, false, 50, 0, 109, 98 },
        { "horizontal at the minimum: no length", 1, false, 0, 0, 10, 0 },
        { "horizontal over range: full", 1, true, 0, 0x7FFF, 209, 199 },
        { "horizontal under range: empty", 1, true, 0, 0x8001, 10, 0 },
        { "horizontal no data: empty", 1, true, 0, 0x8005, 10, 0 },
    };
    for (const auto& c : cases) {
        image.Fill(kObjectDrawSentinel);
        bar->Horizon = c.horizontal;
        const int seconds = kStart + static_cast<int>(app.live.GetRecordCount());
        if (c.raw)
            app.AppendLiveRaw(seconds, c.code);
        else
            app.AppendLive(seconds, { c.value });
        Render();
        if (c.horizontal) {
            int last = 10;
            for (int x = 11; x < kPlace.right; ++x)
                if (At(x, 50) != kObjectDrawWhite)
                    last = x;
            EXPECT_EQ(c.barEnd, last) << c.what;
            EXPECT_EQ(c.filled, CountInRow(50, kObjectDrawRed)) << c.what;
            EXPECT_EQ(kObjectDrawBlack, At(10, 50)) << c.what << ": the base line";
        } else {
            int first = 170;
            for (int y = 169; y >= 10; --y)
                if (At(60, y) != kObjectDrawWhite)
                    first = y;
            EXPECT_EQ(c.barEnd, first) << c.what;
            EXPECT_EQ(c.filled, CountInColumn(60, kObjectDrawRed)) << c.what;
            EXPECT_EQ(kObjectDrawBlack, At(60, 169)) << c.what << ": the outline's bottom";
        }
        EXPECT_EQ(kObjectDrawWhite, At(kPlace.right - 1, kPlace.top)) << c.what;
        EXPECT_EQ(kObjectDrawSentinel, At(kPlace.right, kPlace.top)) << c.what << ": only the draw rectangle is copied";
    }
}

TEST_F(BarDrawing, AlarmLimitsPaintTheBarBeyondThem)
{
    bar->AlarmEnable = 1;
    CDispChannelInfo& channel = *app.condition.GetChannel(0);
    const COLORREF high = RGB(250, 250, 0);
    const COLORREF higher = RGB(250, 0, 250);
    const COLORREF low = RGB(0, 250, 250);
    channel.AlarmKind = { 1, 1, 2, 0 };
    channel.AlarmValue = { 90, 80, 20, 0 };
    channel.AlarmColor = { higher, high, low, kObjectDrawBlack };
    // Value 95; vertical: 80 at y = 41, 90 at y = 25, 20 at y = 137, the top at 17. Horizontal: 80 at x = 171,
    // 90 at 191, 20 at 51, the end at 200.
    const struct {
        int horizontal;
        int x;
        int y;
        COLORREF colour;
    } cases[] = {
        { 0, 60, 40, high },
        { 0, 60, 24, higher },
        { 0, 60, 18, higher },
        { 0, 60, 100, kObjectDrawRed },
        { 0, 60, 137, low },
        { 0, 60, 136, kObjectDrawRed },
        { 0, 60, 168, low },
        { 1, 171, 50, high },
        { 1, 190, 50, high },
        { 1, 191, 50, higher },
        { 1, 198, 50, higher },
        { 1, 100, 50, kObjectDrawRed },
        { 1, 50, 50, low },
        { 1, 51, 50, kObjectDrawRed },
        { 1, 11, 50, low },
    };
    for (const int horizontal : { 0, 1 }) {
        bar->Horizon = horizontal;
        ShowValues(95, 95);
        EXPECT_EQ(kObjectDrawBlue, horizontal ? At(180, 130) : At(160, 30)) << "the second channel has no limits";
        for (const auto& c : cases) {
            if (c.horizontal != horizontal)
                continue;
            EXPECT_EQ(c.colour, At(c.x, c.y)) << horizontal << " at " << c.x << "," << c.y;
        }
    }
}

TEST_F(BarDrawing, ReferenceBarsShowThePreviousValueAtTheShownRecordsTime)
{
    bar->BasicDataDisp = 1;
    // Vertical: bar 0 at x 14..60, its reference at 60..106.
    ShowValues(50, 50);
    EXPECT_EQ(kObjectDrawWhite, At(80, 165)) << "no previous values: no reference bar";
    EXPECT_EQ(kObjectDrawWhite, At(80, 169)) << "not even the outline of an empty one";

    ASSERT_TRUE(app.LoadPreviousValues(zmotest::TestFolder() + "/Earlier.SBD", { 30, 70 }));
    ASSERT_EQ(2, app.last.GetRecordCount());
    Render();
    // 30 is 48 pixels: the reference bar's outline starts at y = 121.
    EXPECT_EQ(kObjectDrawWhite, At(80, 120));
    EXPECT_EQ(kObjectDrawBlack, At(80, 121));
    EXPECT_EQ(kOrange, At(80, 140));
    EXPECT_EQ(kObjectDrawRed, At(40, 140)) << "the live bar keeps the first half";

    // The next live record is one second later, as is the second previous value (70: the outline at y = 57).
    ShowValues(50, 50);
    EXPECT_EQ(kObjectDrawBlack, At(80, 57));
    EXPECT_EQ(kOrange, At(80, 70));
}

TEST_F(BarDrawing, AChannelThePreviousFileLacksHasAnEmptyReferenceBar)
{
    bar->BasicDataDisp = 1;
    app.AppendLive(kStart, { 50, 50 });
    ASSERT_TRUE(app.LoadPreviousValues(zmotest::TestFolder() + "/Earlier.SBD", { 30 }, 1));
    Render();
    EXPECT_EQ(kOrange, At(80, 140)) << "the recorded channel";
    // The second bar's reference half (x 160..206) holds its one-pixel outline only.
    EXPECT_EQ(kObjectDrawWhite, At(180, 100));
    EXPECT_EQ(kObjectDrawBlack, At(180, 169));
}

TEST_F(BarDrawing, AnOpaqueObjectAboveKeepsItsPixelsALineDoesNot)
{
    app.SetMeasuring(TRUE);
    const RECT shape { 100, 100, 140, 140 };
    const RECT line { 150, 20, 190, 160 };
    AddObject("四角", shape);
    AddObject("直線", line);
    app.AppendLive(kStart, { 90, 90 });
    Render(kObjectDrawFull);
    layout.GetObject(0, 1)->Draw(&dc, nullptr, kObjectDrawFull);
    layout.GetObject(0, 2)->Draw(&dc, nullptr, kObjectDrawFull);
    EXPECT_EQ(std::vector<int> { 1 }, bar->OverlapList);
    ASSERT_EQ(kLineColor, At(170, 90));

    bar->Draw(&dc, &context, kObjectDrawUpdate);
    EXPECT_EQ(kShapeColor, At(120, 120)) << "left out of the copy";
    EXPECT_EQ(kShapeColor, At(100, 100));
    EXPECT_EQ(kObjectDrawBlue, At(170, 90)) << "the line is drawn again after the graph";
    EXPECT_EQ(kObjectDrawRed, At(99, 120));
    app.SetMeasuring(FALSE);
}

TEST_F(BarDrawing, ABarWithoutAColourIsDrawnInTheNewRowColour)
{
    bar->BarColor = { kObjectDrawRed };
    bar->BarColor2.clear();
    bar->BasicDataDisp = 1;
    ASSERT_TRUE(app.LoadPreviousValues(zmotest::TestFolder() + "/Earlier.SBD", { 30 }));
    ShowValues(50, 50);
    EXPECT_EQ(kObjectDrawRed, At(40, 140));
    EXPECT_EQ(kGreen, At(140, 140)) << "second bar";
    EXPECT_EQ(kGreen, At(80, 160)) << "first reference bar";
}

TEST_F(BarDrawing, AnEmptyRangeDrawsFrameLabelsAndScaleButNoBar)
{
    bar->Max = 40;
    bar->Min = 40;
    bar->WakuDisp = 1;
    bar->GlidDisp = 1;
    bar->AlarmEnable = 1;
    app.SetUpperAlarm(0, 20, kOrange);
    bar->SclColor = RGB(0, 0, 255);
    bar->ChannelNameType = 0;
    bar->ScaleNoneDisp = 0;
    app.AppendLive(kStart, { 90, 90 });
    win::testing::TextRecorder recorder;
    Render();
    const RECT& area = bar->GetBarArea();
    const int middle = (area.top + area.bottom) / 2;
    EXPECT_EQ(
        0, CountInRow(middle, kObjectDrawRed) + CountInRow(middle, kObjectDrawBlue) + CountInRow(middle, kOrange));
    EXPECT_EQ(kObjectDrawBlack, At(area.right - 1, middle)) << "the frame";
    EXPECT_EQ(bar->SclColor, At(area.left, middle)) << "the scale's axis";
    std::vector<std::string> labels;
    for (const auto& text : recorder.Texts())
        labels.push_back(text.text);
    EXPECT_EQ((std::vector<std::string> { "001", "002" }), labels);
}

TEST_F(BarDrawing, TheGridDotsTheInnerMajorDivisionsThreeWhenTheFontHasNoHeight)
{
    bar->GlidDisp = 1;
    bar->GlidColor = RGB(100, 100, 100);
    app.AppendLive(kStart, { 0, 0 });
    Render();
    // 160 pixels, 5 divisions of 20: lines at 32, 64, 96 and 128 pixels above the base line.
    for (const int y : { 138, 106, 74, 42 })
        EXPECT_LT(0, CountInRow(y, bar->GlidColor)) << y;
    EXPECT_EQ(0, CountInRow(90, bar->GlidColor));

    bar->SclLogFont.lfHeight = 0;
    Render();
    // Three wanted divisions give steps of 50: one line, 80 pixels up.
    EXPECT_LT(0, CountInRow(90, bar->GlidColor));
    EXPECT_EQ(0, CountInRow(106, bar->GlidColor));
}

TEST_F(BarDrawing, StackedLabelsAreWrittenOneCharacterALine)
{
    bar->ChannelNameType = 0;
    bar->Channel = { 1, 2, 3 };
    app.AppendLive(kStart, { 10, 10, 10 });
    win::testing::TextRecorder recorder;
    const RECT narrow { 10, 10, 90, 170 };
    bar->Prepare(&narrow, &dc);
    ASSERT_TRUE(bar->HasStackedLabels());
    bar->Draw(&dc, &context, kObjectDrawFull);
    const auto texts = recorder.Texts();
    ASSERT_EQ(9u, texts.size());
    const int top = bar->GetBarArea().bottom;
    const char* characters[] = { "0", "0", "1" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(characters[i], texts[i].text);
        EXPECT_EQ(top + 16 * i, texts[i].rect.top);
        EXPECT_EQ(top + 16 * i + 24, texts[i].rect.bottom);
        EXPECT_EQ(bar->GetBarRects()[0].left, texts[i].rect.left);
        EXPECT_EQ(bar->GetBarRects()[0].right, texts[i].rect.right);
        EXPECT_EQ(UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), texts[i].format);
    }
    EXPECT_EQ("3", texts[8].text);
}

TEST_F(BarDrawing, PrintingScalesTheFontsAndGapsOfThePrintedCopyOnly)
{
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    bar->ChannelNameType = 2;
    bar->ScaleNoneDisp = 0;
    app.AppendLive(kStart, { 50, 50 });
    bar->Prepare(&kPlace, &dc);
    CBarObject copy;
    copy.CopyFrom(*bar);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/bars.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 20, 20, 420, 340 };
    copy.Prepare(&printed, &page);
    EXPECT_EQ(-32, copy.SclLogFont.lfHeight);
    EXPECT_EQ(-32, copy.ChnLogFont.lfHeight);
    EXPECT_EQ(8, copy.BarSpan);
    EXPECT_EQ(copy.GetBarArea().left + 8, copy.GetBarRects()[0].left);
    win::testing::TextRecorder recorder;
    copy.Draw(&page, &context, kObjectDrawFull);
    const auto texts = recorder.Texts();
    ASSERT_FALSE(texts.empty());
    bool titled = false;
    for (const auto& text : texts) {
        EXPECT_EQ(&page, text.dc) << text.text;
        EXPECT_EQ(-32, text.font.lfHeight) << text.text;
        titled = titled || text.text == "Name1";
    }
    EXPECT_TRUE(titled);
    EXPECT_EQ(-16, bar->SclLogFont.lfHeight);
    EXPECT_EQ(-16, bar->ChnLogFont.lfHeight);
    EXPECT_EQ(4, bar->BarSpan);
    page.EndPage();
    page.EndDoc();
}
