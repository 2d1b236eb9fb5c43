// A double click on a trend's scales opens the time-axis or Y-scale dialog
// and applies what it confirmed.
#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "app/CEnvironmentSettings.h"
#include "objects/trend/CTrendV4TScaleSetDlg.h"
#include "objects/trend/CTrendV4YScaleSetDlg.h"
#include "objects/trend/TrendObjectTypes.h"
#include "support/RectCentre.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using trendtest::FakeDataStore;
using trendtest::TrendTestApp;
using win::testing::Click;
using win::testing::SetText;

namespace {

constexpr int kScaleEditStart = 1700000000;
const char* const kScaleEditTags[] = { "T1", "T2", "T3", "T4", "T5", "T6" };

// Notes what the objects report as changed.
class RecordingView : public CVexa95View {
public:
    BOOL OnObjectChanged(int page, int index) override
    {
        changes.emplace_back(page, index);
        return FALSE;
    }
    std::vector<std::pair<int, int>> changes;
};

// Six channels on the first page of the current layout, in a page view;
// entries 2, 3 and 4 share a scale column of their own.
class TrendScaleEdit : public ::testing::Test {
protected:
    TrendScaleEdit()
        : app(0, { std::begin(kScaleEditTags), std::end(kScaleEditTags) })
        , image(900, 600)
        , dc(image)
    {
        win::testing::Reset();
        RegisterTrendObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        app.store = &store;
        app.condition.StartTime = kScaleEditStart;
        app.layout = &layout;
        for (int i = 0; i < 700; ++i)
            store.Add(kScaleEditStart + i, 0, { 10, 20, 30, 40, 50, 60 });
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<CTrendV4Object>();
        trend = object.get();
        layout.GetPage(0)->AppendObject(std::move(object));
        trend->SetTypeName("トレンドグラフ");
        for (int i = 0; i < 6; ++i) {
            CTrendV4ScaleInfo entry;
            entry.TagNo = kScaleEditTags[i];
            entry.YScaleMin = 0;
            entry.YScaleMax = i >= 2 && i <= 4 ? 500 : 100;
            entry.GlidFlag = 6;
            trend->ScaleInfos.push_back(entry);
        }
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 900, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        trend->Attach(&view, &kPlace, 0);
        trend->Prepare(&kPlace, &dc);
        trend->ShowChildWindows(1);
        trend->Draw(&dc, nullptr, CTrendV4Object::kPaintWhole);
    }
    ~TrendScaleEdit() override
    {
        app.layout = nullptr;
        SetDisplayObjectFactory(nullptr);
    }

    // A double click as the view offers it: lParam the page point, the cursor in screen coordinates.
    int DoubleClick(POINT page)
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = WM_LBUTTONDBLCLK;
        msg.lParam = MAKELPARAM(unsigned(page.x), unsigned(page.y));
        msg.pt = page;
        view.ClientToScreen(&msg.pt);
        return trend->OnMessage(&msg);
    }
    POINT TimeAxis() const
    {
        RECT labels {};
        trend->TimeScale.CalcLabelRect(labels);
        return zmotest::RectCentre(labels);
    }
    POINT ColumnOf(int entry) const
    {
        RECT labels {};
        trend->YScales.at(static_cast<std::size_t>(trend->EntryScale.at(entry))).CalcLabelRect(labels);
        return zmotest::RectCentre(labels);
    }
    // The next dialog runs the script; the caption of every dialog shown is noted.
    void Script(const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog([this, script](win::CDialog& shown) {
            shown.GetWindowText(opened.emplace_back());
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            script(shown);
        });
    }
    double TimeWidth() const
    {
        double start = 0;
        double end = 0;
        trend->GetTimeAxisRange(&start, &end, nullptr);
        return end - start;
    }

    static constexpr RECT kPlace { 10, 10, 710, 360 };
    TrendTestApp app;
    FakeDataStore store;
    CGraphLayout layout;
    RecordingView view;
    win::Image image;
    win::CDC dc;
    CTrendV4Object* trend = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(TrendScaleEdit, TheTimeAxisTakesOnlyItsSixFieldsFromTheDialog)
{
    const int changes = view.GetChangeCount();
    const COLORREF background = trend->BackColor;
    Script([](win::CDialog& shown) {
        CTrendV4Object& copy = *static_cast<CTrendV4TScaleSetDlg&>(shown).GetEditedObject();
        copy.XColonNone = 1;
        copy.XDateNoDisp = 1;
        copy.BackColor = RGB(1, 2, 3);
        copy.ScaleInfos.clear();
        shown.GetDlgItem(IDC_TSCALE_SET_MINUTES)->SetFocus();
        SetText(shown, IDC_TSCALE_SET_HOURS, "0");
        SetText(shown, IDC_TSCALE_SET_MINUTES, "20");
        Click(shown, IDC_TSCALE_SET_TICK_FIXED);
        SetText(shown, IDC_TSCALE_SET_STEP, "120");
        win::testing::SetCheck(shown, IDC_TSCALE_SET_SEC_NONE, true);
        auto& picker = dynamic_cast<win::CDateTimeCtrl&>(*shown.GetDlgItem(IDC_TSCALE_SET_START_TIME));
        SYSTEMTIME later {};
        picker.GetTime(later);
        later.wYear = 2030;
        picker.SetTime(later);
        Click(shown, IDOK);
    });
    EXPECT_EQ(1, DoubleClick(TimeAxis()));
    EXPECT_EQ(std::vector<std::string> { "時間軸設定" }, opened);
    EXPECT_EQ(1200, trend->XTimeWidth);
    EXPECT_EQ(0, trend->XAutoScale);
    EXPECT_EQ(120, trend->XGridWidth);
    EXPECT_EQ(1, trend->XSecNoDisp);
    EXPECT_EQ(1, trend->XColonNone);
    EXPECT_EQ(1, trend->XDateNoDisp);
    EXPECT_LT(trend->ScrollTime, kScaleEditStart + 700) << "the picked start in 2030 is not taken";
    EXPECT_EQ(background, trend->BackColor);
    EXPECT_EQ(6u, trend->ScaleInfos.size());
    EXPECT_EQ(1200.0, TimeWidth()) << "prepared again";
    EXPECT_EQ(changes + 1, view.GetChangeCount());
    EXPECT_EQ((std::vector<std::pair<int, int>> { { 0, 0 } }), view.changes);
}

TEST_F(TrendScaleEdit, ACancelledTimeAxisDialogChangesNothingButIsHandled)
{
    const int changes = view.GetChangeCount();
    Script([](win::CDialog& shown) {
        SetText(shown, IDC_TSCALE_SET_MINUTES, "20");
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(1, DoubleClick(TimeAxis()));
    EXPECT_EQ(1u, opened.size());
    EXPECT_EQ(600, trend->XTimeWidth);
    EXPECT_EQ(changes, view.GetChangeCount());
    EXPECT_TRUE(view.changes.empty());
}

TEST_F(TrendScaleEdit, AnEngineeringColumnSpreadsItsScaleAndOnlyTheEditedEntryKeepsAGrid)
{
    ASSERT_EQ(trend->EntryScale.at(2), trend->EntryScale.at(4));
    ASSERT_NE(trend->EntryScale.at(2), trend->EntryScale.at(0));
    bool linesLocked = false;
    bool positionsLocked = false;
    Script([&](win::CDialog& shown) {
        linesLocked = !shown.GetDlgItem(IDC_YSCALE_SET_LINE_TYPE)->IsWindowEnabled();
        positionsLocked = !shown.GetDlgItem(IDC_YSCALE_SET_POS_UPPER)->IsWindowEnabled()
            && !shown.GetDlgItem(IDC_YSCALE_SET_COLUMN)->IsWindowEnabled();
        SetText(shown, IDC_YSCALE_SET_LOWER, "-50");
        SetText(shown, IDC_YSCALE_SET_UPPER, "250");
        Click(shown, IDC_YSCALE_SET_TICK_FIXED);
        SetText(shown, IDC_YSCALE_SET_STEP, "50");
        win::testing::SetCheck(shown, IDC_YSCALE_SET_SCALE_NONE, true);
        Click(shown, IDOK);
    });
    const int changes = view.GetChangeCount();
    EXPECT_EQ(1, DoubleClick(ColumnOf(3)));
    EXPECT_EQ(std::vector<std::string> { "チャネル詳細設定" }, opened);
    EXPECT_TRUE(linesLocked) << "several selected";
    EXPECT_TRUE(positionsLocked);
    for (int i = 2; i <= 4; ++i) {
        const CTrendV4ScaleInfo& entry = trend->ScaleInfos[static_cast<std::size_t>(i)];
        EXPECT_EQ(-50.0, entry.YScaleMin) << i;
        EXPECT_EQ(250.0, entry.YScaleMax) << i;
        EXPECT_EQ(100, entry.YPosMax) << i;
        EXPECT_EQ(0, entry.YPosMin) << i;
        EXPECT_EQ(1, entry.ScaleAutoDiv) << i;
        EXPECT_EQ(50.0, entry.ScaleWidth) << i;
        EXPECT_EQ(1, entry.ScaleNone) << i;
        EXPECT_EQ(i == 2 ? 6 : 0, entry.GlidFlag) << "the column's first entry was edited";
    }
    for (int i : { 0, 1, 5 }) {
        EXPECT_EQ(100.0, trend->ScaleInfos[static_cast<std::size_t>(i)].YScaleMax) << i;
        EXPECT_EQ(6, trend->ScaleInfos[static_cast<std::size_t>(i)].GlidFlag) << i;
    }
    EXPECT_EQ(changes + 1, view.GetChangeCount());
    EXPECT_EQ(1u, view.changes.size());
}

TEST_F(TrendScaleEdit, OtherScaleTypesEditTheOneEntryAlone)
{
    trend->YScaleType = 2;
    trend->SelectedScale = 3;
    trend->Prepare(&kPlace, &dc);
    Script([](win::CDialog& shown) {
        SetText(shown, IDC_YSCALE_SET_UPPER, "800");
        Click(shown, IDOK);
    });
    EXPECT_EQ(1, DoubleClick(ColumnOf(3)));
    EXPECT_EQ(800.0, trend->ScaleInfos[3].YScaleMax);
    EXPECT_EQ(500.0, trend->ScaleInfos[2].YScaleMax);
    EXPECT_EQ(500.0, trend->ScaleInfos[4].YScaleMax);
    EXPECT_EQ(6, trend->ScaleInfos[4].GlidFlag);
}

TEST_F(TrendScaleEdit, FullScreenModeOpensNothing)
{
    Script([](win::CDialog& shown) { Click(shown, IDCANCEL); });
    app.Settings().WindowStyle = 0x10000000;
    EXPECT_EQ(0, DoubleClick(TimeAxis()));
    EXPECT_EQ(0, DoubleClick(ColumnOf(2)));
    EXPECT_TRUE(opened.empty());
    app.Settings().WindowStyle = 0;
    EXPECT_EQ(1, DoubleClick(TimeAxis())) << "the waiting script takes the first dialog";
    EXPECT_EQ(1u, opened.size());
}
