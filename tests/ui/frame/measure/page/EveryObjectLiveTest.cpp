// A page with one object of every kind, live in the measurement program on its
// simulated instrument: scan by scan the page is drawn through the program's
// own partial updates, and at checkpoints over a minute of scans each object
// looks as a fresh full paint of the same scan draws it (no needle, bar or
// text of an earlier scan stays behind), every value object follows the
// scans, every text drawn on the way is made of whole characters, no text of
// a fresh paint lies over another, and the page's button raises its event.

#include "ui/frame/measure/MeasurementFixture.h"

#include "support/DibBytes.h"
#include "support/ImageProbes.h"
#include "support/WholeCp932.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "app/DisplayObjectFactory.h"
#include "app/SYSINFO_ITEM.h"
#include "app/measure/CZmoApp.h"
#include "model/CAlarmInfo.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CBarGraphOneObject.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCacheFile.h"
#include "objects/shapes/CAnimationObject.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/CInsideDisp.h"
#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/CTextDisp.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/XySeriesEntry.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/Image.h"
#include "win/testing/ControlInput.h"
#include "win/testing/TextRecorder.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kLiveLayoutName[] = "Live";
constexpr int kLiveChannels = 4;
// A minute at one scan a second.
constexpr int kLiveScans = 60;
// The scans after which the page is compared with a fresh paint: the first few one by one, then a stretch of
// partial updates between two of them.
const std::set<int> kLiveCheckpoints = { 1, 2, 3, 4, 5, 15, 30, 45, 60 };
constexpr COLORREF kLiveButtonFace = RGB(0, 200, 120);

struct LiveKindPlace {
    const char* typeName;
    RECT place;
    bool showsValues = false;
};

// Each kind at about the size it takes when it is drawn with the mouse, none over another, all within the view.
const LiveKindPlace kLiveKinds[] = {
    { "トレンドグラフ", { 10, 10, 330, 210 }, true },
    { "瞬時値", { 340, 10, 520, 50 }, true },
    { "瞬時値一覧", { 340, 60, 560, 200 }, true },
    { "メーター", { 570, 10, 770, 210 }, true },
    { "メーター２", { 780, 10, 980, 210 }, true },
    { "複数棒グラフ", { 10, 220, 210, 420 }, true },
    { "単一棒グラフ", { 220, 220, 300, 520 }, true },
    { "相関グラフ", { 310, 220, 700, 530 }, true },
    { CMolObj::kTypeName, { 710, 220, 990, 500 } },
    { "テキスト", { 10, 540, 200, 565 } },
    { "内部情報", { 210, 540, 400, 565 }, true },
    { "直線", { 410, 540, 600, 580 } },
    { "丸", { 610, 540, 680, 610 } },
    { "四角", { 690, 540, 780, 610 } },
    { "ボタン", { 790, 540, 910, 580 } },
    { "ビットマップ", { 920, 540, 990, 610 } },
    { "アニメーション表示", { 10, 575, 80, 615 } },
    { "FAM3一括ワード書き込み", { 90, 575, 245, 615 } },
    { "UTSP値書き込み", { 250, 575, 400, 615 } },
};

// Every kind of the measurement program, with the event table its buttons raise events from.
class LivePageApp : public CZmoApp {
public:
    using CZmoApp::BuildEventCommandTable;
};

// The real engine in simulation; the test makes its ticks one by one.
class LivePageEngine : public CSamplingThreadUser {
public:
    int RunWorker() override { return 10; }
};

class LivePageFrame : public zmotest::HandFrame {
public:
    LivePageFrame()
    {
        auto owned = std::make_unique<LivePageEngine>();
        simulated = owned.get();
        engine = nullptr;
        ReplaceSamplingThread(std::move(owned));
    }
    LivePageEngine* simulated = nullptr;
};

// The running display's item that changes every second.
constexpr int kLiveElapsedTimeItem = 5;

// Two small pictures beside the layout, for the bitmap and the animation.
const char* const kLivePictures[] = { "live1.bmp", "live2.bmp" };

std::string LivePicture(COLORREF colour)
{
    zmotest::Bytes rows;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            rows.push_back(GetBValue(colour));
            rows.push_back(GetGValue(colour));
            rows.push_back(GetRValue(colour));
        }
        rows.push_back(0);
        rows.push_back(0);
    }
    return zmotest::BmpFile(zmotest::Joined({ zmotest::InfoHeader(2, 2, 24), rows }), 40);
}

void ConfigureLiveKind(CDisplayObjectInfo& object)
{
    if (auto* trend = dynamic_cast<CTrendV4Object*>(&object)) {
        CTrendV4ScaleInfo entry;
        entry.ChIdx = 0;
        entry.YScaleMin = 0;
        entry.YScaleMax = 100;
        entry.LineColor = RGB(200, 0, 0);
        trend->ScaleInfos = { entry };
    } else if (auto* meter = dynamic_cast<CMeterObject*>(&object)) {
        meter->Channel = 0;
    } else if (auto* dial = dynamic_cast<CMeterObjectNew*>(&object)) {
        dial->Channel = 1;
    } else if (auto* single = dynamic_cast<CDigitalOneObject*>(&object)) {
        single->DispChannel = 0;
    } else if (auto* list = dynamic_cast<CDigitalListObject*>(&object)) {
        list->SelectChannel = { 1, 2, 3 };
        list->LineCount = 4;
    } else if (auto* bars = dynamic_cast<CBarObject*>(&object)) {
        bars->Channel = { 1, 2, 3 };
    } else if (auto* bar = dynamic_cast<CBarGraphOneObject*>(&object)) {
        bar->Channel = 3;
    } else if (auto* xy = dynamic_cast<CXyObject*>(&object)) {
        xy->XScaleChIdx = 2;
        xy->XScaleMax = 100;
        xy->ScaleInfos.push_back(xytest::SeriesEntry(3, "", 100, RGB(0, 0, 230)));
    } else if (auto* chart = dynamic_cast<CMolObj*>(&object)) {
        chart->DatFile = "123";
    } else if (auto* info = dynamic_cast<CInsideDisp*>(&object)) {
        info->Version = CInsideDisp::kVersion;
        info->ID = kLiveElapsedTimeItem;
    } else if (auto* text = dynamic_cast<CTextDisp*>(&object)) {
        text->Lines = { "計測中の値" };
    } else if (auto* picture = dynamic_cast<CBitMapObject*>(&object)) {
        picture->FileName = zmotest::TestFolder() + "/" + kLivePictures[0];
    } else if (auto* animation = dynamic_cast<CAnimationObject*>(&object)) {
        animation->FileNames[0] = zmotest::TestFolder() + "/" + kLivePictures[0];
        animation->FileNames[1] = zmotest::TestFolder() + "/" + kLivePictures[1];
    } else if (auto* button = dynamic_cast<CButtonObject*>(&object)) {
        button->EventName = "次ページ";
        button->Label = "次へ";
        button->FaceColor = kLiveButtonFace;
    }
}

// The looks a page is tried in: as a new object comes; with each value object's other background (the
// meters, the single value and the single bar with or without one of their own) over a coloured page; with
// the other shapes (bars lying, the older meter round, the trend counting elapsed time); and with straight
// lines across the value objects, set to be drawn again on every update.
enum class LiveLook { AsPlaced, OtherBackgrounds, OtherShapes, LinesOver };

// Corner to corner across a value object, each inside the object it crosses.
const RECT kLiveLinesOver[] = {
    { 20, 20, 320, 200 },
    { 345, 15, 515, 45 },
    { 345, 65, 555, 195 },
    { 575, 15, 765, 205 },
    { 785, 200, 975, 20 },
    { 15, 225, 205, 415 },
    { 225, 225, 295, 515 },
    { 315, 225, 695, 525 },
};
constexpr COLORREF kLiveLineOverColour = RGB(200, 0, 160);

constexpr COLORREF kLiveColouredPage = RGB(225, 235, 250);

void GiveOtherBackground(CDisplayObjectInfo& object)
{
    if (auto* meter = dynamic_cast<CMeterObject*>(&object))
        meter->NonBackColor = 1;
    else if (auto* dial = dynamic_cast<CMeterObjectNew*>(&object))
        dial->Touka = dial->Touka != 0 ? 0 : 1;
    else if (auto* single = dynamic_cast<CDigitalOneObject*>(&object))
        single->Touka = 1;
    else if (auto* bar = dynamic_cast<CBarGraphOneObject*>(&object))
        bar->NoneDrawPanel = 1;
}

void GiveOtherShape(CDisplayObjectInfo& object)
{
    if (auto* meter = dynamic_cast<CMeterObject*>(&object))
        meter->MeterType = CMeterObject::kRound;
    else if (auto* bars = dynamic_cast<CBarObject*>(&object))
        bars->Horizon = 1;
    else if (auto* bar = dynamic_cast<CBarGraphOneObject*>(&object))
        bar->Horizon = 1;
    else if (auto* trend = dynamic_cast<CTrendV4Object*>(&object))
        trend->KeikaDispFlag = 1;
}

void GiveLiveLook(CDisplayObjectInfo& object, LiveLook look)
{
    if (look == LiveLook::OtherBackgrounds)
        GiveOtherBackground(object);
    else if (look == LiveLook::OtherShapes)
        GiveOtherShape(object);
}

std::string LiveLookName(const testing::TestParamInfo<LiveLook>& look)
{
    switch (look.param) {
    case LiveLook::OtherBackgrounds:
        return "OtherBackgrounds";
    case LiveLook::OtherShapes:
        return "OtherShapes";
    case LiveLook::LinesOver:
        return "LinesOver";
    default:
        return "AsPlaced";
    }
}

class MeasureEveryObject : public zmotest::MeasurementTestOf<LivePageApp>,
                           public testing::WithParamInterface<LiveLook> {
protected:
    void SetUp() override
    {
        MeasurementTestOf::SetUp();
        if (GetParam() == LiveLook::OtherBackgrounds)
            app.Settings().BackColor = kLiveColouredPage;
        app.InstallObjectFactory();
        app.BuildEventCommandTable();
        app.BuildSystemInfoTables();
        WriteLiveCondition();
        ::WriteFileBytes(zmotest::TestFolder() + "/" + kLivePictures[0], LivePicture(RGB(250, 160, 0)));
        ::WriteFileBytes(zmotest::TestFolder() + "/" + kLivePictures[1], LivePicture(RGB(0, 160, 250)));
        WriteLayout();
        if (HasFatalFailure())
            return;
        WritePlayedValues();
        MolDiagramLines lines;
        lines.SatY = { 1, 2, 3 };
        ::WriteFileBytes(zmotest::TestFolder() + "/" + kLiveLayoutName + "_Mol123.dat", MolCacheFile::Write(lines));
        OpenLiveFrame();
        frame->MoveWindow(0, 0, 1100, 820);
        frame->RecalcLayout();
        simulated->SetSimulation(1, 0);
        StartWithFile(kLiveLayoutName, "live");
        ASSERT_TRUE(app.IsMeasuring()) << Log();
        const std::size_t linesOver = GetParam() == LiveLook::LinesOver ? std::size(kLiveLinesOver) : 0;
        ASSERT_EQ(static_cast<int>(std::size(kLiveKinds) + linesOver), app.GetCurrentLayout()->GetObjectCount(0));
        RECT client {};
        View()->GetClientRect(&client);
        ASSERT_GE(client.right, 1000);
        ASSERT_GE(client.bottom, 620);
    }
    void TearDown() override
    {
        if (frame != nullptr && frame->IsMeasuring())
            frame->StopMeasurement();
        MeasurementTestOf::TearDown();
    }

    void OpenLiveFrame()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new LivePageFrame; }, [] { return new CZmoView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<zmotest::HandFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        simulated = static_cast<LivePageFrame*>(frame)->simulated;
    }

    // Float channels on 0 ... 100 with names and units, one scan a second, each with an upper alarm at 75 and a lower
    // one at 25 that the played values pass in and out of.
    void WriteLiveCondition()
    {
        CConditionInfoAll set;
        set.EnsureCondition();
        set.SetChannelCounts(kLiveChannels, 0);
        CConditionInfo& header = *set.GetCondition();
        header.Interval = 1000;
        header.SaveInterval = 1000;
        header.RecorderType = { 18 };
        header.RecorderChannelMax = { kLiveChannels };
        header.RecorderMax = 1;
        for (int i = 0; i < kLiveChannels; ++i) {
            CDispChannelInfo* channel = set.GetChannel(i);
            channel->DataType = kScanFloat;
            channel->SetDecimals(1);
            channel->Min = 0;
            channel->Max = 100;
            // Names longer than most places give them, of double-byte and half-width characters.
            channel->Title = FormatText("冷却水入口温度ｾﾝｻｰ第%d系統", i + 1);
            channel->TagNo = FormatText("温度計測点Ａ%d", i + 1);
            channel->DispUnit = "℃";
            channel->AlarmKind[0] = kAlarmUpper;
            channel->AlarmValue[0] = 75;
            channel->AlarmColor[0] = RGB(230, 0, 0);
            channel->AlarmKind[1] = kAlarmLower;
            channel->AlarmValue[1] = 25;
            channel->AlarmColor[1] = RGB(0, 0, 230);
        }
        ASSERT_TRUE(set.Save(kLiveLayoutName, nullptr));
    }

    // The condition's layout: every kind on the first page, and a second page for the button to show.
    void WriteLayout()
    {
        const std::vector<SYSINFO_ITEM>& items = app.GetSystemInfoItems(FALSE);
        ASSERT_TRUE(std::any_of(
            items.begin(), items.end(), [](const SYSINFO_ITEM& item) { return item.Type == kLiveElapsedTimeItem; }));
        CGraphLayout layout;
        for (int n = 0; n < 2; ++n) {
            layout.Pages.emplace_back();
            layout.Pages.back().SetPageSize(SIZE { 1000, 620 });
        }
        for (const LiveKindPlace& kind : kLiveKinds) {
            std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject(kind.typeName));
            ASSERT_NE(nullptr, object) << kind.typeName;
            object->DrawRect = kind.place;
            ConfigureLiveKind(*object);
            GiveLiveLook(*object, GetParam());
            layout.Pages.front().AppendObject(std::move(object));
        }
        if (GetParam() == LiveLook::LinesOver)
            PlaceLinesOver(layout.Pages.front());
        ASSERT_TRUE(layout.SaveLayout(kLiveLayoutName, CGraphLayout::kFileTypeMeasure));
        // Saving the chart wrote a cache of its own; the test's cache comes next.
        for (const win::FileEntry& file : win::FindFiles(zmotest::TestFolder() + "/*.dat"))
            win::DeleteFile(zmotest::TestFolder() + "/" + file.name);
    }

    static void PlaceLinesOver(CDisplayObjectPageInfo& page)
    {
        for (const RECT& across : kLiveLinesOver) {
            std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("直線"));
            ASSERT_NE(nullptr, object);
            object->DrawRect = across;
            auto* line = dynamic_cast<CLineDisp*>(object.get());
            ASSERT_NE(nullptr, line);
            line->LineColor = kLiveLineOverColour;
            // Drawn again on every update, as a line over live values is set up.
            line->AllTime = 1;
            page.AppendObject(std::move(object));
        }
    }

    // The simulated instrument plays these values, one line a scan: each channel goes up and down within
    // the minute, so that every bar, needle and value shrinks as well as grows; the first leaves its range
    // above once, the last below once.
    static void WritePlayedValues()
    {
        std::string text = "DATE,TIME,CH1,CH2,CH3,CH4\r\n";
        for (int scan = 0; scan < kLiveScans + 10; ++scan) {
            const double wave = std::sin(scan * 2 * std::numbers::pi / 12);
            const double first = scan == 20 ? 150 : 50 + 40 * wave;
            const double second = scan % 2 == 0 ? 20 + scan : 80 - scan / 2.0;
            const double third = std::abs(scan % 20 - 10) * 9.0;
            const double fourth = scan == 40 ? -30 : 50 - 45 * wave;
            text += FormatText("2026/12/15,10:00:00,%.1f,%.1f,%.1f,%.1f\r\n", first, second, third, fourth);
        }
        ::WriteFileBytes(zmotest::TestFolder() + "/dummy.csv", text);
    }

    CVexa95View* View() const { return dynamic_cast<CVexa95View*>(frame->GetActiveView()); }

    // One tick of the simulated instrument, handed over and drawn as the frame draws new scans.
    void Tick()
    {
        ASSERT_EQ(0, simulated->ReadAllDevicesSimulated());
        frame->ProcessNewScans();
        win::testing::DrainMessages();
    }
    win::Image FreshPaint()
    {
        View()->Invalidate(TRUE);
        View()->UpdateWindow();
        return View()->GetPaintImage();
    }
    // Each object whose pixels on the window differ from a fresh paint's is noted with the moment; the fresh
    // paint is returned.
    win::Image NoteGhosts(const std::string& when, std::vector<std::string>& ghosts)
    {
        // What the window shows: a grab of the window would paint it whole first.
        const win::Image live = View()->GetPaintImage();
        const win::Image fresh = FreshPaint();
        const POINT scroll = View()->GetScrollPosition();
        for (const LiveKindPlace& kind : kLiveKinds) {
            const RECT& place = kind.place;
            const RECT onWindow { place.left - scroll.x, place.top - scroll.y, place.right - scroll.x,
                place.bottom - scroll.y };
            const int differing = zmotest::DifferingPixelsIn(live, fresh, onWindow);
            if (differing > 0)
                ghosts.push_back(
                    win::Cp932ToUtf8(kind.typeName) + " " + when + ": " + std::to_string(differing) + " pixels");
        }
        return fresh;
    }
    void ShowPage(UINT command, int page)
    {
        View()->SendMessage(WM_COMMAND, command);
        win::testing::DrainMessages();
        ASSERT_EQ(page, View()->GetShownPage());
    }

    zmotest::SteppedClock clock { At(2026, 12, 15, 10, 0, 0) };
    // Where a drawn text's letters lie, in the logical units of its context: its extent in its font, placed
    // by its alignment and cut by its rectangle; blanks at either end take no room. Empty for a text of blanks
    // or one broken into several lines.
    static RECT LetterBox(const win::testing::DrawnText& drawn)
    {
        const std::size_t first = drawn.text.find_first_not_of(' ');
        if (first == std::string::npos
            || (drawn.inRect && !(drawn.format & DT_SINGLELINE)
                && drawn.text.find_first_of("\r\n") != std::string::npos))
            return RECT {};
        const std::size_t last = drawn.text.find_last_not_of(' ');
        win::Image scratch(8, 8);
        win::CDC dc(scratch);
        win::CFont font;
        font.CreateFontIndirect(&drawn.font);
        dc.SelectObject(&font);
        const SIZE whole = dc.GetTextExtent(drawn.text);
        const LONG lead = dc.GetTextExtent(drawn.text.substr(0, first)).cx;
        const LONG letters = dc.GetTextExtent(drawn.text.substr(first, last + 1 - first)).cx;
        TEXTMETRIC metrics {};
        dc.GetTextMetrics(&metrics);
        RECT box {};
        if (drawn.inRect) {
            const RECT& area = drawn.rect;
            if (drawn.format & DT_CENTER)
                box.left = area.left + (area.right - area.left - whole.cx) / 2;
            else if (drawn.format & DT_RIGHT)
                box.left = area.right - whole.cx;
            else
                box.left = area.left;
            if ((drawn.format & DT_SINGLELINE) && (drawn.format & DT_VCENTER))
                box.top = area.top + (area.bottom - area.top - whole.cy) / 2;
            else if ((drawn.format & DT_SINGLELINE) && (drawn.format & DT_BOTTOM))
                box.top = area.bottom - whole.cy;
            else
                box.top = area.top;
        } else {
            const UINT horizontal = drawn.format & TA_CENTER;
            box.left = horizontal == TA_CENTER ? drawn.x - whole.cx / 2
                : horizontal == TA_RIGHT       ? drawn.x - whole.cx
                                               : drawn.x;
            const UINT vertical = drawn.format & TA_BASELINE;
            box.top = vertical == TA_BASELINE ? drawn.y - metrics.tmAscent
                : vertical == TA_BOTTOM       ? drawn.y - whole.cy
                                              : drawn.y;
        }
        box.left += lead;
        box.right = box.left + letters;
        box.bottom = box.top + whole.cy;
        if (drawn.inRect && !(drawn.format & DT_NOCLIP)) {
            box.left = std::max(box.left, drawn.rect.left);
            box.top = std::max(box.top, drawn.rect.top);
            box.right = std::min(box.right, drawn.rect.right);
            box.bottom = std::min(box.bottom, drawn.rect.bottom);
        }
        return box;
    }
    // Pairs of texts drawn on one context whose letters lie over each other by more than a pixel each way.
    static std::vector<std::string> OverprintedTexts(const std::vector<win::testing::DrawnText>& drawn)
    {
        std::vector<RECT> boxes;
        for (const win::testing::DrawnText& text : drawn)
            boxes.push_back(LetterBox(text));
        std::vector<std::string> overprinted;
        for (std::size_t a = 0; a < drawn.size(); ++a) {
            for (std::size_t b = a + 1; b < drawn.size(); ++b) {
                const RECT& one = boxes[a];
                const RECT& other = boxes[b];
                const LONG wide = std::min(one.right, other.right) - std::max(one.left, other.left);
                const LONG high = std::min(one.bottom, other.bottom) - std::max(one.top, other.top);
                if (drawn[a].dc != drawn[b].dc || wide <= 1 || high <= 1)
                    continue;
                overprinted.push_back("[" + win::Cp932ToUtf8(drawn[a].text) + "] at " + std::to_string(one.left) + ","
                    + std::to_string(one.top) + " under [" + win::Cp932ToUtf8(drawn[b].text) + "] at "
                    + std::to_string(other.left) + "," + std::to_string(other.top));
            }
        }
        return overprinted;
    }

    LivePageEngine* simulated = nullptr;
};

TEST_P(MeasureEveryObject, AMinuteOfScansDrawnPartlyLeavesEveryObjectAsAFreshPaintOfTheSameScanShowsIt)
{
    win::testing::TextRecorder recorder;
    win::Image first;
    std::vector<std::string> ghosts;
    for (int scan = 1; scan <= kLiveScans; ++scan) {
        Tick();
        if (HasFatalFailure())
            return;
        if (kLiveCheckpoints.count(scan) == 0)
            continue;
        const win::Image fresh = NoteGhosts("after scan " + std::to_string(scan), ghosts);
        if (scan == 1)
            first = fresh;
    }
    EXPECT_EQ(std::vector<std::string>(), ghosts) << "pixels a fresh paint does not draw";
    EXPECT_EQ(kLiveScans, app.GetDataStore()->GetRecordCount());

    const win::Image last = View()->GetPaintImage();
    for (const LiveKindPlace& kind : kLiveKinds) {
        if (kind.showsValues) {
            EXPECT_GT(zmotest::DifferingPixelsIn(first, last, kind.place), 0)
                << win::Cp932ToUtf8(kind.typeName) << " follows the scans";
        }
    }
    ASSERT_FALSE(recorder.Texts().empty());
    for (const win::testing::DrawnText& drawn : recorder.Texts())
        EXPECT_TRUE(zmotest::IsWholeCp932(drawn.text))
            << "cut: [" << drawn.text << "] at " << drawn.x << "," << drawn.y;
    EXPECT_TRUE(MessageTexts().empty()) << testing::PrintToString(MessageTexts());
}

// The first page's objects follow the scans in the background while the next page is shown: back on the first
// page, each shows the newest scan as a fresh paint does, at once and through the updates after.
TEST_P(MeasureEveryObject, BackFromTheNextPageEveryObjectShowsTheNewestScanAsAFreshPaint)
{
    for (int scan = 1; scan <= 10; ++scan)
        Tick();
    ShowPage(CVexa95View::kNextPageCommand, 1);
    for (int scan = 1; scan <= 10; ++scan)
        Tick();
    ShowPage(CVexa95View::kPrevPageCommand, 0);
    if (HasFatalFailure())
        return;
    std::vector<std::string> ghosts;
    NoteGhosts("on the way back", ghosts);
    for (int scan = 1; scan <= 5; ++scan) {
        Tick();
        if (scan == 1 || scan == 5)
            NoteGhosts(FormatText("%d scans after the way back", scan), ghosts);
    }
    EXPECT_EQ(std::vector<std::string>(), ghosts) << "pixels a fresh paint does not draw";
    EXPECT_EQ(25, app.GetDataStore()->GetRecordCount());
}

// A window smaller than the page, scrolled to its middle: the updates draw where the objects show, cut by the
// window's edges, as a fresh paint does.
TEST_P(MeasureEveryObject, OnAScrolledWindowSmallerThanThePageTheUpdatesLeaveEveryObjectAsAFreshPaint)
{
    frame->MoveWindow(0, 0, 760, 520);
    frame->RecalcLayout();
    win::testing::DrainMessages();
    View()->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 240));
    View()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100));
    win::testing::DrainMessages();
    const POINT scroll = View()->GetScrollPosition();
    ASSERT_GT(scroll.x, 0);
    ASSERT_GT(scroll.y, 0);
    std::vector<std::string> ghosts;
    for (int scan = 1; scan <= 15; ++scan) {
        Tick();
        if (scan == 1 || scan == 5 || scan == 15)
            NoteGhosts(FormatText("after scan %d", scan), ghosts);
    }
    EXPECT_EQ(std::vector<std::string>(), ghosts) << "pixels a fresh paint does not draw";
}

// The layout changed while the measurement runs: out of layout-change mode again, the objects follow the scans
// as a fresh paint of each scan shows them, nothing of the edit's drawing left behind.
TEST_P(MeasureEveryObject, AfterALayoutChangeWhileMeasuringTheUpdatesLeaveEveryObjectAsAFreshPaint)
{
    for (int scan = 1; scan <= 5; ++scan)
        Tick();
    View()->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand);
    win::testing::DrainMessages();
    ASSERT_TRUE(app.IsLayoutChangeMode());
    for (int scan = 1; scan <= 3; ++scan)
        Tick();
    View()->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand);
    win::testing::DrainMessages();
    ASSERT_FALSE(app.IsLayoutChangeMode());
    std::vector<std::string> ghosts;
    NoteGhosts("on leaving layout-change mode", ghosts);
    for (int scan = 1; scan <= 10; ++scan) {
        Tick();
        if (scan == 1 || scan == 10)
            NoteGhosts(FormatText("%d scans after leaving layout-change mode", scan), ghosts);
    }
    EXPECT_EQ(std::vector<std::string>(), ghosts) << "pixels a fresh paint does not draw";
}

TEST_P(MeasureEveryObject, AfterAMinuteOfScansNoTextOfAFreshPaintLiesOverAnother)
{
    for (int scan = 1; scan <= kLiveScans; ++scan) {
        Tick();
        if (HasFatalFailure())
            return;
    }
    win::testing::TextRecorder recorder;
    FreshPaint();
    ASSERT_FALSE(recorder.Texts().empty());
    EXPECT_EQ(std::vector<std::string>(), OverprintedTexts(recorder.Texts()));
}

TEST_P(MeasureEveryObject, TheButtonAmongThemStandsOnThePageAndShowsTheNextPage)
{
    Tick();
    CButtonObject* button = nullptr;
    for (int index = 0; index < app.GetCurrentLayout()->GetObjectCount(0); ++index) {
        if (auto* found = dynamic_cast<CButtonObject*>(app.GetCurrentLayout()->GetObject(0, index)))
            button = found;
    }
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->GetButtonWindow());
    CCustomButton& window = *button->GetButtonWindow();
    Tick();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindowEnabled());
    const win::Image shown = win::testing::RenderWindow(*View());
    EXPECT_EQ(kLiveButtonFace, shown.GetPixel(795, 545) & 0xFFFFFF) << "the button's face on the page";

    ASSERT_EQ(0, View()->GetShownPage());
    win::testing::SendMouse(window, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    win::testing::SendMouse(window, WM_LBUTTONUP, 5, 5);
    win::testing::DrainMessages();
    EXPECT_EQ(1, View()->GetShownPage());
}

INSTANTIATE_TEST_SUITE_P(Looks, MeasureEveryObject,
    testing::Values(LiveLook::AsPlaced, LiveLook::OtherBackgrounds, LiveLook::OtherShapes, LiveLook::LinesOver),
    LiveLookName);

} // namespace
