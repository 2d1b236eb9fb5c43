#include "objects/meters/CDigitalOneObject.h"

#include "MeterTestApp.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "support/ImageProbes.h"
#include "support/StraightLineObject.h"
#include "support/TestEnvironment.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"
#include "win/text/Cp932.h"

#include <gtest/gtest.h>

#include <memory>

using metertest::MeterTestApp;

namespace {

const RECT kOneObjectDrawPlace { 10, 20, 210, 80 };
constexpr COLORREF kOneObjectDrawSentinel = RGB(255, 0, 255);
constexpr COLORREF kOneObjectDrawBlack = RGB(0, 0, 0);
constexpr COLORREF kLineColor = RGB(1, 2, 3);
constexpr COLORREF kLevelBack = RGB(0, 128, 0);
constexpr COLORREF kLevelText = RGB(255, 255, 0);
constexpr COLORREF kOneObjectDrawAlarm = RGB(255, 0, 0);
// The name field of the 200-pixel object holds three whole characters of "Name1"; the rest is left out.
constexpr char kShownName[] = "Nam";
constexpr BYTE kOneObjectDrawFull = 0;
constexpr BYTE kOneObjectDrawUpdate = 1;

bool OneObjectDrawInside(const RECT& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// One object on the first page of the current layout, over a target pre-filled with a sentinel colour.
class DigitalDrawing : public ::testing::Test {
protected:
    DigitalDrawing()
        : app({ "T1", "T2", "T3" })
        , image(300, 120, kOneObjectDrawSentinel)
        , dc(image)
    {
        app.layout = &layout;
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto placed = std::make_unique<CDigitalOneObject>();
        object = placed.get();
        object->SetTypeName("瞬時値");
        layout.GetPage(0)->AppendObject(std::move(placed));
        app.SetValue(0, 12.34);
    }
    ~DigitalDrawing() override { app.layout = nullptr; }

    void Prepare() { object->Prepare(&kOneObjectDrawPlace, &dc); }
    void AddLine(const RECT& rect)
    {
        auto line = std::make_unique<zmotest::StraightLineObject>(rect, kLineColor);
        line->ObjectIndex = layout.GetObjectCount(0);
        layout.GetPage(0)->AppendObject(std::move(line));
    }
    CDisplayObjectInfo& Line() { return *layout.GetObject(0, 1); }

    // The points whose colour differs from the picture before.
    std::vector<POINT> ChangedSince(const win::Image& before) const { return zmotest::DifferingPoints(image, before); }
    bool AllWithin(const std::vector<POINT>& points, std::initializer_list<int> fields) const
    {
        for (const POINT& p : points) {
            bool inside = false;
            for (int f : fields)
                inside = inside || OneObjectDrawInside(object->GetFieldRect(f), p.x, p.y);
            if (!inside)
                return false;
        }
        return true;
    }
    bool AnyWithin(const std::vector<POINT>& points, int field) const
    {
        for (const POINT& p : points)
            if (OneObjectDrawInside(object->GetFieldRect(field), p.x, p.y))
                return true;
        return false;
    }
    // After an update to the value the target is as a repaint over the bare page leaves it.
    bool UpdateLooksLikeARepaintOver(const win::Image& page, double value)
    {
        app.SetValue(0, value);
        object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
        const win::Image updated = image;
        image = page;
        Prepare();
        object->Draw(&dc, nullptr, kOneObjectDrawFull);
        return ChangedSince(updated).empty();
    }
    void AddRangeLevel(double max)
    {
        auto entry = MakeLevelEntry();
        entry->Channel = 0;
        entry->Min = 0;
        entry->Max = max;
        entry->Color = kLevelBack;
        entry->Color2 = kLevelText;
        object->LevelInfo.Add(std::move(entry));
    }
    const win::testing::DrawnText* Drawn(const std::vector<win::testing::DrawnText>& texts, const std::string& text)
    {
        for (const auto& drawn : texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }

    MeterTestApp app;
    CGraphLayout layout;
    win::Image image;
    win::CDC dc;
    CDigitalOneObject* object = nullptr;
};

} // namespace

TEST_F(DigitalDrawing, ANewObjectShowsNumberNameValueAndUnitInOneRow)
{
    Prepare();
    win::testing::TextRecorder recorder;
    object->Draw(&dc, nullptr, kOneObjectDrawFull);
    const auto texts = recorder.Texts();
    const struct {
        int field;
        const char* text;
        UINT alignment;
    } expected[] = { { digital_one::kNumber, "001", DT_CENTER }, { digital_one::kName, kShownName, DT_LEFT },
        { digital_one::kValue, " 12.34", DT_RIGHT }, { digital_one::kUnit, "U1", DT_LEFT } };
    ASSERT_EQ(std::size(expected), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const RECT& field = object->GetFieldRect(expected[i].field);
        EXPECT_EQ(expected[i].text, texts[i].text);
        EXPECT_TRUE(texts[i].inRect);
        EXPECT_EQ(field.left + 4, texts[i].rect.left) << texts[i].text;
        EXPECT_EQ(field.right - 4, texts[i].rect.right) << texts[i].text;
        EXPECT_EQ(field.top, texts[i].rect.top) << texts[i].text;
        EXPECT_EQ(field.bottom, texts[i].rect.bottom) << texts[i].text;
        EXPECT_EQ(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | expected[i].alignment, texts[i].format) << texts[i].text;
        EXPECT_EQ(kOneObjectDrawBlack, texts[i].textColor) << texts[i].text;
        EXPECT_EQ(TRANSPARENT, texts[i].backMode) << texts[i].text;
        EXPECT_EQ(-16, texts[i].font.lfHeight) << texts[i].text;
    }
    // The panel's pixels, its right and bottom edges included, take the page colour; nothing outside changes.
    EXPECT_EQ(app.pageColor, image.GetPixel(kOneObjectDrawPlace.left, kOneObjectDrawPlace.top));
    EXPECT_EQ(app.pageColor, image.GetPixel(kOneObjectDrawPlace.right, kOneObjectDrawPlace.bottom));
    EXPECT_EQ(kOneObjectDrawSentinel, image.GetPixel(kOneObjectDrawPlace.right + 1, kOneObjectDrawPlace.bottom));
    EXPECT_EQ(kOneObjectDrawSentinel, image.GetPixel(kOneObjectDrawPlace.left - 1, kOneObjectDrawPlace.top));
}

TEST_F(DigitalDrawing, AMatchingLevelRecoloursOnlyTheChosenFieldsAndAnAlarmTheValueOnItsBackground)
{
    object->ChangeColor = { 1, 0, 0, 1, 0 };
    object->BackColor[digital_one::kValue] = RGB(0, 0, 90);
    AddRangeLevel(100);
    Prepare();
    {
        win::testing::TextRecorder recorder;
        object->Draw(&dc, nullptr, kOneObjectDrawFull);
        const auto texts = recorder.Texts();
        EXPECT_EQ(kLevelText, Drawn(texts, "001")->textColor);
        ASSERT_NE(nullptr, Drawn(texts, kShownName));
        EXPECT_EQ(kOneObjectDrawBlack, Drawn(texts, kShownName)->textColor);
        EXPECT_EQ(kLevelText, Drawn(texts, " 12.34")->textColor);
        EXPECT_EQ(kOneObjectDrawBlack, Drawn(texts, "U1")->textColor);
        EXPECT_EQ(kLevelBack, image.GetPixel(object->GetFieldRect(digital_one::kNumber).left, kOneObjectDrawPlace.top));
        EXPECT_EQ(
            app.pageColor, image.GetPixel(object->GetFieldRect(digital_one::kName).left, kOneObjectDrawPlace.top));
    }

    // Past the level's range an upper alarm holds: the chosen fields take its colour on the value's background.
    object->ChangeColor = { 0, 0, 0, 1, 0 };
    app.SetUpperAlarm(0, 150, kOneObjectDrawAlarm);
    for (const bool viewer : { false, true }) {
        app.viewer = viewer;
        app.SetValue(0, 200);
        win::testing::TextRecorder recorder;
        object->Draw(&dc, nullptr, kOneObjectDrawFull);
        const auto texts = recorder.Texts();
        ASSERT_NE(nullptr, Drawn(texts, " 200.00")) << viewer;
        EXPECT_EQ(kOneObjectDrawAlarm, Drawn(texts, " 200.00")->textColor) << viewer;
        EXPECT_EQ(kOneObjectDrawBlack, Drawn(texts, "001")->textColor) << viewer;
        EXPECT_EQ(
            RGB(0, 0, 90), image.GetPixel(object->GetFieldRect(digital_one::kValue).left, kOneObjectDrawPlace.top))
            << viewer;
    }
}

TEST_F(DigitalDrawing, AnUpdateCopiesTheValueAndTheRecolouredFieldsOnly)
{
    object->ChangeColor = { 1, 0, 1, 1, 1 };
    object->Disp = { 1, 1, 1, 1, 1 };
    object->DispType = 3;
    AddRangeLevel(50);
    Prepare();
    app.SetValue(0, 60);
    object->Draw(&dc, nullptr, kOneObjectDrawFull);

    win::Image before = image;
    app.SetValue(0, 70);
    object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
    auto changed = ChangedSince(before);
    EXPECT_FALSE(changed.empty());
    EXPECT_TRUE(AllWithin(changed, { digital_one::kValue })) << "no colour changed: the value alone";

    before = image;
    app.SetValue(0, 40);
    object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
    changed = ChangedSince(before);
    EXPECT_TRUE(
        AllWithin(changed, { digital_one::kNumber, digital_one::kTag, digital_one::kValue, digital_one::kUnit }));
    for (int field : { digital_one::kNumber, digital_one::kTag, digital_one::kValue, digital_one::kUnit })
        EXPECT_TRUE(AnyWithin(changed, field)) << "recoloured field " << field;
    EXPECT_EQ(kLevelBack,
        image.GetPixel(object->GetFieldRect(digital_one::kTag).left, object->GetFieldRect(digital_one::kTag).top));

    before = image;
    app.SetValue(0, 30);
    object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
    EXPECT_TRUE(AllWithin(ChangedSince(before), { digital_one::kValue })) << "the marks were used up";
}

TEST_F(DigitalDrawing, ALineOverTheCentreMakesEveryUpdateFullOneAtAnEdgeKeepsItsPixels)
{
    const struct {
        const char* what;
        RECT line;
        BOOL measuring;
        bool nameRestored;
        bool lineKept;
    } cases[] = {
        { "over the centre", RECT { 100, 0, 130, 110 }, TRUE, true, true },
        { "across the top edge", RECT { 150, 0, 150, 40 }, TRUE, false, true },
        { "not measuring", RECT { 150, 0, 150, 40 }, FALSE, false, false },
    };
    for (const auto& c : cases) {
        layout.GetPage(0)->ClearObjects();
        auto placed = std::make_unique<CDigitalOneObject>();
        object = placed.get();
        object->SetTypeName("瞬時値");
        layout.GetPage(0)->AppendObject(std::move(placed));
        AddLine(c.line);
        app.SetMeasuring(c.measuring);
        image.Fill(kOneObjectDrawSentinel);
        Prepare();
        object->Draw(&dc, nullptr, kOneObjectDrawFull);
        Line().Draw(&dc, nullptr, kOneObjectDrawFull);
        std::vector<POINT> linePixels;
        for (int y = kOneObjectDrawPlace.top; y < kOneObjectDrawPlace.bottom; ++y)
            for (int x = kOneObjectDrawPlace.left; x < kOneObjectDrawPlace.right; ++x)
                if (image.GetPixel(x, y) == kLineColor)
                    linePixels.push_back(POINT { x, y });
        ASSERT_TRUE(AnyWithin(linePixels, digital_one::kValue)) << c.what;
        const RECT name = object->GetFieldRect(digital_one::kName);
        dc.FillSolidRect(name.left, name.top, 4, 4, kOneObjectDrawSentinel);

        app.SetValue(0, 43.21);
        object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
        EXPECT_EQ(c.nameRestored, image.GetPixel(name.left, name.top) != kOneObjectDrawSentinel) << c.what;
        bool lineKept = true;
        for (const POINT& p : linePixels)
            lineKept = lineKept && image.GetPixel(p.x, p.y) == kLineColor;
        EXPECT_EQ(c.lineKept, lineKept) << c.what;
        EXPECT_EQ(c.lineKept, !object->OverlapList.empty()) << c.what;
    }
    app.SetMeasuring(FALSE);
}

// A name wider than its field: the field shows the whole characters that fit, never the first half of a
// double-byte character, and the value keeps its text.
TEST_F(DigitalDrawing, ANameWiderThanItsFieldShowsOnlyTheWholeCharactersThatFit)
{
    const std::string title = win::Utf8ToCp932("温度測定点の名前ｶﾅ混在の長い名前");
    app.condition.GetChannel(0)->Title = title;
    Prepare();
    win::testing::TextRecorder recorder;
    object->Draw(&dc, nullptr, kOneObjectDrawFull);
    const RECT field = object->GetFieldRect(digital_one::kName);
    bool seen = false;
    for (const win::testing::DrawnText& text : recorder.Texts()) {
        if (text.rect.left != field.left + 4)
            continue;
        seen = true;
        ASSERT_FALSE(text.text.empty());
        EXPECT_EQ(0u, title.rfind(text.text, 0)) << "a beginning of the name";
        std::size_t boundary = 0;
        while (boundary < text.text.size())
            boundary += win::CharLength(title, boundary);
        EXPECT_EQ(boundary, text.text.size()) << "ends on a whole character";
        EXPECT_LT(text.text.size(), title.size());
        win::CFont font;
        font.CreateFontIndirect(&text.font);
        win::CFont* old = dc.SelectObject(&font);
        EXPECT_LE(dc.GetTextExtent(text.text).cx, text.rect.right - text.rect.left);
        dc.SelectObject(old);
    }
    EXPECT_TRUE(seen);
}

TEST_F(DigitalDrawing, ATransparentObjectShowsThePageAndWaitsForItsFirstRepaint)
{
    // A page pattern of stripes under the object.
    for (int x = 0; x < image.Width(); x += 2)
        image.Fill(RECT { x, 0, x + 1, image.Height() }, RGB(0, 200, 0));
    const win::Image page = image;
    object->Touka = 1;
    object->DispType = 3;
    Prepare();
    object->Draw(&dc, nullptr, kOneObjectDrawUpdate);
    EXPECT_TRUE(ChangedSince(page).empty()) << "nothing before the first repaint";

    // The band above the first row and the column right of the fields belong to no field.
    object->Draw(&dc, nullptr, kOneObjectDrawFull);
    for (int x = kOneObjectDrawPlace.left; x <= kOneObjectDrawPlace.right; ++x)
        EXPECT_EQ(page.GetPixel(x, kOneObjectDrawPlace.top), image.GetPixel(x, kOneObjectDrawPlace.top)) << x;
    for (int y = kOneObjectDrawPlace.top; y <= kOneObjectDrawPlace.bottom; ++y)
        EXPECT_EQ(page.GetPixel(kOneObjectDrawPlace.right - 1, y), image.GetPixel(kOneObjectDrawPlace.right - 1, y))
            << y;
    const RECT& value = object->GetFieldRect(digital_one::kValue);
    EXPECT_EQ(page.GetPixel(value.left + 5, value.top + 1), image.GetPixel(value.left + 5, value.top + 1));

    EXPECT_TRUE(UpdateLooksLikeARepaintOver(page, 98.76)) << "the new value on the page alone";
}

TEST_F(DigitalDrawing, InLayoutChangeModeATransparentUpdateRedrawsAllOnThePageItTookLast)
{
    image.Fill(RGB(10, 10, 10));
    const win::Image page = image;
    object->Touka = 1;
    object->StrColor = { RGB(250, 250, 250), RGB(250, 250, 250), 0, RGB(250, 250, 250), RGB(250, 250, 250) };
    app.SetLayoutChangeMode(TRUE);
    Prepare();
    object->Draw(&dc, nullptr, kOneObjectDrawFull);
    EXPECT_TRUE(UpdateLooksLikeARepaintOver(page, 77.77)) << "the old value does not show through";
    app.SetLayoutChangeMode(FALSE);
}

TEST_F(DigitalDrawing, PrintingDrawsACopyWithScaledFontsOnWhite)
{
    app.SetPrintArea(RECT { 0, 0, 1600, 1200 });
    app.SetPrintPageRect(RECT { 0, 0, 800, 600 });
    Prepare();
    CDigitalOneObject copy;
    copy.CopyFrom(*object);
    win::CPdfDocument page;
    ASSERT_GT(page.StartDoc(zmotest::TestFolder() + "/digital.pdf"), 0);
    ASSERT_GT(page.StartPage(), 0);
    const RECT printed { 20, 40, 420, 160 };
    copy.Prepare(&printed, &page);
    EXPECT_EQ(CDisplayObjectInfo::kPrinter, copy.DcKind);
    win::testing::TextRecorder recorder;
    copy.Draw(&page, nullptr, kOneObjectDrawFull);
    const auto texts = recorder.Texts();
    ASSERT_EQ(4u, texts.size());
    for (const auto& text : texts) {
        EXPECT_EQ(&page, text.dc);
        EXPECT_EQ(-32, text.font.lfHeight) << text.text;
    }
    EXPECT_EQ(printed.left + 1 + 64 + 24, copy.GetFieldRect(digital_one::kNumber).right) << "margin and widths scaled";
    for (const LOGFONT& font : object->LogFont)
        EXPECT_EQ(-16, font.lfHeight) << "the screen's object keeps its fonts";
    page.EndPage();
    page.EndDoc();
}
