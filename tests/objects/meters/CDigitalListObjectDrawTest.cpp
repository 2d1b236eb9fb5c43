#include "objects/meters/CDigitalListObject.h"

#include "MeterTestApp.h"
#include "core/RectGeometry.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>

using metertest::MeterTestApp;

namespace {

// Inner rectangle 10, 20 to 310, 320: rows of 10 pixels. Fields of a cell: number 44 wide (16 × 4 / 2 + 12),
// unit 60, value 76, the name what is left.
const RECT kPlace { 10, 20, 309, 319 };
constexpr LONG kNumberRight = 54;
constexpr LONG kValueLeft = 174;
constexpr LONG kUnitLeft = 250;
constexpr COLORREF kSentinel = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kAlarm = RGB(200, 0, 100);
constexpr CDigitalListObject::PerField<COLORREF> kBacks { RGB(250, 250, 200), RGB(200, 250, 250),
    RGB(250, 200, 250), RGB(210, 210, 250), RGB(220, 220, 220) };
constexpr BYTE kFull = 0;
constexpr BYTE kUpdate = 1;

std::array<LONG, 4> Edges(const RECT& r)
{
    return { r.left, r.top, r.right, r.bottom };
}

bool Inside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// One list on the first page of the current layout, over a target pre-filled with a sentinel colour; channel
// i holds 10.5 × (i + 1).
class DigitalListDrawing : public ::testing::Test {
protected:
    DigitalListDrawing()
        : app({ "T1", "T2", "T3", "T4", "T5" })
        , image(400, 360, kSentinel)
        , dc(image)
    {
        app.layout = &layout;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto placed = std::make_unique<CDigitalListObject>();
        object = placed.get();
        object->SetTypeName("瞬時値一覧");
        object->BackColor = kBacks;
        object->SelectChannel = { 1, 2, 3, 4, 5 };
        layout.GetPage(0)->AppendObject(std::move(placed));
        for (int i = 0; i < 5; ++i)
            app.SetValue(i, 10.5 * (i + 1));
    }
    ~DigitalListDrawing() override { app.layout = nullptr; }

    void Prepare() { object->Prepare(&kPlace, &dc); }
    std::vector<win::testing::DrawnText> DrawRecorded(BYTE flag)
    {
        win::testing::TextRecorder recorder;
        object->Draw(&dc, nullptr, flag);
        return recorder.Texts();
    }
    // The value texts drawn, in the order drawn.
    static std::vector<std::string> ValueTexts(const std::vector<win::testing::DrawnText>& texts)
    {
        std::vector<std::string> values;
        for (const auto& text : texts)
            if ((text.format & DT_RIGHT) != 0 && !text.text.empty())
                values.push_back(text.text);
        return values;
    }
    static const win::testing::DrawnText* Drawn(
        const std::vector<win::testing::DrawnText>& texts, const std::string& text)
    {
        for (const auto& drawn : texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }
    // A full paint, then the target filled with the sentinel, so that an update shows what it copies.
    void PaintThenClear()
    {
        object->Draw(&dc, nullptr, kFull);
        image.Fill(kSentinel);
    }
    bool OnlyValueBandsCopied() const
    {
        bool anyCopied = false;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                bool inBand = false;
                for (const RECT& band : object->GetTableLayout().valueBands)
                    inBand = inBand || Inside(band, x, y);
                const bool copied = image.GetPixel(x, y) != kSentinel;
                if (copied != inBand)
                    return false;
                anyCopied = anyCopied || copied;
            }
        }
        return anyCopied;
    }
    bool SamePixels(const win::Image& other) const
    {
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.GetPixel(x, y) != other.GetPixel(x, y))
                    return false;
        return true;
    }
    bool WholeTableCopied() const
    {
        for (int y = kPlace.top; y <= kPlace.bottom; ++y)
            for (int x = kPlace.left; x <= kPlace.right; ++x)
                if (image.GetPixel(x, y) == kSentinel)
                    return false;
        return true;
    }

    MeterTestApp app;
    CGraphLayout layout;
    win::Image image;
    win::CDC dc;
    CDigitalListObject* object = nullptr;
};

} // namespace

TEST_F(DigitalListDrawing, ANewObjectShowsOneColumnOf30RowsTheRowsPastTheEntriesEmptyOnTheirBackgrounds)
{
    Prepare();
    const auto texts = DrawRecorded(kFull);
    std::vector<std::string> shown;
    for (const auto& text : texts)
        if (!text.text.empty())
            shown.push_back(text.text);
    ASSERT_EQ(20u, shown.size());
    EXPECT_EQ((std::vector<std::string> { "001", "Name1", "U1", "10.50" }),
        std::vector<std::string>(shown.begin(), shown.begin() + 4));
    EXPECT_EQ("52.50", shown.back());

    const auto* value = Drawn(texts, "10.50");
    EXPECT_EQ(Edges(RECT { kValueLeft + 4, 22, kUnitLeft - 4, 29 }), Edges(value->rect)) << "one pixel more at the top";
    EXPECT_EQ(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_RIGHT, value->format);
    EXPECT_EQ(OPAQUE, value->backMode);
    EXPECT_EQ(kBacks[digital_list::kValue], value->backColor);
    EXPECT_EQ(kBlack, value->textColor);
    EXPECT_EQ(-16, value->font.lfHeight);
    EXPECT_EQ(DT_CENTER, Drawn(texts, "001")->format & (DT_CENTER | DT_RIGHT));
    EXPECT_EQ(DT_LEFT, Drawn(texts, "Name1")->format & (DT_CENTER | DT_RIGHT));

    // Row 10 (y 120 to 130) has no entry: each field shows its background between the grid lines.
    const int y = 125;
    EXPECT_EQ(kBacks[digital_list::kNumber], image.GetPixel(30, y));
    EXPECT_EQ(kBacks[digital_list::kName], image.GetPixel(100, y));
    EXPECT_EQ(kBacks[digital_list::kValue], image.GetPixel(200, y));
    EXPECT_EQ(kBacks[digital_list::kUnit], image.GetPixel(280, y));
    for (LONG x : { kNumberRight, kValueLeft, kUnitLeft })
        EXPECT_EQ(kBlack, image.GetPixel(x, y)) << x;
    EXPECT_EQ((std::vector<LONG> { kNumberRight, kValueLeft, kUnitLeft }), object->GetTableLayout().gridLines);
    EXPECT_EQ(kBlack, image.GetPixel(100, 120)) << "the line between rows 9 and 10";
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, y)) << "the frame";
    EXPECT_EQ(kSentinel, image.GetPixel(kPlace.right + 1, y));
    EXPECT_EQ(kSentinel, image.GetPixel(100, kPlace.bottom + 1));
}

TEST_F(DigitalListDrawing, CellsAreNumberedColumnByColumn)
{
    object->ColumnCount = 2;
    object->LineCount = 3;
    Prepare();
    const auto texts = DrawRecorded(kFull);
    // Column 1 begins at 10 + N(300 / 2); row 0 spans 20 to N(300 / 3) + 20.
    const auto* fourth = Drawn(texts, "42.00");
    ASSERT_NE(nullptr, fourth);
    EXPECT_EQ(Edges(RECT { 160, 20, 310, 120 }),
        Edges(RECT { object->GetCellRect(digital_list::kNumber, 3).left,
            object->GetCellRect(digital_list::kValue, 3).top, object->GetCellRect(digital_list::kUnit, 3).right,
            object->GetCellRect(digital_list::kValue, 3).bottom }));
    EXPECT_TRUE(Inside(object->GetCellRect(digital_list::kValue, 3), fourth->rect.left, fourth->rect.top));
    EXPECT_TRUE(Inside(object->GetCellRect(digital_list::kValue, 2), Drawn(texts, "31.50")->rect.left, 220));
    EXPECT_EQ(2u, object->GetTableLayout().valueBands.size());
}

TEST_F(DigitalListDrawing, WithNeitherTagNorNameTheValueStretchesFromTheNumberToTheUnit)
{
    const struct {
        digital_list::PerField<int> disp;
        LONG left;
        LONG right;
    } cases[] = {
        { { 1, 1, 0, 0, 1 }, kNumberRight, kUnitLeft },
        { { 1, 0, 0, 0, 1 }, kPlace.left, kUnitLeft },
        { { 1, 0, 0, 0, 0 }, kPlace.left, kPlace.right + 1 },
        { { 1, 1, 0, 1, 1 }, kValueLeft, kUnitLeft },
    };
    for (const auto& c : cases) {
        object->Disp = c.disp;
        Prepare();
        for (int cell : { 0, 29 }) {
            EXPECT_EQ(c.left, object->GetCellRect(digital_list::kValue, cell).left)
                << c.disp[digital_list::kNumber] << c.disp[digital_list::kUnit];
            EXPECT_EQ(c.right, object->GetCellRect(digital_list::kValue, cell).right)
                << c.disp[digital_list::kNumber] << c.disp[digital_list::kUnit];
        }
        EXPECT_EQ(c.disp[digital_list::kName] == 0, RectGeometry::IsEmpty(object->GetCellRect(digital_list::kName, 0)));
    }
}

TEST_F(DigitalListDrawing, SortingOrdersByValueKeepsEqualValuesInListOrderAndMakesEveryUpdateFull)
{
    app.SetValue(0, 30);
    app.SetValue(1, 10);
    app.SetValue(2, 20);
    app.SetValue(3, 20);
    const struct {
        int sortFlag;
        std::vector<int> order;
        std::vector<std::string> values;
    } cases[] = {
        { 0, { 1, 2, 0, 3, 4 }, { "30.00", "10.00", "20.00", "20.00" } },
        { 1, { 2, 3, 4, 1, 0 }, { "10.00", "20.00", "20.00", "30.00" } },
        { 2, { 0, 1, 3, 4, 2 }, { "30.00", "20.00", "20.00", "10.00" } },
    };
    for (const auto& c : cases) {
        object->SelectChannel = { 1, 2, 0, 3, 4 };
        object->SortFlag = c.sortFlag;
        Prepare();
        const auto values = ValueTexts(DrawRecorded(kFull));
        EXPECT_EQ(c.order, object->GetDisplayOrder()) << c.sortFlag;
        EXPECT_EQ(c.values, values) << c.sortFlag;

        image.Fill(kSentinel);
        object->Draw(&dc, nullptr, kUpdate);
        EXPECT_EQ(c.sortFlag != 0, WholeTableCopied()) << c.sortFlag;
    }
}

TEST_F(DigitalListDrawing, ARowWhoseUnderlineFlagIs0HasNoLineBelowItFlagsPastTheFirstColumnChangeNothing)
{
    object->UnderLine = { 1, 0, 1 };
    Prepare();
    object->Draw(&dc, nullptr, kFull);
    EXPECT_EQ(kBlack, image.GetPixel(100, 30)) << "below row 0";
    EXPECT_EQ(kBacks[digital_list::kName], image.GetPixel(100, 40)) << "below row 1";
    EXPECT_EQ(kBlack, image.GetPixel(100, 50)) << "below row 2";
    EXPECT_EQ(kBlack, image.GetPixel(100, 60)) << "below a row without a flag";
    EXPECT_EQ(kBlack, image.GetPixel(kValueLeft, 40)) << "the vertical lines stay";

    object->ColumnCount = 2;
    object->LineCount = 3;
    object->SelectChannel = { 1, 2, 3, 4, 5, 1 };
    object->UnderLine = { 1, 1, 1, 1, 1, 1 };
    Prepare();
    object->Draw(&dc, nullptr, kFull);
    const win::Image allLines = image;
    object->UnderLine = { 1, 1, 0, 0, 0, 0 };
    object->Draw(&dc, nullptr, kFull);
    EXPECT_TRUE(SamePixels(allLines));
}

TEST_F(DigitalListDrawing, AChannelGoingIntoAlarmRecoloursItsValueAndThatUpdateCopiesTheWholeTable)
{
    app.SetUpperAlarm(0, 50, kAlarm);
    Prepare();
    PaintThenClear();
    app.SetValue(0, 60);
    const auto texts = DrawRecorded(kUpdate);
    EXPECT_TRUE(WholeTableCopied());
    ASSERT_NE(nullptr, Drawn(texts, "60.00"));
    EXPECT_EQ(kAlarm, Drawn(texts, "60.00")->textColor);
    EXPECT_EQ(kBacks[digital_list::kValue], Drawn(texts, "60.00")->backColor);
    EXPECT_EQ(kBlack, Drawn(texts, "001")->textColor) << "only the value's apply flag is set";
    EXPECT_EQ(nullptr, Drawn(texts, "002")) << "an unchanged cell redraws its value alone";

    image.Fill(kSentinel);
    app.SetValue(0, 70);
    object->Draw(&dc, nullptr, kUpdate);
    EXPECT_TRUE(OnlyValueBandsCopied()) << "the alarm state stayed";
}

TEST_F(DigitalListDrawing, AlarmColoursFollowTheFifteenSettingsAlsoInTheViewer)
{
    constexpr COLORREF kNowText = RGB(255, 0, 0);
    constexpr COLORREF kNowBack = RGB(0, 0, 90);
    constexpr COLORREF kBeforeText = RGB(0, 90, 0);
    constexpr COLORREF kBeforeBack = RGB(90, 90, 0);
    object->NowAlmBackColor = kNowBack;
    object->BeforAlmStrColor = kBeforeText;
    object->BeforAlmBackColor = kBeforeBack;
    object->AlarmApply = { 1, 1, 0, 0, 0 };
    app.SetUpperAlarm(0, 50, kAlarm);
    const struct {
        bool viewer;
        int colorNormal;
        int backEnable;
        double value;
        const char* text;
        COLORREF textColour;
        COLORREF backColour;
    } cases[] = {
        { false, 1, 1, 60, "60.00", kAlarm, kBacks[digital_list::kValue] },
        { false, 0, 0, 61, "61.00", kNowText, kBacks[digital_list::kValue] },
        { false, 0, 1, 62, "62.00", kNowText, kNowBack },
        // Back under the limit, unacknowledged: the earlier alarm's colours, the alarm colour of that state.
        { false, 1, 1, 10, "10.00", RGB(0, 0, 255), kBacks[digital_list::kValue] },
        { false, 0, 1, 11, "11.00", kBeforeText, kBeforeBack },
        { true, 1, 1, 63, "63.00", kAlarm, kBacks[digital_list::kValue] },
        { true, 0, 1, 64, "64.00", kNowText, kNowBack },
        { true, 0, 1, 12, "12.00", kBlack, kBacks[digital_list::kValue] },
    };
    for (const auto& c : cases) {
        app.viewer = c.viewer;
        object->ColorNormal_1 = object->ColorNormal_2 = c.colorNormal;
        object->NowAlmBackColorEnable = object->BeforAlmBackColorEnable = c.backEnable;
        app.SetValue(0, c.value);
        Prepare();
        const auto texts = DrawRecorded(kFull);
        ASSERT_NE(nullptr, Drawn(texts, c.text)) << c.text;
        EXPECT_EQ(c.textColour, Drawn(texts, c.text)->textColor) << c.text;
        EXPECT_EQ(c.textColour, Drawn(texts, "001")->textColor) << c.text << ": the number applies them too";
        EXPECT_EQ(c.backColour, image.GetPixel(kValueLeft + 2, 25)) << c.text;
        EXPECT_EQ(kBlack, Drawn(texts, "Name1")->textColor) << c.text;
    }
}

TEST_F(DigitalListDrawing, AnUpdateWithoutAnAlarmChangeCopiesOnlyTheValueBands)
{
    object->ColumnCount = 2;
    object->LineCount = 10;
    Prepare();
    PaintThenClear();
    app.SetValue(2, 99.99);
    const auto texts = DrawRecorded(kUpdate);
    EXPECT_TRUE(OnlyValueBandsCopied());
    EXPECT_NE(nullptr, Drawn(texts, "99.99"));
    for (const auto& text : texts)
        EXPECT_NE(0u, text.format & DT_RIGHT) << "no other field is drawn: " << text.text;
}

TEST_F(DigitalListDrawing, PrintingDrawsAPreparedCopyDirectlyWithScaledFontsMarginAndInsets)
{
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    Prepare();
    CDigitalListObject copy;
    copy.CopyFrom(*object);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/list.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 20, 40, 619, 639 };
    copy.Prepare(&printed, &page);
    const auto texts = [&] {
        win::testing::TextRecorder recorder;
        copy.Draw(&page, nullptr, kFull);
        return recorder.Texts();
    }();
    const auto* value = Drawn(texts, "10.50");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(&page, value->dc);
    EXPECT_EQ(-32, value->font.lfHeight);
    EXPECT_EQ(printed.left + 32 * 4 / 2 + 24, copy.GetCellRect(digital_list::kNumber, 0).right)
        << "margin and widths scaled";
    const RECT field = copy.GetCellRect(digital_list::kValue, 0);
    EXPECT_EQ(Edges(RECT { field.left + 8, field.top + 3, field.right - 8, field.bottom - 2 }), Edges(value->rect));
    for (const LOGFONT& font : object->Font)
        EXPECT_EQ(-16, font.lfHeight) << "the screen's object keeps its fonts";
    page.EndPage();
    page.EndDoc();
}

TEST_F(DigitalListDrawing, BeforePrepareFitsTheCountsOnlyTheOutlineIsDrawn)
{
    object->DrawRect = kPlace;
    object->ColumnCount = 0;
    const auto texts = DrawRecorded(kFull);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(kBlack, image.GetPixel(kPlace.left, 100));
    EXPECT_EQ(kBlack, image.GetPixel(100, kPlace.top));
    EXPECT_EQ(kSentinel, image.GetPixel(100, 100));

    Prepare();
    EXPECT_EQ(1, object->ColumnCount);
    EXPECT_FALSE(DrawRecorded(kFull).empty());
}

TEST_F(DigitalListDrawing, ExtremeWidthsAndFontHeightsKeepEveryFieldInsideTheTable)
{
    for (const int chars : { INT_MAX, INT_MIN, -7 }) {
        object->DataDispWidth.fill(chars);
        object->Font[digital_list::kNumber].lfHeight = INT_MIN;
        object->Disp = { 1, 1, 1, 1, 1 };
        Prepare();
        object->Draw(&dc, nullptr, kFull);
        const RECT& inner = object->GetTableLayout().inner;
        for (int field = 0; field < digital_list::kFieldCount; ++field) {
            for (int cell : { 0, 29 }) {
                const RECT r = object->GetCellRect(field, cell);
                EXPECT_TRUE(r.left >= inner.left && r.right <= inner.right && r.left <= r.right)
                    << chars << " field " << field;
            }
        }
        EXPECT_EQ(kSentinel, image.GetPixel(kPlace.right + 1, 100)) << chars;
    }
}
