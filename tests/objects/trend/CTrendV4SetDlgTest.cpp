#include "objects/trend/CTrendV4SetDlg.h"

#include "TrendTestApp.h"
#include "objects/trend/CTrendV4DetailSetDlg.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/CTrendV4YScaleSetDlg.h"
#include "objects/trend/TrendObjectTypes.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using trendtest::TrendTestApp;
using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::SetText;

namespace {

constexpr int kChannels = 40;

std::vector<std::string> Tags()
{
    std::vector<std::string> tags;
    for (int i = 0; i < kChannels; ++i)
        tags.push_back(i % 5 == 0 ? "FLOW" + std::to_string(i) : "TEMP" + std::to_string(i));
    return tags;
}

CTrendV4ScaleInfo Shown(int channel, double minimum, double maximum)
{
    CTrendV4ScaleInfo entry;
    entry.ChIdx = channel;
    entry.YScaleMin = minimum;
    entry.YScaleMax = maximum;
    entry.LineColor = 0x010203 * static_cast<COLORREF>(channel + 1);
    return entry;
}

class TrendSetDialog : public ::testing::Test {
protected:
    explicit TrendSetDialog(UINT options = 0)
        : app(options, Tags())
    {
        win::testing::Reset();
        RegisterTrendObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        for (int i = 0; i < kChannels; ++i) {
            CDispChannelInfo& channel = *app.condition.GetChannel(i);
            channel.Title = "Title" + std::to_string(i);
            channel.Min = -i;
            channel.Max = 10.0 * (i + 1);
        }
        trend.SetTypeName("トレンドグラフ");
        trend.DrawRect = RECT { 0, 0, 600, 400 };
    }

    ~TrendSetDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(CTrendV4SetDlg&)>& script)
    {
        CTrendV4SetDlg dialog(trend);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            script(static_cast<CTrendV4SetDlg&>(shown));
        });
        return dialog.DoModal();
    }

    static CListCtrlEx& ShownList(CTrendV4SetDlg& dialog)
    {
        return dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(IDC_TREND_SET_SHOWN));
    }
    static win::CListBox& Channels(CTrendV4SetDlg& dialog)
    {
        return dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(IDC_TREND_SET_CHANNELS));
    }
    static void SelectChannels(CTrendV4SetDlg& dialog, std::initializer_list<int> items)
    {
        Channels(dialog).SetSel(-1, FALSE);
        for (int item : items)
            Channels(dialog).SetSel(item, TRUE);
    }
    static void SelectRows(CTrendV4SetDlg& dialog, std::initializer_list<int> rows)
    {
        ShownList(dialog).SetItemSelected(-1, FALSE);
        for (int row : rows)
            ShownList(dialog).SetItemSelected(row, TRUE);
    }
    static std::vector<int> SelectedRows(CTrendV4SetDlg& dialog)
    {
        std::vector<int> rows;
        ShownList(dialog).GetSelectedItems(rows);
        return rows;
    }
    static std::vector<int> ShownChannels(CTrendV4SetDlg& dialog)
    {
        std::vector<int> channels;
        for (const CTrendV4ScaleInfo& entry : dialog.WorkingCopy().ScaleInfos)
            channels.push_back(entry.ChIdx);
        return channels;
    }
    static std::vector<int> SelectedChannels(CTrendV4SetDlg& dialog)
    {
        std::vector<int> items;
        for (int i = 0; i < Channels(dialog).GetCount(); ++i) {
            if (Channels(dialog).GetSel(i) > 0)
                items.push_back(i);
        }
        return items;
    }
    static bool Enabled(CTrendV4SetDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(CTrendV4SetDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }
    static bool Focused(CTrendV4SetDlg& dialog, int id) { return win::CWnd::GetFocus() == dialog.GetDlgItem(id); }

    TrendTestApp app;
    CTrendV4Object trend;
};

class TrendSetDialogWithBaseDisp : public TrendSetDialog {
protected:
    TrendSetDialogWithBaseDisp()
        : TrendSetDialog(CTrendV4SetDlg::kBaseDispOption)
    {
    }
};

TEST_F(TrendSetDialog, OpensWithTheTrendsSettingsAndAllRowsSelected)
{
    app.condition.SetDecimals(1, 0);
    app.condition.SetDecimals(3, 2);
    trend.ScaleInfos = { Shown(1, -5, 25), Shown(3, 0, 1.5) };
    trend.XTimeWidth = 3725;
    trend.XAutoScale = 0;
    trend.XGridWidth = 5;
    trend.YScaleType = 0;
    trend.ItemNameLen = 17;
    ASSERT_EQ(IDCANCEL, Run([](CTrendV4SetDlg& dialog) {
        EXPECT_EQ("トレンドグラフ設定", dialog.GetWindowText());
        CListCtrlEx& list = ShownList(dialog);
        ASSERT_EQ(2, list.GetItemCount());
        EXPECT_EQ(6, list.GetColumnCount());
        EXPECT_EQ(CListCtrlEx::kColorColumn, list.GetColumnFormat(2));
        EXPECT_EQ(80, list.GetColumnWidth(5));
        EXPECT_EQ(list.GetTextColumnWidth("最小値"), list.GetColumnWidth(3));
        const std::vector<std::string> row0 { "002", "Title1", "", "-5.0", "25.0", "TEMP1" };
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(row0[column], list.GetItemText(0, column)) << "column " << column;
        EXPECT_EQ("0.00", list.GetItemText(1, 3)) << "the channel's own decimals";
        EXPECT_EQ(0x010203u * 2, list.GetCellColor(0, 2));
        EXPECT_EQ((std::vector<int> { 0, 1 }), SelectedRows(dialog));
        EXPECT_EQ(kChannels, Channels(dialog).GetCount());
        EXPECT_EQ(7u, Channels(dialog).GetItemData(7));

        EXPECT_EQ("1", win::testing::GetText(dialog, IDC_TREND_SET_HOURS));
        EXPECT_EQ("2", win::testing::GetText(dialog, IDC_TREND_SET_MINUTES));
        EXPECT_EQ("5", win::testing::GetText(dialog, IDC_TREND_SET_SECONDS));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_TREND_SET_TICK_FIXED));
        EXPECT_EQ("5", win::testing::GetText(dialog, IDC_TREND_SET_TICK_STEP));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_TREND_SET_Y_PERCENT));
        EXPECT_EQ("17", win::testing::GetText(dialog, IDC_TREND_SET_ITEM_NAME_LEN));
        EXPECT_EQ("ＭＳ ゴシック", win::testing::GetText(dialog, IDC_TREND_SET_X_FACE));
        EXPECT_EQ("12", win::testing::GetText(dialog, IDC_TREND_SET_X_SIZE)) << "16 pixels at 96 per inch";

        EXPECT_FALSE(Visible(dialog, IDC_TREND_SET_SYNC));
        EXPECT_FALSE(Visible(dialog, IDC_TREND_SET_BASE_DISP)) << "without the previous-value option";
        EXPECT_FALSE(Visible(dialog, IDC_TREND_SET_BASE_DEFAULT));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(TrendSetDialog, AStoredWidthOfZeroOpensAsTenMinutes)
{
    trend.XTimeWidth = 0;
    Run([](CTrendV4SetDlg& dialog) {
        EXPECT_EQ("0", win::testing::GetText(dialog, IDC_TREND_SET_HOURS));
        EXPECT_EQ("10", win::testing::GetText(dialog, IDC_TREND_SET_MINUTES));
        EXPECT_EQ("0", win::testing::GetText(dialog, IDC_TREND_SET_SECONDS));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialog, TimeAxisChecksAtOk)
{
    struct Case {
        int interval;
        const char* hours;
        const char* minutes;
        const char* seconds;
        bool fixedTicks;
        const char* step;
        const char* warning;
        int focus;
    };
    const Case cases[] = {
        { 1000, "0", "0", "0", false, "10", "時間幅を設定してください。", IDC_TREND_SET_HOURS },
        { 1000, "abc", "-1", "0", false, "10", "時間幅を設定してください。", IDC_TREND_SET_HOURS },
        { 1000, "99999999999", "0", "0", false, "10", "時間幅を設定してください。", IDC_TREND_SET_HOURS },
        { 10, "0", "10", "0", false, "10", nullptr, 0 },
        { 10, "0", "10", "1", false, "10", "10ms 計測の場合、最大時間幅は10分です。", IDC_TREND_SET_MINUTES },
        { 100, "0", "10", "0", false, "10", nullptr, 0 },
        { 100, "0", "10", "1", false, "10", nullptr, 0 },
        { 1000, "0", "10", "0", true, "7", "任意目盛りは、時間幅を割り切れる時刻を指定してください。",
            IDC_TREND_SET_TICK_STEP },
        { 1000, "0", "10", "0", true, "60", nullptr, 0 },
        { 1000, "0", "10", "0", true, "0", "任意目盛りを設定してください。", IDC_TREND_SET_TICK_STEP },
        { 1000, "0", "10", "0", true, "-60", "任意目盛りを設定してください。", IDC_TREND_SET_TICK_STEP },
        { 1000, "0", "10", "0", false, "7", nullptr, 0 },
        { 1000, "0", "10", "0", false, "0", nullptr, 0 },
    };
    trend.ScaleInfos = { Shown(0, 0, 100) };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes + ":" + c.seconds + " step " + c.step + " interval "
            + std::to_string(c.interval));
        win::testing::Reset();
        app.Header().Interval = c.interval;
        trend.XTimeWidth = 1;
        bool focused = false;
        const INT_PTR answer = Run([&](CTrendV4SetDlg& dialog) {
            SetText(dialog, IDC_TREND_SET_HOURS, c.hours);
            SetText(dialog, IDC_TREND_SET_MINUTES, c.minutes);
            SetText(dialog, IDC_TREND_SET_SECONDS, c.seconds);
            Click(dialog, IDC_TREND_SET_TICK_FIXED);
            SetText(dialog, IDC_TREND_SET_TICK_STEP, c.step);
            if (!c.fixedTicks)
                Click(dialog, IDC_TREND_SET_TICK_AUTO);
            if (c.warning != nullptr)
                win::testing::AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            if (c.warning != nullptr) {
                focused = Focused(dialog, c.focus);
                Click(dialog, IDCANCEL);
            }
        });
        if (c.warning == nullptr) {
            EXPECT_EQ(IDOK, answer);
            EXPECT_TRUE(MessageBoxes().empty());
            EXPECT_EQ(c.fixedTicks ? 0 : 1, trend.XAutoScale);
            EXPECT_EQ(std::atoi(c.step), trend.XGridWidth) << "stored unchecked with 自動";
            continue;
        }
        EXPECT_EQ(IDCANCEL, answer);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ(c.warning, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);
        EXPECT_TRUE(focused);
        EXPECT_EQ(1, trend.XTimeWidth) << "a refused OK leaves the trend alone";
    }
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(TrendSetDialog, OkRefusesAnEmptyTrendAndALengthThatIsNoInteger)
{
    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::AnswerNextMessageBox(IDOK);
    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        Click(dialog, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("表示チャネルを登録してください", MessageBoxes()[0].text);
        SelectChannels(dialog, { 4 });
        Click(dialog, IDC_TREND_SET_ADD);
        SetText(dialog, IDC_TREND_SET_ITEM_TAG_LEN, "x");
        Click(dialog, IDOK);
        ASSERT_EQ(2u, MessageBoxes().size());
        EXPECT_EQ("整数を入力してください。", MessageBoxes()[1].text);
        SetText(dialog, IDC_TREND_SET_ITEM_TAG_LEN, "20");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(20, trend.ItemTagLen);
    ASSERT_EQ(1u, trend.ScaleInfos.size());
    EXPECT_EQ(4, trend.ScaleInfos[0].ChIdx);
}

TEST_F(TrendSetDialog, OkWritesTheFlagsBackAndCancelLeavesTheTrendUnchanged)
{
    trend.ScaleInfos = { Shown(2, 0, 50) };
    trend.ItemDataColor = RGB(4, 5, 6);
    const std::string before = zmotest::SavedText(trend);
    ASSERT_EQ(IDCANCEL, Run([](CTrendV4SetDlg& dialog) {
        SelectChannels(dialog, { 5, 6 });
        Click(dialog, IDC_TREND_SET_ADD);
        SelectRows(dialog, { 0 });
        Click(dialog, IDC_TREND_SET_DOWN);
        win::testing::SetCheck(dialog, IDC_TREND_SET_NO_BOUNDARY, true);
        win::testing::AnswerNextColorDialog(true, RGB(9, 8, 7));
        Click(dialog, IDC_TREND_SET_X_COLOR);
        EXPECT_EQ(RGB(9, 8, 7), dialog.WorkingCopy().XScaleColor);
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(trend));

    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        win::testing::SetCheck(dialog, IDC_TREND_SET_NO_BOUNDARY, true);
        win::testing::SetCheck(dialog, IDC_TREND_SET_ITEM_SCALE_NO, true);
        win::testing::SetCheck(dialog, IDC_TREND_SET_ITEM_SPAN, true);
        win::testing::SetCheck(dialog, IDC_TREND_SET_BASE_DISP, true);
        SetText(dialog, IDC_TREND_SET_ITEM_UNIT_LEN, "3");
        Click(dialog, IDC_TREND_SET_Y_SELECTED);
        win::testing::AnswerNextColorDialog(true, RGB(1, 2, 3));
        Click(dialog, IDC_TREND_SET_ITEM_DATA_COLOR);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, trend.KyoukaiFlag);
    EXPECT_EQ(1, trend.ItemScNoFlag);
    EXPECT_EQ(1, trend.ItemSpanFlag);
    EXPECT_EQ(3, trend.ItemUnitLen);
    EXPECT_EQ(2, trend.YScaleType);
    EXPECT_EQ(RGB(1, 2, 3), trend.ItemDataColor);
    EXPECT_EQ(0, trend.BaseDisp) << "the previous-value display is not part of this build";
    EXPECT_EQ(1, trend.RealDouki) << "the hidden box passes its value through";
    ASSERT_EQ(2u, win::testing::ColorDialogs().size());
    EXPECT_EQ(RGB(4, 5, 6), win::testing::ColorDialogs()[1].initial);
}

TEST_F(TrendSetDialog, AddingChannels)
{
    trend.ScaleInfos.clear();
    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        SelectChannels(dialog, { 2, 6, 16, 25 });
        Click(dialog, IDC_TREND_SET_ADD);
        EXPECT_TRUE(SelectedChannels(dialog).empty());
        auto& infos = dialog.WorkingCopy().ScaleInfos;
        ASSERT_EQ((std::vector<int> { 2, 6, 16, 25 }), ShownChannels(dialog));
        EXPECT_EQ(0xFF0000u, infos[0].LineColor);
        EXPECT_EQ(RGB(172, 172, 255), infos[0].BaseColor);
        EXPECT_EQ(0x00C096u, infos[1].LineColor);
        EXPECT_EQ(0x00FF96u, infos[2].LineColor);
        EXPECT_EQ(0x0080FFu, infos[3].LineColor);
        EXPECT_EQ(RGB(255, 255, 172), infos[3].BaseColor);
        EXPECT_EQ(6, infos[0].GlidFlag) << "the first entry of an empty trend has a dotted grid";
        EXPECT_EQ(0, infos[1].GlidFlag);
        EXPECT_EQ(0x808080u, infos[1].GlidColor);
        EXPECT_EQ(1, infos[1].LinePattern);
        EXPECT_EQ("TEMP6", infos[1].TagNo);
        EXPECT_DOUBLE_EQ(-6.0, infos[1].YScaleMin);
        EXPECT_DOUBLE_EQ(70.0, infos[1].YScaleMax);

        infos[1].YScaleMax = 5;
        SelectChannels(dialog, { 6 });
        Click(dialog, IDC_TREND_SET_ADD);
        EXPECT_EQ(4u, infos.size()) << "a shown channel gets no second row";
        EXPECT_DOUBLE_EQ(70.0, infos[1].YScaleMax) << "but its range back";

        SelectChannels(dialog, { 30 });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TREND_SET_CHANNELS, LBN_DBLCLK),
            reinterpret_cast<LPARAM>(Channels(dialog).GetSafeHwnd()));
        EXPECT_EQ((std::vector<int> { 2, 6, 16, 25, 30 }), ShownChannels(dialog)) << "a double click adds too";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(5u, trend.ScaleInfos.size());
}

TEST_F(TrendSetDialog, ThirtyChannelsAtMost)
{
    for (int i = 0; i < 28; ++i)
        trend.ScaleInfos.push_back(Shown(i, 0, 1));
    win::testing::AnswerNextMessageBox(IDOK);
    Run([](CTrendV4SetDlg& dialog) {
        SelectChannels(dialog, { 27, 28, 29 });
        Click(dialog, IDC_TREND_SET_ADD);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("選択したチャンネルが制限を超えています。最大=30", MessageBoxes()[0].text);
        EXPECT_EQ(28u, dialog.WorkingCopy().ScaleInfos.size()) << "nothing of the three is added";
        SelectChannels(dialog, { 28, 29 });
        Click(dialog, IDC_TREND_SET_ADD);
        EXPECT_EQ(30u, dialog.WorkingCopy().ScaleInfos.size());
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialog, RemovingAndMovingRows)
{
    for (int i = 0; i < 5; ++i)
        trend.ScaleInfos.push_back(Shown(i, 0, 1));
    Run([](CTrendV4SetDlg& dialog) {
        SelectRows(dialog, { 0, 2 });
        Click(dialog, IDC_TREND_SET_UP);
        EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4 }), ShownChannels(dialog)) << "row 0 cannot move up";
        SelectRows(dialog, { 1, 3 });
        Click(dialog, IDC_TREND_SET_UP);
        EXPECT_EQ((std::vector<int> { 1, 0, 3, 2, 4 }), ShownChannels(dialog));
        EXPECT_EQ((std::vector<int> { 0, 2 }), SelectedRows(dialog));
        EXPECT_EQ("004", ShownList(dialog).GetItemText(2, 0));

        SelectRows(dialog, { 2, 4 });
        Click(dialog, IDC_TREND_SET_DOWN);
        EXPECT_EQ((std::vector<int> { 1, 0, 3, 2, 4 }), ShownChannels(dialog)) << "the last row cannot move down";
        SelectRows(dialog, { 0, 1 });
        Click(dialog, IDC_TREND_SET_DOWN);
        EXPECT_EQ((std::vector<int> { 3, 1, 0, 2, 4 }), ShownChannels(dialog));
        EXPECT_EQ((std::vector<int> { 1, 2 }), SelectedRows(dialog));

        SelectRows(dialog, { 0, 2, 3 });
        Click(dialog, IDC_TREND_SET_REMOVE);
        EXPECT_EQ((std::vector<int> { 1, 4 }), ShownChannels(dialog));
        EXPECT_EQ(2, ShownList(dialog).GetItemCount());
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialog, AnEntryWithoutARangeShowsTheChannelsRange)
{
    trend.ScaleInfos = { Shown(3, 7, 7) };
    Run([](CTrendV4SetDlg& dialog) {
        EXPECT_EQ("-3.00", ShownList(dialog).GetItemText(0, 3));
        EXPECT_EQ("40.00", ShownList(dialog).GetItemText(0, 4));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialogWithBaseDisp, DefaultRangeAndPreviousValueLines)
{
    trend.ScaleInfos = { Shown(1, 3, 4), Shown(2, 5, 6) };
    trend.ScaleInfos[1].LineColor = RGB(10, 200, 90);
    trend.BaseDisp = 1;
    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_TREND_SET_BASE_DISP));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_TREND_SET_BASE_DISP));
        SelectRows(dialog, { 1 });
        Click(dialog, IDC_TREND_SET_DEFAULT_RANGE);
        Click(dialog, IDC_TREND_SET_BASE_DEFAULT);
        EXPECT_EQ("30.00", ShownList(dialog).GetItemText(1, 4));
        Click(dialog, IDOK);
    }));
    EXPECT_DOUBLE_EQ(4.0, trend.ScaleInfos[0].YScaleMax);
    EXPECT_DOUBLE_EQ(-2.0, trend.ScaleInfos[1].YScaleMin);
    EXPECT_DOUBLE_EQ(30.0, trend.ScaleInfos[1].YScaleMax);
    EXPECT_EQ(0, trend.ScaleInfos[0].BasePattern);
    EXPECT_EQ(1, trend.ScaleInfos[1].BasePattern);
    EXPECT_EQ(RGB(182, 255, 255), trend.ScaleInfos[1].BaseColor);
    EXPECT_EQ(1, trend.BaseDisp);
}

TEST_F(TrendSetDialog, EnablingRules)
{
    trend.YScaleType = 1;
    trend.KeikaDispFlag = 0;
    trend.XAutoScale = 1;
    Run([](CTrendV4SetDlg& dialog) {
        EXPECT_TRUE(Enabled(dialog, IDC_TREND_SET_IGNORE_UNIT));
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_COLON_NONE));
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_TICK_STEP));
        Click(dialog, IDC_TREND_SET_Y_PERCENT);
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_IGNORE_UNIT));
        Click(dialog, IDC_TREND_SET_Y_SELECTED);
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_IGNORE_UNIT));
        Click(dialog, IDC_TREND_SET_Y_VALUE);
        EXPECT_TRUE(Enabled(dialog, IDC_TREND_SET_IGNORE_UNIT));
        Click(dialog, IDC_TREND_SET_ELAPSED);
        EXPECT_TRUE(Enabled(dialog, IDC_TREND_SET_COLON_NONE));
        Click(dialog, IDC_TREND_SET_ELAPSED);
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_COLON_NONE));
        Click(dialog, IDC_TREND_SET_TICK_FIXED);
        EXPECT_TRUE(Enabled(dialog, IDC_TREND_SET_TICK_STEP));
        Click(dialog, IDC_TREND_SET_TICK_AUTO);
        EXPECT_FALSE(Enabled(dialog, IDC_TREND_SET_TICK_STEP));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialog, SearchingTheChannelsAndTheShownRows)
{
    trend.ScaleInfos = { Shown(1, 0, 1), Shown(12, 0, 1), Shown(20, 0, 1) };
    Run([](CTrendV4SetDlg& dialog) {
        win::CWnd& search = *dialog.GetDlgItem(IDC_TREND_SET_CHANNEL_SEARCH);
        search.SetFocus();
        SetText(dialog, IDC_TREND_SET_CHANNEL_SEARCH, "flow");
        EXPECT_EQ(std::vector<int> { 0 }, SelectedChannels(dialog));
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(std::vector<int> { 5 }, SelectedChannels(dialog));
        EXPECT_EQ(5, Channels(dialog).GetTopIndex());
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(std::vector<int> { 10 }, SelectedChannels(dialog));
        const auto backFrom = [&](int item) {
            SelectChannels(dialog, { item });
            win::testing::HeldKeys shift({ VK_SHIFT });
            win::testing::PressKey(search, VK_F3);
            return SelectedChannels(dialog);
        };
        EXPECT_EQ(std::vector<int> { 5 }, backFrom(10));
        EXPECT_EQ(std::vector<int> { 5 }, backFrom(6)) << "from the item above the selected one";
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(1)) << "row 0 alone, not a forward search";
        SetText(dialog, IDC_TREND_SET_CHANNEL_SEARCH, "temp2");
        EXPECT_EQ(std::vector<int> { 2 }, SelectedChannels(dialog));
        EXPECT_EQ(std::vector<int> { 1 }, backFrom(1)) << "nothing above row 1 matches";
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(0));
        SetText(dialog, IDC_TREND_SET_CHANNEL_SEARCH, "none");
        EXPECT_EQ(std::vector<int> { 0 }, SelectedChannels(dialog)) << "no hit changes nothing";

        SetText(dialog, IDC_TREND_SET_SHOWN_SEARCH, "title2");
        EXPECT_EQ(std::vector<int> { 2 }, SelectedRows(dialog)) << "Title20 is the third row";
        SetText(dialog, IDC_TREND_SET_SHOWN_SEARCH, "temp1");
        EXPECT_EQ(std::vector<int> { 0 }, SelectedRows(dialog));
        SetText(dialog, IDC_TREND_SET_SHOWN_SEARCH, "xyz");
        EXPECT_EQ(std::vector<int> { 0 }, SelectedRows(dialog)) << "no hit changes nothing";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(TrendSetDialog, EditSettingsPreparesAfterOkOnly)
{
    trend.ScaleInfos = { Shown(0, 0, 100) };
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_TREND_SET, shown.GetTemplate().id);
        win::testing::SetCheck(shown, IDC_TREND_SET_MESSAGES, false);
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(trend.EditSettings(0));
    EXPECT_EQ(1, trend.MsgDisp);
    EXPECT_EQ(0, trend.PlotRect.right) << "no preparation pass after Cancel";

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetCheck(shown, IDC_TREND_SET_MESSAGES, false);
        Click(shown, IDOK);
    });
    EXPECT_TRUE(trend.EditSettings(0));
    EXPECT_EQ(0, trend.MsgDisp);
    EXPECT_GT(trend.PlotRect.right, 0) << "prepared without a DC";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

} // namespace

namespace {

win::NMHDR DoubleClickOn(CTrendV4SetDlg& dialog)
{
    win::NMHDR click;
    click.hwndFrom = dialog.GetDlgItem(IDC_TREND_SET_SHOWN)->GetSafeHwnd();
    click.idFrom = IDC_TREND_SET_SHOWN;
    click.code = NM_DBLCLK;
    return click;
}

TEST_F(TrendSetDialog, TheScaleDialogEditsTheFirstSelectedRowAndTheOthersTakeItsScale)
{
    trend.ScaleInfos = { Shown(1, 0, 100), Shown(2, 0, 100), Shown(3, 0, 100) };
    trend.ScaleInfos[1].LinePattern = 4;
    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        SelectRows(dialog, { 0, 1 });
        bool several = false;
        win::testing::ScriptNextDialog([&](win::CDialog& scale) {
            EXPECT_EQ(IDD_TREND_YSCALE_SET, scale.GetTemplate().id);
            several = scale.GetDlgItem(IDC_YSCALE_SET_LINE_TYPE)->IsWindowEnabled() == 0;
            SetText(scale, IDC_YSCALE_SET_UPPER, "80");
            SetText(scale, IDC_YSCALE_SET_LOWER, "20");
            Click(scale, IDOK);
        });
        Click(dialog, IDC_TREND_SET_SCALE);
        EXPECT_TRUE(several) << "opened for more than one row";
        EXPECT_EQ("80.00", ShownList(dialog).GetItemText(1, 4));

        SelectRows(dialog, { 2 });
        win::testing::ScriptNextDialog([](win::CDialog& scale) {
            SetText(scale, IDC_YSCALE_SET_UPPER, "55");
            Click(scale, IDCANCEL);
        });
        Click(dialog, IDC_TREND_SET_SCALE);

        win::testing::ScriptNextDialog([](win::CDialog& scale) {
            SetText(scale, IDC_YSCALE_SET_UPPER, "60");
            Click(scale, IDOK);
        });
        win::NMHDR click = DoubleClickOn(dialog);
        dialog.SendMessage(WM_NOTIFY, IDC_TREND_SET_SHOWN, reinterpret_cast<LPARAM>(&click));
        Click(dialog, IDOK);
    }));
    ASSERT_EQ(3u, trend.ScaleInfos.size());
    EXPECT_DOUBLE_EQ(80.0, trend.ScaleInfos[0].YScaleMax);
    EXPECT_DOUBLE_EQ(20.0, trend.ScaleInfos[1].YScaleMin);
    EXPECT_DOUBLE_EQ(80.0, trend.ScaleInfos[1].YScaleMax);
    EXPECT_EQ(4, trend.ScaleInfos[1].LinePattern) << "the lines stay each entry's own";
    EXPECT_DOUBLE_EQ(60.0, trend.ScaleInfos[2].YScaleMax) << "cancelled once, then set by a double click";
    EXPECT_DOUBLE_EQ(0.0, trend.ScaleInfos[2].YScaleMin);
}

TEST_F(TrendSetDialog, TheGridChosenForAllChannelsReachesEveryEntry)
{
    trend.ScaleInfos = { Shown(1, 0, 100), Shown(2, 0, 10) };
    ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
        SelectRows(dialog, { 0 });
        win::testing::ScriptNextDialog([](win::CDialog& scale) {
            win::testing::ChooseComboItem(scale, IDC_YSCALE_SET_GRID_TYPE, 7);
            win::testing::SetCheck(scale, IDC_YSCALE_SET_GRID_TO_ALL, true);
            Click(scale, IDOK);
        });
        Click(dialog, IDC_TREND_SET_SCALE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(7, trend.ScaleInfos[0].GlidFlag);
    EXPECT_EQ(7, trend.ScaleInfos[1].GlidFlag);
    EXPECT_DOUBLE_EQ(10.0, trend.ScaleInfos[1].YScaleMax) << "only the grid is shared";
}

TEST_F(TrendSetDialog, HidingAScaleHidesTheEntriesOnTheSameScale)
{
    struct Case {
        int scaleType;
        bool ignoreUnit;
        std::vector<int> hidden;
    };
    // Entry 1 shares range and a unit differing in case, 2 the range in another unit, 3 the unit on another range.
    const Case cases[] = {
        { 1, false, { 1, 1, 0, 0 } },
        { 1, true, { 1, 1, 1, 0 } },
        { 0, false, { 1, 1, 1, 1 } },
    };
    app.SetUnit(1, "kPa");
    app.SetUnit(2, "KPA");
    app.SetUnit(3, "℃");
    app.SetUnit(4, "kPa");
    for (const Case& c : cases) {
        SCOPED_TRACE("scale type " + std::to_string(c.scaleType) + (c.ignoreUnit ? " 単位統合" : ""));
        trend.ScaleInfos = { Shown(1, 0, 100), Shown(2, 0, 100), Shown(3, 0, 100), Shown(4, 0, 50) };
        trend.YScaleType = c.scaleType;
        trend.YSclIgnUnit = c.ignoreUnit ? 1 : 0;
        ASSERT_EQ(IDOK, Run([](CTrendV4SetDlg& dialog) {
            SelectRows(dialog, { 0 });
            win::testing::ScriptNextDialog([](win::CDialog& scale) {
                win::testing::SetCheck(scale, IDC_YSCALE_SET_SCALE_NONE, true);
                Click(scale, IDOK);
            });
            Click(dialog, IDC_TREND_SET_SCALE);
            Click(dialog, IDOK);
        }));
        std::vector<int> hidden;
        for (const CTrendV4ScaleInfo& entry : trend.ScaleInfos)
            hidden.push_back(entry.ScaleNone);
        EXPECT_EQ(c.hidden, hidden);
    }
}

TEST_F(TrendSetDialog, DetailSettingsReachTheTrendOnlyThroughOk)
{
    trend.ScaleInfos = { Shown(1, 0, 100) };
    trend.BackColor = RGB(255, 255, 255);
    const auto run = [&](int answer) {
        return Run([answer](CTrendV4SetDlg& dialog) {
            win::testing::ScriptNextDialog([](win::CDialog& detail) {
                EXPECT_EQ(IDD_TREND_DETAIL_SET, detail.GetTemplate().id);
                win::testing::AnswerNextColorDialog(true, RGB(10, 20, 30));
                Click(detail, IDC_DETAIL_SET_BACK_COLOR);
                Click(detail, IDOK);
            });
            Click(dialog, IDC_TREND_SET_DETAIL);
            EXPECT_EQ(RGB(10, 20, 30), dialog.WorkingCopy().BackColor);
            Click(dialog, answer);
        });
    };
    ASSERT_EQ(IDCANCEL, run(IDCANCEL));
    EXPECT_EQ(RGB(255, 255, 255), trend.BackColor) << "confirmed in the detail dialog, cancelled here";
    ASSERT_EQ(IDOK, run(IDOK));
    EXPECT_EQ(RGB(10, 20, 30), trend.BackColor);
}

TEST_F(TrendSetDialog, FontButtonsTakeTheFontAndItsColour)
{
    trend.ScaleInfos = { Shown(1, 0, 100) };
    trend.YScaleColor = RGB(0, 0, 128);
    LOGFONT chosen = trend.YScaleLogFont;
    chosen.lfHeight = -32;
    // The test reset keeps the font dialogs' records.
    const std::size_t earlier = win::testing::FontDialogs().size();
    ASSERT_EQ(IDOK, Run([&](CTrendV4SetDlg& dialog) {
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, IDC_TREND_SET_Y_FONT);
        EXPECT_EQ("24", win::testing::GetText(dialog, IDC_TREND_SET_Y_SIZE));
        EXPECT_EQ(RGB(255, 0, 0), dynamic_cast<HColorButton&>(*dialog.GetDlgItem(IDC_TREND_SET_Y_COLOR)).GetColor());
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, IDC_TREND_SET_ITEM_FONT);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(-32, trend.YScaleLogFont.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), trend.YScaleColor);
    EXPECT_EQ(-16, trend.ItemLogFont.lfHeight);
    ASSERT_EQ(earlier + 2, win::testing::FontDialogs().size());
    const win::testing::FontDialogRecord& opened = win::testing::FontDialogs()[earlier];
    EXPECT_EQ(RGB(0, 0, 128), opened.color);
    EXPECT_EQ(-16, opened.initial.lfHeight);
    EXPECT_NE(0u, opened.flags & CF_EFFECTS);
}

} // namespace

TEST_F(TrendSetDialog, TheViewerShowsAndStoresSynchronisedDisplayAndTakesAnHourAtTenMilliseconds)
{
    app.viewer = true;
    app.Header().Interval = 10;
    trend.ScaleInfos = { Shown(0, 0, 100) };
    trend.RealDouki = 0;
    bool visible = false;
    EXPECT_EQ(IDOK, Run([&](CTrendV4SetDlg& dialog) {
        visible = Visible(dialog, IDC_TREND_SET_SYNC);
        win::testing::SetCheck(dialog, IDC_TREND_SET_SYNC, true);
        SetText(dialog, IDC_TREND_SET_HOURS, "1");
        SetText(dialog, IDC_TREND_SET_MINUTES, "0");
        SetText(dialog, IDC_TREND_SET_SECONDS, "0");
        Click(dialog, IDOK);
    }));
    EXPECT_TRUE(visible);
    EXPECT_EQ(1, trend.RealDouki);
    EXPECT_EQ(3600, trend.XTimeWidth);
    EXPECT_TRUE(MessageBoxes().empty());
}
