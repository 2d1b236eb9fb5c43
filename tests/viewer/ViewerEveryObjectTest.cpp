// A page with one object of every kind, as a user of the viewer meets it: a
// minute of records stepped through one by one leaves the page looking as a
// fresh paint of the last record does (nothing of an earlier record stays
// behind), every text drawn on the way is made of whole characters, and the
// page's button stands on it and raises its event.

#include "ViewerFixture.h"
#include "support/ImageProbes.h"
#include "support/WholeCp932.h"

#include "app/DisplayObjectFactory.h"
#include "app/SYSINFO_ITEM.h"
#include "objects/meters/CBarGraphOneObject.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/mollier/CMolObj.h"
#include "objects/mollier/MolCacheFile.h"
#include "objects/shapes/CButtonObject.h"
#include "objects/shapes/CInsideDisp.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/XySeriesEntry.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerView.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/Image.h"
#include "win/testing/ControlInput.h"
#include "win/testing/TextRecorder.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace viewer_fixture;

// A minute at one record a second, the first included.
constexpr int kEveryKindRecords = 61;
// Above the largest recorded value (10 a record, one more for the second channel).
constexpr double kEveryKindTop = 700;
constexpr COLORREF kEveryKindButtonFace = RGB(0, 200, 120);

struct EveryKindPlace {
    const char* typeName;
    RECT place;
    bool showsValues = false;
};

// Each kind at about the size it takes when it is drawn with the mouse, none over another, all within the
// window the viewer opens.
const EveryKindPlace kEveryKind[] = {
    { "トレンドグラフ", { 10, 10, 330, 210 }, true },
    { "瞬時値", { 340, 10, 520, 50 }, true },
    { "瞬時値一覧", { 340, 60, 560, 200 }, true },
    { "メーター", { 570, 10, 770, 210 }, true },
    { "メーター２", { 780, 10, 980, 210 }, true },
    { "複数棒グラフ", { 10, 220, 210, 420 }, true },
    { "単一棒グラフ", { 220, 220, 300, 520 }, true },
    { "相関グラフ", { 310, 220, 700, 530 }, true },
    { CMolObj::kTypeName, { 710, 220, 990, 500 } },
    { "テキスト", { 10, 540, 200, 580 } },
    { "内部情報", { 210, 540, 400, 580 } },
    { "直線", { 410, 540, 600, 580 } },
    { "丸", { 610, 540, 680, 610 } },
    { "四角", { 690, 540, 780, 610 } },
    { "ボタン", { 790, 540, 910, 580 } },
};

// infoItem: an item the running display offers.
void ConfigureEveryKind(CDisplayObjectInfo& object, int infoItem)
{
    if (auto* meter = dynamic_cast<CMeterObject*>(&object)) {
        meter->Channel = 0;
        meter->Max = kEveryKindTop;
    } else if (auto* dial = dynamic_cast<CMeterObjectNew*>(&object)) {
        dial->Channel = 1;
    } else if (auto* single = dynamic_cast<CDigitalOneObject*>(&object)) {
        single->DispChannel = 0;
    } else if (auto* list = dynamic_cast<CDigitalListObject*>(&object)) {
        list->SelectChannel = { 0, 1 };
    } else if (auto* bars = dynamic_cast<CBarObject*>(&object)) {
        bars->Channel = { 0, 1 };
        bars->Max = kEveryKindTop;
    } else if (auto* bar = dynamic_cast<CBarGraphOneObject*>(&object)) {
        bar->Channel = 1;
        bar->Max = kEveryKindTop;
    } else if (auto* xy = dynamic_cast<CXyObject*>(&object)) {
        xy->XScaleMax = kEveryKindTop;
        xy->ScaleInfos.push_back(xytest::SeriesEntry(1, "", kEveryKindTop, RGB(0, 0, 230)));
    } else if (auto* chart = dynamic_cast<CMolObj*>(&object)) {
        chart->DatFile = "123";
    } else if (auto* info = dynamic_cast<CInsideDisp*>(&object)) {
        info->Version = CInsideDisp::kVersion;
        info->ID = infoItem;
    } else if (auto* button = dynamic_cast<CButtonObject*>(&object)) {
        button->EventName = "次ページ";
        button->Label = "次へ";
        button->FaceColor = kEveryKindButtonFace;
    }
}

class ViewerEveryObject : public ViewerFixture {
protected:
    void SetUp() override
    {
        ViewerFixture::SetUp();
        WriteLayout();
        MolDiagramLines lines;
        lines.SatY = { 1, 2, 3 };
        datafile_fixture::WriteFileBytes(Path("Recorded_Mol123.dat"), MolCacheFile::Write(lines));
        Record(DataPath("every.SBD"), Recording().Start(kMay1).Records(kEveryKindRecords));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("every.SBD").c_str()));
        win::testing::DrainMessages();
        std::string loaded;
        for (int index = 0; index < m_app.GetCurrentLayout()->GetObjectCount(0); ++index)
            loaded += m_app.GetCurrentLayout()->GetObject(0, index)->GetTypeName() + " ";
        ASSERT_EQ(static_cast<int>(std::size(kEveryKind)), m_app.GetCurrentLayout()->GetObjectCount(0)) << loaded;
    }
    // The display setting "Recorded" of the recording's condition: every kind on the first page, and a
    // second page for the button to show.
    void WriteLayout()
    {
        const std::vector<SYSINFO_ITEM>& items = m_app.GetSystemInfoItems(FALSE);
        ASSERT_FALSE(items.empty());
        CGraphLayout layout;
        for (int n = 0; n < 2; ++n) {
            layout.Pages.emplace_back();
            layout.Pages.back().SetPageSize(SIZE { 1000, 620 });
        }
        for (const EveryKindPlace& kind : kEveryKind) {
            std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject(kind.typeName));
            ASSERT_NE(nullptr, object) << kind.typeName;
            object->DrawRect = kind.place;
            ConfigureEveryKind(*object, items.front().Type);
            layout.Pages.front().AppendObject(std::move(object));
        }
        ASSERT_TRUE(layout.SaveLayout("Recorded", CGraphLayout::kFileTypeViewer));
        // Saving the chart wrote a cache of its own; the test's cache comes next.
        for (const win::FileEntry& file : win::FindFiles(Path("*.dat")))
            win::DeleteFile(Path(file.name.c_str()));
    }

    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    void StepForward()
    {
        win::MSG msg;
        msg.hwnd = View()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_RIGHT;
        ASSERT_TRUE(View()->PreTranslateMessage(&msg));
        win::testing::DrainMessages();
    }
};

TEST_F(ViewerEveryObject, AMinuteSteppedThroughLeavesThePageAsAFreshPaintOfTheLastRecordShowsIt)
{
    ASSERT_EQ(0, View()->GetDisplayPoint());
    const win::Image first = win::testing::RenderWindow(*View());
    win::testing::TextRecorder recorder;
    for (int record = 1; record < kEveryKindRecords; ++record)
        StepForward();
    ASSERT_EQ(kEveryKindRecords - 1, View()->GetDisplayPoint());
    // What the window shows: a grab of the window would paint it whole first.
    const win::Image live = View()->GetPaintImage();

    View()->Invalidate(TRUE);
    View()->UpdateWindow();
    const win::Image fresh = View()->GetPaintImage();
    for (const EveryKindPlace& kind : kEveryKind)
        EXPECT_EQ(0, zmotest::DifferingPixelsIn(live, fresh, kind.place))
            << kind.typeName << ": pixels of an earlier record";
    for (const EveryKindPlace& kind : kEveryKind) {
        if (kind.showsValues) {
            EXPECT_GT(zmotest::DifferingPixelsIn(first, live, kind.place), 0)
                << kind.typeName << " shows the minute's values";
        }
    }

    ASSERT_FALSE(recorder.Texts().empty());
    for (const win::testing::DrawnText& drawn : recorder.Texts())
        EXPECT_TRUE(zmotest::IsWholeCp932(drawn.text))
            << "cut: [" << drawn.text << "] at " << drawn.x << "," << drawn.y;
    EXPECT_TRUE(NewMessageBoxes().empty());
}

TEST_F(ViewerEveryObject, TheButtonAmongThemStandsOnThePageAndShowsTheNextPage)
{
    CButtonObject* button = nullptr;
    for (int index = 0; index < m_app.GetCurrentLayout()->GetObjectCount(0); ++index) {
        if (auto* found = dynamic_cast<CButtonObject*>(m_app.GetCurrentLayout()->GetObject(0, index)))
            button = found;
    }
    ASSERT_NE(nullptr, button);
    ASSERT_NE(nullptr, button->GetButtonWindow());
    CCustomButton& window = *button->GetButtonWindow();
    StepForward();
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindowEnabled());
    const win::Image shown = win::testing::RenderWindow(*View());
    EXPECT_EQ(kEveryKindButtonFace, shown.GetPixel(795, 545) & 0xFFFFFF) << "the button's face on the page";

    ASSERT_EQ(0, View()->GetShownPage());
    win::testing::SendMouse(window, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    win::testing::SendMouse(window, WM_LBUTTONUP, 5, 5);
    win::testing::PumpMessages(20);
    EXPECT_EQ(1, View()->GetShownPage());
}

} // namespace
