#include "objects/meters/CBarGraphDlg.h"

#include "BarTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/MeterObjectTypes.h"
#include "support/DialogControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/FontDialog.h"
#include "win/testing/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using metertest::BarTestApp;
using win::testing::Click;
using win::testing::ColorDialogs;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

constexpr int kChannels = 12;
constexpr COLORREF kNew = CBarGraphDlg::kNewBarColor;

LONG Width(const RECT& r) { return r.right - r.left; }

// The bar test application with the build's option bits.
class OptionsApp : public BarTestApp {
public:
    explicit OptionsApp(UINT options)
        : BarTestApp(kChannels)
    {
        SetOptionBits(options);
    }
};

class BarGraphDialog : public ::testing::Test {
protected:
    explicit BarGraphDialog(UINT options = 0)
        : app(options)
    {
        win::testing::Reset();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        bar.SetTypeName("複数棒グラフ");
        bar.DrawRect = RECT { 0, 0, 300, 200 };
    }

    ~BarGraphDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(CBarGraphDlg&)>& script)
    {
        return dialogtest::RunSettingsScript<CBarGraphDlg>(bar, script);
    }

    static CListCtrlEx& Shown(CBarGraphDlg& dialog)
    {
        return dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(IDC_BAR_GRAPH_SHOWN));
    }
    static win::CListBox& Channels(CBarGraphDlg& dialog)
    {
        return dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(IDC_BAR_GRAPH_CHANNELS));
    }
    static void SelectChannels(CBarGraphDlg& dialog, std::initializer_list<int> items)
    {
        Channels(dialog).SetSel(-1, FALSE);
        for (int item : items)
            Channels(dialog).SetSel(item, TRUE);
    }
    static std::vector<int> SelectedChannels(CBarGraphDlg& dialog)
    {
        std::vector<int> items;
        for (int i = 0; i < Channels(dialog).GetCount(); ++i) {
            if (Channels(dialog).GetSel(i) > 0)
                items.push_back(i);
        }
        return items;
    }
    static void SelectRows(CBarGraphDlg& dialog, std::initializer_list<int> rows)
    {
        Shown(dialog).SetItemSelected(-1, FALSE);
        for (int row : rows)
            Shown(dialog).SetItemSelected(row, TRUE);
    }
    static std::vector<int> SelectedRows(CBarGraphDlg& dialog)
    {
        std::vector<int> rows;
        Shown(dialog).GetSelectedItems(rows);
        return rows;
    }
    static std::vector<int> RowChannels(CBarGraphDlg& dialog)
    {
        std::vector<int> channels;
        for (const CBarGraphDlg::Row& row : dialog.Rows())
            channels.push_back(row.channel);
        return channels;
    }
    static void NotifyShown(CBarGraphDlg& dialog, UINT code, int subItem = 0)
    {
        win::NMLISTVIEW note;
        note.hdr.hwndFrom = Shown(dialog).GetSafeHwnd();
        note.hdr.idFrom = IDC_BAR_GRAPH_SHOWN;
        note.hdr.code = code;
        note.iSubItem = subItem;
        dialog.SendMessage(WM_NOTIFY, IDC_BAR_GRAPH_SHOWN, reinterpret_cast<LPARAM>(&note));
    }
    static bool Enabled(CBarGraphDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(CBarGraphDlg& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }

    OptionsApp app;
    CBarObject bar;
};

class BarGraphDialogWithPreviousValues : public BarGraphDialog {
protected:
    BarGraphDialogWithPreviousValues()
        : BarGraphDialog(CBarGraphDlg::kReferenceOption)
    {
    }
};

TEST_F(BarGraphDialog, OpensWithTheGraphsRowsColoursAndScale)
{
    bar.Channel = { 2, 5, 40 };
    bar.TagNo = { "T2", "T5", "GONE" };
    bar.BarColor = { RGB(1, 2, 3) };
    bar.BarColor2 = { RGB(4, 5, 6), RGB(7, 8, 9) };
    bar.AutoCheck = 0;
    bar.ScaleSpan = 2.5;
    bar.BasicDataDisp = 1;
    ASSERT_EQ(IDCANCEL, Run([this](CBarGraphDlg& dialog) {
        EXPECT_EQ("バーグラフ", dialog.GetWindowText());
        CListCtrlEx& list = Shown(dialog);
        const std::vector<std::string> headings { "ﾁｬﾈﾙ", "          名        称          ", " 色 ", "    タグ     " };
        const std::vector<int> formats { LVCFMT_CENTER, LVCFMT_LEFT, CListCtrlEx::kColorColumn, LVCFMT_LEFT };
        ASSERT_EQ(4, list.GetColumnCount());
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(headings[column], list.GetColumnText(column)) << column;
            EXPECT_EQ(formats[column], list.GetColumnFormat(column)) << column;
            EXPECT_EQ(list.GetTextColumnWidth(headings[column]), list.GetColumnWidth(column)) << column;
        }
        ASSERT_EQ(3, list.GetItemCount());
        EXPECT_EQ(app.condition.GetChannelLabel(1), list.GetItemText(0, 0));
        EXPECT_EQ("Name2", list.GetItemText(0, 1));
        EXPECT_EQ("T2", list.GetItemText(0, 3));
        EXPECT_EQ(RGB(1, 2, 3), list.GetCellColor(0, 2));
        EXPECT_EQ(kNew, list.GetCellColor(1, 2)) << "a bar without a colour";
        EXPECT_EQ("040", list.GetItemText(2, 0)) << "a channel no longer in the table";
        EXPECT_EQ("None", list.GetItemText(2, 1));
        EXPECT_EQ(std::vector<int> { 0 }, SelectedRows(dialog));
        EXPECT_EQ(RGB(1, 2, 3), dialogtest::SwatchColour(dialog, IDC_BAR_GRAPH_BAR_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), dialogtest::SwatchColour(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR));
        EXPECT_EQ(kChannels, Channels(dialog).GetCount());

        EXPECT_EQ("2.5", GetText(dialog, IDC_BAR_GRAPH_STEP));
        EXPECT_TRUE(Enabled(dialog, IDC_BAR_GRAPH_STEP));
        EXPECT_FALSE(Enabled(dialog, IDC_BAR_GRAPH_MINOR_STEP));
        EXPECT_FALSE(Visible(dialog, IDC_BAR_GRAPH_REFERENCE)) << "without the previous-value option";
        EXPECT_FALSE(Visible(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(BarGraphDialog, AddingRemovingMovingAndSortingRowsKeepsEachChannelsColours)
{
    bar.Channel = { 3, 1 };
    bar.BarColor = { RGB(3, 0, 0), RGB(1, 0, 0) };
    bar.BarColor2 = { RGB(0, 3, 0), RGB(0, 1, 0) };
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        SelectChannels(dialog, { 0, 1, 2, 4 });
        Click(dialog, IDC_BAR_GRAPH_ADD);
        EXPECT_EQ((std::vector<int> { 3, 1, 2, 5 }), RowChannels(dialog)) << "shown channels are not added again";
        EXPECT_EQ(kNew, dialog.Rows()[3].bar);
        EXPECT_EQ(kNew, dialog.Rows()[3].reference);
        EXPECT_TRUE(SelectedChannels(dialog).empty());
        SelectChannels(dialog, { 6 });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BAR_GRAPH_CHANNELS, LBN_DBLCLK),
            reinterpret_cast<LPARAM>(Channels(dialog).GetSafeHwnd()));
        EXPECT_EQ((std::vector<int> { 3, 1, 2, 5, 7 }), RowChannels(dialog)) << "a double click adds too";

        SelectRows(dialog, { 0, 2 });
        Click(dialog, IDC_BAR_GRAPH_UP);
        EXPECT_EQ((std::vector<int> { 3, 1, 2, 5, 7 }), RowChannels(dialog)) << "row 0 cannot move up";
        SelectRows(dialog, { 1, 3 });
        Click(dialog, IDC_BAR_GRAPH_UP);
        EXPECT_EQ((std::vector<int> { 1, 3, 5, 2, 7 }), RowChannels(dialog));
        EXPECT_EQ((std::vector<int> { 0, 2 }), SelectedRows(dialog));
        SelectRows(dialog, { 2, 4 });
        Click(dialog, IDC_BAR_GRAPH_DOWN);
        EXPECT_EQ((std::vector<int> { 1, 3, 5, 2, 7 }), RowChannels(dialog)) << "the last row cannot move down";
        SelectRows(dialog, { 0, 1 });
        Click(dialog, IDC_BAR_GRAPH_DOWN);
        EXPECT_EQ((std::vector<int> { 5, 1, 3, 2, 7 }), RowChannels(dialog));
        EXPECT_EQ((std::vector<int> { 1, 2 }), SelectedRows(dialog));

        NotifyShown(dialog, LVN_COLUMNCLICK, 1);
        EXPECT_EQ((std::vector<int> { 5, 1, 3, 2, 7 }), RowChannels(dialog)) << "only the channel column sorts";
        NotifyShown(dialog, LVN_COLUMNCLICK, 0);
        EXPECT_EQ((std::vector<int> { 1, 2, 3, 5, 7 }), RowChannels(dialog));
        EXPECT_EQ(RGB(3, 0, 0), Shown(dialog).GetCellColor(2, 2));
        EXPECT_EQ(RGB(0, 3, 0), dialog.Rows()[2].reference);

        SelectRows(dialog, { 0, 2, 3 });
        Click(dialog, IDC_BAR_GRAPH_REMOVE);
        EXPECT_EQ((std::vector<int> { 2, 7 }), RowChannels(dialog));
        EXPECT_EQ(2, Shown(dialog).GetItemCount());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { 2, 7 }), bar.Channel);
    EXPECT_EQ((std::vector<COLORREF> { kNew, kNew }), bar.BarColor);
    EXPECT_EQ((std::vector<std::string> { "T2", "T7" }), bar.TagNo);
}

TEST_F(BarGraphDialog, OkRemembersEveryChannelByTagOrNameSoTheBarsFollowAReorderedTable)
{
    app.condition.GetChannel(2)->TagNo.clear();
    app.condition.RebuildNameMap();
    bar.Channel = { 3, 1, 40 };
    bar.TagNo = { "old", "old", "GONE" };
    bar.BarColor = { RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0) };
    bar.BarColor2 = { RGB(0, 1, 0), RGB(0, 2, 0), RGB(0, 3, 0) };
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) { Click(dialog, IDOK); }));
    EXPECT_EQ((std::vector<int> { 3, 1, 40 }), bar.Channel) << "the missing channel is saved unchanged";
    EXPECT_EQ((std::vector<std::string> { "CH3", "T1", "GONE" }), bar.TagNo);
    EXPECT_EQ((std::vector<COLORREF> { RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0) }), bar.BarColor);
    EXPECT_EQ((std::vector<COLORREF> { RGB(0, 1, 0), RGB(0, 2, 0), RGB(0, 3, 0) }), bar.BarColor2);

    CDispChannelInfo first;
    CDispChannelInfo third;
    app.condition.CopyChannelTo(0, first);
    app.condition.CopyChannelTo(2, third);
    app.condition.SetChannel(0, third);
    app.condition.SetChannel(2, first);
    app.condition.RebuildNameMap();
    bar.Prepare();
    EXPECT_EQ((std::vector<int> { 1, 3, 40 }), bar.Channel) << "CH3 now stands first and T1 third";
}

TEST_F(BarGraphDialog, TheFixedStepIsProposedWhenTickedAndEmptyWithoutIt)
{
    bar.AutoCheck = 1;
    bar.ScaleSpan = 5;
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        EXPECT_EQ("", GetText(dialog, IDC_BAR_GRAPH_STEP));
        EXPECT_FALSE(Enabled(dialog, IDC_BAR_GRAPH_STEP));
        SetCheck(dialog, IDC_BAR_GRAPH_FIXED_STEP, true);
        EXPECT_EQ("10", GetText(dialog, IDC_BAR_GRAPH_STEP));
        EXPECT_TRUE(Enabled(dialog, IDC_BAR_GRAPH_STEP));
        SetText(dialog, IDC_BAR_GRAPH_STEP, "2.5");
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, bar.AutoCheck);
    EXPECT_DOUBLE_EQ(2.5, bar.ScaleSpan);

    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        EXPECT_EQ("2.5", GetText(dialog, IDC_BAR_GRAPH_STEP));
        SetCheck(dialog, IDC_BAR_GRAPH_FIXED_STEP, false);
        EXPECT_EQ("", GetText(dialog, IDC_BAR_GRAPH_STEP));
        EXPECT_FALSE(Enabled(dialog, IDC_BAR_GRAPH_STEP));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, bar.AutoCheck);
    EXPECT_DOUBLE_EQ(0.0, bar.ScaleSpan);
}

TEST_F(BarGraphDialog, OkTakesEverySettingAndCancelOrAMalformedNumberLeavesTheGraph)
{
    bar.Channel = { 1 };
    const std::string before = zmotest::SavedText(bar);
    ASSERT_EQ(IDCANCEL, Run([](CBarGraphDlg& dialog) {
        SelectChannels(dialog, { 4 });
        Click(dialog, IDC_BAR_GRAPH_ADD);
        SetText(dialog, IDC_BAR_GRAPH_MAX, "12x");
        Click(dialog, IDOK);
        ASSERT_EQ(1u, win::testing::MessageBoxes().size()) << "the refusal of the number";
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(bar));

    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        SetText(dialog, IDC_BAR_GRAPH_MAX, "250.5");
        SetText(dialog, IDC_BAR_GRAPH_MIN, "-20");
        SetCheck(dialog, IDC_BAR_GRAPH_MINOR_TICKS, true);
        EXPECT_TRUE(Enabled(dialog, IDC_BAR_GRAPH_MINOR_STEP));
        SetText(dialog, IDC_BAR_GRAPH_MINOR_STEP, "0.5");
        Click(dialog, IDC_BAR_GRAPH_LABEL_TITLE);
        SetText(dialog, IDC_BAR_GRAPH_BAR_GAP, "7");
        for (const int id : { IDC_BAR_GRAPH_FRAME, IDC_BAR_GRAPH_GRID, IDC_BAR_GRAPH_HORIZONTAL,
                 IDC_BAR_GRAPH_SCALE_HIDDEN, IDC_BAR_GRAPH_ALARMS })
            SetCheck(dialog, id, true);
        SetCheck(dialog, IDC_BAR_GRAPH_GRADIENT, false);
        Click(dialog, IDOK);
    }));
    EXPECT_DOUBLE_EQ(250.5, bar.Max);
    EXPECT_DOUBLE_EQ(-20.0, bar.Min);
    EXPECT_EQ(1, bar.HojyoDisp);
    EXPECT_DOUBLE_EQ(0.5, bar.HojyoSpan);
    EXPECT_EQ(2, bar.ChannelNameType);
    EXPECT_EQ(7, bar.BarSpan);
    EXPECT_EQ(1, bar.WakuDisp);
    EXPECT_EQ(1, bar.GlidDisp);
    EXPECT_EQ(1, bar.Horizon);
    EXPECT_EQ(1, bar.ScaleNoneDisp);
    EXPECT_EQ(1, bar.AlarmEnable);
    EXPECT_EQ(0, bar.Gradation);
}

TEST_F(BarGraphDialog, WithoutThePreviousValueOptionNoReferenceBarsAreStored)
{
    bar.Channel = { 1 };
    bar.BasicDataDisp = 1;
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) { Click(dialog, IDOK); }));
    EXPECT_EQ(0, bar.BasicDataDisp);
}

TEST_F(BarGraphDialogWithPreviousValues, TheReferenceColourButtonFollowsTheReferenceCheckBox)
{
    bar.Channel = { 1 };
    bar.BasicDataDisp = 1;
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_BAR_GRAPH_REFERENCE));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BAR_GRAPH_REFERENCE));
        EXPECT_TRUE(Visible(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR));
        SetCheck(dialog, IDC_BAR_GRAPH_REFERENCE, false);
        EXPECT_FALSE(Visible(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, bar.BasicDataDisp);
}

TEST_F(BarGraphDialogWithPreviousValues, ColourButtonsColourTheSelectedRowsAllReferenceBarsAndTheGraph)
{
    bar.Channel = { 1, 2, 3 };
    bar.BarColor = { RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0) };
    bar.BarColor2 = { RGB(0, 1, 0), RGB(0, 2, 0), RGB(0, 3, 0) };
    bar.BasicDataDisp = 1;
    ASSERT_EQ(IDOK, Run([](CBarGraphDlg& dialog) {
        SelectRows(dialog, { 1, 2 });
        NotifyShown(dialog, NM_CLICK);
        EXPECT_EQ(RGB(2, 0, 0), dialogtest::SwatchColour(dialog, IDC_BAR_GRAPH_BAR_COLOR))
            << "the first selected row's";
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_BAR_GRAPH_BAR_COLOR);
        EXPECT_EQ(RGB(2, 0, 0), ColorDialogs().back().initial);
        EXPECT_EQ(RGB(9, 9, 9), dialogtest::SwatchColour(dialog, IDC_BAR_GRAPH_BAR_COLOR));
        EXPECT_EQ(RGB(9, 9, 9), Shown(dialog).GetCellColor(2, 2));

        SelectRows(dialog, { 0 });
        win::testing::AnswerNextColorDialog(false, 0);
        NotifyShown(dialog, NM_DBLCLK);
        EXPECT_EQ(RGB(1, 0, 0), ColorDialogs().back().initial) << "a double click opens the bar colour too";

        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR);
        EXPECT_EQ(RGB(0, 1, 0), ColorDialogs().back().initial) << "row 0's reference colour";
        win::testing::AnswerNextColorDialog(true, RGB(7, 7, 7));
        Click(dialog, IDC_BAR_GRAPH_BACK_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(6, 6, 6));
        Click(dialog, IDC_BAR_GRAPH_GRID_COLOR);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<COLORREF> { RGB(1, 0, 0), RGB(9, 9, 9), RGB(9, 9, 9) }), bar.BarColor);
    EXPECT_EQ((std::vector<COLORREF> { RGB(8, 8, 8), RGB(8, 8, 8), RGB(8, 8, 8) }), bar.BarColor2);
    EXPECT_EQ(RGB(7, 7, 7), bar.BackColor);
    EXPECT_EQ(RGB(6, 6, 6), bar.GlidColor);
}

TEST_F(BarGraphDialogWithPreviousValues, WithoutRowsTheReferenceColourButtonOpensNothing)
{
    bar.BasicDataDisp = 1;
    Run([](CBarGraphDlg& dialog) {
        Click(dialog, IDC_BAR_GRAPH_BAR_COLOR);
        Click(dialog, IDC_BAR_GRAPH_REFERENCE_COLOR);
        EXPECT_TRUE(ColorDialogs().empty());
        Click(dialog, IDCANCEL);
    });
}

TEST_F(BarGraphDialog, FontButtonsTakeTheFontWithItsColour)
{
    bar.SclColor = RGB(0, 0, 128);
    LOGFONT chosen = bar.SclLogFont;
    chosen.lfHeight = -24;
    const std::size_t earlier = win::testing::FontDialogs().size();
    ASSERT_EQ(IDOK, Run([&](CBarGraphDlg& dialog) {
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, IDC_BAR_GRAPH_SCALE_FONT);
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, IDC_BAR_GRAPH_LABEL_FONT);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(-24, bar.SclLogFont.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), bar.SclColor);
    EXPECT_EQ(-16, bar.ChnLogFont.lfHeight);
    ASSERT_EQ(earlier + 2, win::testing::FontDialogs().size());
    const win::testing::FontDialogRecord& opened = win::testing::FontDialogs()[earlier];
    EXPECT_EQ(RGB(0, 0, 128), opened.color);
    EXPECT_EQ(DWORD(CF_SCREENFONTS | CF_EFFECTS), opened.flags & (CF_SCREENFONTS | CF_EFFECTS));
}

TEST_F(BarGraphDialog, SearchingTheChannelsForwardAndBackAndTheShownRows)
{
    bar.Channel = { 5, 12, 3 };
    Run([](CBarGraphDlg& dialog) {
        win::CWnd& search = *dialog.GetDlgItem(IDC_BAR_GRAPH_CHANNEL_SEARCH);
        search.SetFocus();
        SetText(dialog, IDC_BAR_GRAPH_CHANNEL_SEARCH, "t1");
        EXPECT_EQ(std::vector<int> { 0 }, SelectedChannels(dialog));
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(std::vector<int> { 9 }, SelectedChannels(dialog)) << "T10";
        const auto backFrom = [&](int item, const char* text) {
            SetText(dialog, IDC_BAR_GRAPH_CHANNEL_SEARCH, text);
            SelectChannels(dialog, { item });
            win::testing::HeldKeys shift({ VK_SHIFT });
            win::testing::PressKey(search, VK_F3);
            return SelectedChannels(dialog);
        };
        EXPECT_EQ(std::vector<int> { 10 }, backFrom(11, "t1"));
        EXPECT_EQ(std::vector<int> { 1 }, backFrom(1, "t12")) << "nothing above the second item, no forward search";
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(0, "t12")) << "nothing above the first item";
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(1, "t1"));

        SetText(dialog, IDC_BAR_GRAPH_SHOWN_SEARCH, "name1");
        EXPECT_EQ(std::vector<int> { 1 }, SelectedRows(dialog)) << "Name12 is the second row";
        SetText(dialog, IDC_BAR_GRAPH_SHOWN_SEARCH, "t3");
        EXPECT_EQ(std::vector<int> { 2 }, SelectedRows(dialog));
        SetText(dialog, IDC_BAR_GRAPH_SHOWN_SEARCH, "xyz");
        EXPECT_EQ(std::vector<int> { 2 }, SelectedRows(dialog)) << "no hit changes nothing";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(BarGraphDialog, EditSettingsLaysTheGraphOutAfterOkOnly)
{
    bar.Channel = { 1 };
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_BAR_GRAPH, shown.GetTemplate().id);
        SetText(shown, IDC_BAR_GRAPH_MAX, "50");
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(bar.EditSettings(0));
    EXPECT_DOUBLE_EQ(100.0, bar.Max);
    EXPECT_EQ(0, Width(bar.GetBarArea())) << "never laid out";

    win::testing::ScriptNextDialog([](win::CDialog& shown) { Click(shown, IDOK); });
    EXPECT_TRUE(bar.EditSettings(0));
    EXPECT_LT(0, Width(bar.GetBarArea()));
}

} // namespace
