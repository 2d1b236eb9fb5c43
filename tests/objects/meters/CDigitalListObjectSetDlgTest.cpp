#include "objects/meters/CDigitalListObjectSetDlg.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/MeterObjectTypes.h"
#include "objects/shapes/CDigitUnderSetDlg.h"
#include "objects/shapes/CDigitalListAlmSetDlg.h"
#include "support/DialogControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"
#include "win/testing/FontDialog.h"
#include "win/testing/InputScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using metertest::MeterTestApp;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

constexpr int kChannels = 12;
constexpr char kMissing[] = "チャネルが存在しません";

using Dialog = CDigitalListObjectSetDlg;

class DigitalListDialog : public ::testing::Test {
protected:
    DigitalListDialog()
        : app(metertest::NumberedTags(kChannels))
    {
        win::testing::Reset();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        list.SetTypeName("瞬時値一覧");
        list.DrawRect = RECT { 0, 0, 300, 200 };
    }

    ~DigitalListDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(Dialog&)>& script)
    {
        return dialogtest::RunSettingsScript<Dialog>(list, script);
    }

    static win::CListBox& ListBox(Dialog& dialog, int id)
    {
        return dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(id));
    }
    static void Select(Dialog& dialog, int id, std::initializer_list<int> items)
    {
        ListBox(dialog, id).SetSel(-1, FALSE);
        for (int item : items)
            ListBox(dialog, id).SetSel(item, TRUE);
    }
    static std::vector<int> Selected(Dialog& dialog, int id)
    {
        std::vector<int> items;
        for (int i = 0; i < ListBox(dialog, id).GetCount(); ++i) {
            if (ListBox(dialog, id).GetSel(i) > 0)
                items.push_back(i);
        }
        return items;
    }
    static std::vector<std::string> Lines(Dialog& dialog, int id)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < ListBox(dialog, id).GetCount(); ++i)
            lines.push_back(ListBox(dialog, id).GetText(i));
        return lines;
    }
    // The entries as channel + 1, each followed by its underline flag.
    static std::vector<std::pair<int, int>> EntriesOf(Dialog& dialog)
    {
        std::vector<std::pair<int, int>> entries;
        for (const Dialog::Entry& entry : dialog.Entries())
            entries.emplace_back(entry.entry, entry.underline);
        return entries;
    }
    static bool Enabled(Dialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(Dialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }

    MeterTestApp app;
    CDigitalListObject list;
};

TEST_F(DigitalListDialog, OpensWithEveryChannelAndTheEntriesLabelledAsTheChooserLabelsThem)
{
    list.SelectChannel = { 3, 40, 1 };
    list.UnderLine = { 1, 1, 0 };
    list.SelectTag = { "T3", "GONE", "T1" };
    ASSERT_EQ(IDCANCEL, Run([](Dialog& dialog) {
        EXPECT_EQ("デジタル値一覧", dialog.GetWindowText());
        const std::vector<std::string> channels = Lines(dialog, IDC_DIGITAL_LIST_CHANNELS);
        ASSERT_EQ(std::size_t(kChannels), channels.size());
        for (int i = 0; i < kChannels; ++i)
            EXPECT_EQ(DWORD_PTR(i), ListBox(dialog, IDC_DIGITAL_LIST_CHANNELS).GetItemData(i)) << i;
        const std::vector<std::string> expected { channels[2] + "_", "040:" + std::string(kMissing), channels[0] };
        EXPECT_EQ(expected, Lines(dialog, IDC_DIGITAL_LIST_SHOWN));
        win::CListBox& shown = ListBox(dialog, IDC_DIGITAL_LIST_SHOWN);
        EXPECT_EQ(DWORD_PTR(2), shown.GetItemData(0));
        EXPECT_EQ(DWORD_PTR(39), shown.GetItemData(1));
        EXPECT_EQ("3", GetText(dialog, IDC_DIGITAL_LIST_COUNT));
        EXPECT_LT(0, shown.GetHorizontalExtent());
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(DigitalListDialog, OpensWithTheListsSettingsFontsAndRules)
{
    list.LineCount = 12;
    list.ColumnCount = 3;
    list.WakuLineType = 7;
    list.WakuColor = RGB(1, 2, 3);
    list.BackColor[digital_list::kTag] = RGB(4, 5, 6);
    list.Font[digital_list::kUnit].lfHeight = -32;
    list.CenterDisp = { 2, 7, 0, 1, -1 };
    list.Disp[digital_list::kTag] = 1;
    list.DataDispWidth[digital_list::kName] = 33;
    ASSERT_EQ(IDCANCEL, Run([](Dialog& dialog) {
        EXPECT_EQ("12", GetText(dialog, IDC_DIGITAL_LIST_LINES));
        EXPECT_EQ("3", GetText(dialog, IDC_DIGITAL_LIST_COLUMNS));
        EXPECT_EQ(7, dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(IDC_DIGITAL_LIST_LINE_TYPE)).GetCurSel());
        EXPECT_EQ(RGB(1, 2, 3), dialogtest::SwatchColour(dialog, IDC_DIGITAL_LIST_FRAME_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), dialogtest::SwatchColour(dialog, Dialog::kBackColorIds[digital_list::kTag]));
        EXPECT_EQ(RGB(255, 255, 255), dialogtest::SwatchColour(dialog, Dialog::kBackColorIds[digital_list::kValue]));
        EXPECT_EQ("ＭＳ ゴシック", GetText(dialog, Dialog::kFaceIds[digital_list::kValue]));
        EXPECT_EQ("12", GetText(dialog, Dialog::kSizeIds[digital_list::kValue])) << "16 pixels at 96 per inch";
        EXPECT_EQ("24", GetText(dialog, Dialog::kSizeIds[digital_list::kUnit]));
        EXPECT_EQ("33", GetText(dialog, Dialog::kWidthIds[digital_list::kName]));
        const std::vector<std::string> aligned { "右詰", "中央", "左詰", "中央", "中央" };
        for (int f = 0; f < digital_list::kFieldCount; ++f)
            EXPECT_EQ(aligned[f], GetText(dialog, Dialog::kAlignIds[f])) << "a code other than 0 and 2 is centred";
        EXPECT_TRUE(dialog.IsDlgButtonChecked(Dialog::kDisplayIds[digital_list::kTag]));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(Dialog::kDisplayIds[digital_list::kNumber]));

        EXPECT_FALSE(Visible(dialog, IDC_DIGITAL_LIST_DIGITS));
        EXPECT_FALSE(Visible(dialog, IDC_DIGITAL_LIST_DIGITS_LABEL));
        SetCheck(dialog, IDC_DIGITAL_LIST_EXPONENT, true);
        EXPECT_TRUE(Visible(dialog, IDC_DIGITAL_LIST_DIGITS));
        EXPECT_TRUE(Visible(dialog, IDC_DIGITAL_LIST_DIGITS_LABEL));

        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_DIGITAL_LIST_SORT));
        EXPECT_FALSE(Enabled(dialog, IDC_DIGITAL_LIST_ASCENDING));
        EXPECT_FALSE(Enabled(dialog, IDC_DIGITAL_LIST_DESCENDING));
        SetCheck(dialog, IDC_DIGITAL_LIST_SORT, true);
        EXPECT_TRUE(Enabled(dialog, IDC_DIGITAL_LIST_ASCENDING));
        EXPECT_TRUE(Enabled(dialog, IDC_DIGITAL_LIST_DESCENDING));
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(DigitalListDialog, TheSortFlagTicksSortingAndChoosesTheDirection)
{
    const struct {
        int stored;
        bool sorted;
        int direction;
        int saved;
    } cases[] = { { 0, false, IDC_DIGITAL_LIST_ASCENDING, 0 }, { 1, true, IDC_DIGITAL_LIST_ASCENDING, 1 },
        { 2, true, IDC_DIGITAL_LIST_DESCENDING, 2 }, { 5, true, IDC_DIGITAL_LIST_DESCENDING, 2 } };
    for (const auto& c : cases) {
        list.SortFlag = c.stored;
        ASSERT_EQ(IDOK, Run([&](Dialog& dialog) {
            EXPECT_EQ(c.sorted, dialog.IsDlgButtonChecked(IDC_DIGITAL_LIST_SORT) != 0) << c.stored;
            EXPECT_TRUE(dialog.IsDlgButtonChecked(c.direction)) << c.stored;
            EXPECT_EQ(c.sorted, Enabled(dialog, c.direction)) << c.stored;
            Click(dialog, IDOK);
        }));
        EXPECT_EQ(c.saved, list.SortFlag) << c.stored;
    }
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        Click(dialog, IDC_DIGITAL_LIST_ASCENDING);
        SetCheck(dialog, IDC_DIGITAL_LIST_SORT, false);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, list.SortFlag) << "not sorted, whatever the direction";
}

TEST_F(DigitalListDialog, AddingAndRemovingKeepsEachChannelOnceAndTheCountInStep)
{
    list.SelectChannel = { 2 };
    list.UnderLine = { 0 };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        Select(dialog, IDC_DIGITAL_LIST_CHANNELS, { 0, 1, 4 });
        Click(dialog, IDC_DIGITAL_LIST_ADD);
        EXPECT_EQ((std::vector<std::pair<int, int>> { { 2, 0 }, { 1, 1 }, { 5, 1 } }), EntriesOf(dialog))
            << "the listed channel is not added again; new rows are underlined";
        EXPECT_TRUE(Selected(dialog, IDC_DIGITAL_LIST_CHANNELS).empty());
        EXPECT_EQ("3", GetText(dialog, IDC_DIGITAL_LIST_COUNT));

        Select(dialog, IDC_DIGITAL_LIST_CHANNELS, { 6 });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIGITAL_LIST_CHANNELS, LBN_DBLCLK),
            reinterpret_cast<LPARAM>(ListBox(dialog, IDC_DIGITAL_LIST_CHANNELS).GetSafeHwnd()));
        EXPECT_EQ(4u, dialog.Entries().size()) << "a double click adds too";
        EXPECT_EQ("4", GetText(dialog, IDC_DIGITAL_LIST_COUNT));
        Select(dialog, IDC_DIGITAL_LIST_CHANNELS, { 6, 1 });
        Click(dialog, IDC_DIGITAL_LIST_ADD);
        EXPECT_EQ(4u, dialog.Entries().size());

        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 0, 2 });
        Click(dialog, IDC_DIGITAL_LIST_REMOVE);
        EXPECT_EQ((std::vector<std::pair<int, int>> { { 1, 1 }, { 7, 1 } }), EntriesOf(dialog));
        EXPECT_EQ("2", GetText(dialog, IDC_DIGITAL_LIST_COUNT));
        EXPECT_EQ(2, ListBox(dialog, IDC_DIGITAL_LIST_SHOWN).GetCount());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { 1, 7 }), list.SelectChannel);
    EXPECT_EQ((std::vector<int> { 1, 1 }), list.UnderLine);
}

TEST_F(DigitalListDialog, MovedBlocksStopAtTheEndsAndTakeTheirUnderlinesAndSelection)
{
    list.SelectChannel = { 1, 2, 3, 4, 5 };
    list.UnderLine = { 1, 0, 1, 0, 1 };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        using Entries = std::vector<std::pair<int, int>>;
        const Entries start { { 1, 1 }, { 2, 0 }, { 3, 1 }, { 4, 0 }, { 5, 1 } };
        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 0, 2 });
        Click(dialog, IDC_DIGITAL_LIST_UP);
        EXPECT_EQ(start, EntriesOf(dialog)) << "the block's first entry is at the top";
        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 2, 4 });
        Click(dialog, IDC_DIGITAL_LIST_DOWN);
        EXPECT_EQ(start, EntriesOf(dialog)) << "the block's last entry is at the bottom";

        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 1, 3 });
        Click(dialog, IDC_DIGITAL_LIST_UP);
        EXPECT_EQ((Entries { { 2, 0 }, { 1, 1 }, { 4, 0 }, { 3, 1 }, { 5, 1 } }), EntriesOf(dialog));
        EXPECT_EQ((std::vector<int> { 0, 2 }), Selected(dialog, IDC_DIGITAL_LIST_SHOWN));
        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 2, 3 });
        Click(dialog, IDC_DIGITAL_LIST_DOWN);
        EXPECT_EQ((Entries { { 2, 0 }, { 1, 1 }, { 5, 1 }, { 4, 0 }, { 3, 1 } }), EntriesOf(dialog));
        EXPECT_EQ((std::vector<int> { 3, 4 }), Selected(dialog, IDC_DIGITAL_LIST_SHOWN));
        const std::vector<std::string> channels = Lines(dialog, IDC_DIGITAL_LIST_CHANNELS);
        EXPECT_EQ(channels[0] + "_", Lines(dialog, IDC_DIGITAL_LIST_SHOWN)[1]);
        EXPECT_EQ(channels[3], Lines(dialog, IDC_DIGITAL_LIST_SHOWN)[3]);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { 2, 1, 5, 4, 3 }), list.SelectChannel);
    EXPECT_EQ((std::vector<int> { 0, 1, 1, 0, 1 }), list.UnderLine);
}

TEST_F(DigitalListDialog, TheUnderlineDialogSetsTheFlagOfTheSelectedEntries)
{
    list.SelectChannel = { 1, 2, 3 };
    list.UnderLine = { 1, 1, 0 };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        const std::vector<std::string> channels = Lines(dialog, IDC_DIGITAL_LIST_CHANNELS);
        Click(dialog, IDC_DIGITAL_LIST_UNDERLINE);
        EXPECT_TRUE(win::testing::Unanswered().empty()) << "nothing selected: no dialog";

        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 0, 1 });
        win::testing::ScriptNextDialog([](win::CDialog& under) {
            EXPECT_EQ(IDD_DIGIT_UNDER_SET, under.GetTemplate().id);
            EXPECT_TRUE(under.IsDlgButtonChecked(IDC_DIGIT_UNDER_LINE)) << "ticked whatever the rows hold";
            SetCheck(under, IDC_DIGIT_UNDER_LINE, false);
            Click(under, IDOK);
        });
        Click(dialog, IDC_DIGITAL_LIST_UNDERLINE);
        EXPECT_EQ((std::vector<std::string> { channels[0], channels[1], channels[2] }),
            Lines(dialog, IDC_DIGITAL_LIST_SHOWN));

        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 1, 2 });
        win::testing::ScriptNextDialog([](win::CDialog& under) { Click(under, IDOK); });
        Click(dialog, IDC_DIGITAL_LIST_UNDERLINE);
        EXPECT_EQ((std::vector<std::string> { channels[0], channels[1] + "_", channels[2] + "_" }),
            Lines(dialog, IDC_DIGITAL_LIST_SHOWN));

        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 0, 1, 2 });
        win::testing::ScriptNextDialog([](win::CDialog& under) {
            SetCheck(under, IDC_DIGIT_UNDER_LINE, false);
            Click(under, IDCANCEL);
        });
        Click(dialog, IDC_DIGITAL_LIST_UNDERLINE);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((std::vector<int> { 0, 1, 1 }), list.UnderLine) << "the cancelled dialog changed nothing";
}

TEST_F(DigitalListDialog, SearchingTheChannelsForwardAndBackAndTheEntries)
{
    list.SelectChannel = { 5, 12, 3 };
    Run([](Dialog& dialog) {
        win::CWnd& search = *dialog.GetDlgItem(IDC_DIGITAL_LIST_CHANNEL_SEARCH);
        search.SetFocus();
        SetText(dialog, IDC_DIGITAL_LIST_CHANNEL_SEARCH, "t1");
        EXPECT_EQ(std::vector<int> { 0 }, Selected(dialog, IDC_DIGITAL_LIST_CHANNELS)) << "the whole tag first";
        EXPECT_EQ(0, ListBox(dialog, IDC_DIGITAL_LIST_CHANNELS).GetTopIndex());
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(std::vector<int> { 9 }, Selected(dialog, IDC_DIGITAL_LIST_CHANNELS)) << "T10 begins with it";
        SetText(dialog, IDC_DIGITAL_LIST_CHANNEL_SEARCH, "name7");
        EXPECT_EQ(std::vector<int> { 6 }, Selected(dialog, IDC_DIGITAL_LIST_CHANNELS)) << "else the title";

        const auto backFrom = [&](int item, const char* text) {
            SetText(dialog, IDC_DIGITAL_LIST_CHANNEL_SEARCH, text);
            Select(dialog, IDC_DIGITAL_LIST_CHANNELS, { item });
            win::testing::HeldKeys shift({ VK_SHIFT });
            win::testing::PressKey(search, VK_F3);
            return Selected(dialog, IDC_DIGITAL_LIST_CHANNELS);
        };
        EXPECT_EQ(std::vector<int> { 10 }, backFrom(11, "t1"));
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(1, "t1")) << "backwards from the second line too";
        EXPECT_EQ(std::vector<int> { 1 }, backFrom(1, "t12")) << "nothing above it, and no forward search";
        EXPECT_EQ(std::vector<int> { 0 }, backFrom(0, "t1")) << "nothing above the first line";

        SetText(dialog, IDC_DIGITAL_LIST_SHOWN_SEARCH, "name1");
        EXPECT_EQ(std::vector<int> { 1 }, Selected(dialog, IDC_DIGITAL_LIST_SHOWN)) << "Name12 is the second entry";
        SetText(dialog, IDC_DIGITAL_LIST_SHOWN_SEARCH, "t3");
        EXPECT_EQ(std::vector<int> { 2 }, Selected(dialog, IDC_DIGITAL_LIST_SHOWN));
        SetText(dialog, IDC_DIGITAL_LIST_SHOWN_SEARCH, "xyz");
        EXPECT_EQ(std::vector<int> { 2 }, Selected(dialog, IDC_DIGITAL_LIST_SHOWN)) << "no hit changes nothing";
        Click(dialog, IDCANCEL);
    });
}

TEST_F(DigitalListDialog, OkRemembersEveryEntryByTagOrNameSoTheListFollowsAReorderedTable)
{
    app.condition.GetChannel(2)->TagNo.clear();
    app.condition.RebuildNameMap();
    list.SelectChannel = { 3, 1, 40 };
    list.UnderLine = { 1, 0, 1 };
    list.SelectTag = { "old", "old", "GONE" };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) { Click(dialog, IDOK); }));
    EXPECT_EQ((std::vector<std::string> { "CH3", "T1", "GONE" }), list.SelectTag)
        << "an entry whose channel is gone keeps its tag";
    EXPECT_EQ((std::vector<int> { 3, 1, 40 }), list.SelectChannel);

    CDispChannelInfo first;
    CDispChannelInfo third;
    app.condition.CopyChannelTo(0, first);
    app.condition.CopyChannelTo(2, third);
    app.condition.SetChannel(0, third);
    app.condition.SetChannel(2, first);
    app.condition.RebuildNameMap();
    list.Prepare();
    EXPECT_EQ((std::vector<int> { 1, 3, 0 }), list.SelectChannel) << "CH3 now stands first and T1 third";

    app.condition.GetChannel(5)->TagNo = "GONE";
    app.condition.RebuildNameMap();
    list.Prepare();
    EXPECT_EQ((std::vector<int> { 1, 3, 6 }), list.SelectChannel) << "the kept tag finds its channel again";
}

TEST_F(DigitalListDialog, AnEntryWithoutItsChannelIsListedAndCanBeRemoved)
{
    list.SelectChannel = { 0, 2 };
    list.SelectTag = { "GONE", "T2" };
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        EXPECT_EQ("000:" + std::string(kMissing), Lines(dialog, IDC_DIGITAL_LIST_SHOWN)[0]);
        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 0 });
        Click(dialog, IDC_DIGITAL_LIST_REMOVE);
        EXPECT_EQ(1, ListBox(dialog, IDC_DIGITAL_LIST_SHOWN).GetCount());
        EXPECT_EQ("1", GetText(dialog, IDC_DIGITAL_LIST_COUNT));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(std::vector<int> { 2 }, list.SelectChannel);
    EXPECT_EQ(std::vector<std::string> { "T2" }, list.SelectTag);
}

TEST_F(DigitalListDialog, TheAlarmColourDialogChangesTheBlockOnItsOkOnly)
{
    ASSERT_EQ(IDOK, Run([](Dialog& dialog) {
        win::testing::ScriptNextDialog([](win::CDialog& alarm) {
            EXPECT_EQ(IDD_DIGITAL_LIST_ALARM_SET, alarm.GetTemplate().id);
            EXPECT_TRUE(alarm.IsDlgButtonChecked(IDC_ALARM_SET_DATA));
            SetCheck(alarm, IDC_ALARM_SET_UNIT, true);
            Click(alarm, IDCANCEL);
        });
        Click(dialog, IDC_DIGITAL_LIST_ALARM_COLORS);
        EXPECT_EQ(0, dialog.AlarmColors().UnitEnable);

        win::testing::ScriptNextDialog([](win::CDialog& alarm) {
            SetCheck(alarm, IDC_ALARM_SET_UNIT, true);
            SetCheck(alarm, IDC_ALARM_SET_DATA, false);
            SetCheck(alarm, IDC_ALARM_SET_NOW_DEFAULT, false);
            SetCheck(alarm, IDC_ALARM_SET_BEFORE_DEFAULT, false);
            SetCheck(alarm, IDC_ALARM_SET_BEFORE_BACK_ENABLE, true);
            win::testing::AnswerNextColorDialog(true, RGB(1, 2, 3));
            Click(alarm, IDC_ALARM_SET_NOW_STR_COLOR);
            Click(alarm, IDOK);
        });
        Click(dialog, IDC_DIGITAL_LIST_ALARM_COLORS);
        EXPECT_EQ(1, dialog.AlarmColors().UnitEnable);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ((CDigitalListObject::PerField<int> { 0, 0, 0, 0, 1 }), list.AlarmApply);
    EXPECT_EQ(0, list.ColorNormal_1);
    EXPECT_EQ(0, list.ColorNormal_2);
    EXPECT_EQ(1, list.BeforAlmBackColorEnable);
    EXPECT_EQ(RGB(1, 2, 3), list.NowAlmStrColor);
    EXPECT_EQ(RGB(0, 0, 255), list.BeforAlmStrColor);
}

TEST_F(DigitalListDialog, OkTakesEverySetting)
{
    LOGFONT chosen = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDOK, Run([&](Dialog& dialog) {
        SetText(dialog, IDC_DIGITAL_LIST_LINES, "8");
        SetText(dialog, IDC_DIGITAL_LIST_COLUMNS, "2");
        win::testing::ChooseComboItem(dialog, IDC_DIGITAL_LIST_LINE_TYPE, 3);
        SetCheck(dialog, IDC_DIGITAL_LIST_3D, true);
        SetCheck(dialog, Dialog::kDisplayIds[digital_list::kNumber], false);
        SetCheck(dialog, Dialog::kDisplayIds[digital_list::kTag], true);
        SetCheck(dialog, IDC_DIGITAL_LIST_EXPONENT, true);
        SetText(dialog, IDC_DIGITAL_LIST_DIGITS, "3");
        SetCheck(dialog, IDC_DIGITAL_LIST_SORT, true);
        Click(dialog, IDC_DIGITAL_LIST_DESCENDING);
        SetText(dialog, Dialog::kWidthIds[digital_list::kValue], "11");
        SetText(dialog, Dialog::kWidthIds[digital_list::kUnit], "2");
        win::testing::ChooseComboItem(dialog, Dialog::kAlignIds[digital_list::kValue], 0);
        win::testing::ChooseComboItem(dialog, Dialog::kAlignIds[digital_list::kName], 2);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_DIGITAL_LIST_FRAME_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, Dialog::kBackColorIds[digital_list::kName]);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, Dialog::kFontIds[digital_list::kTag]);
        EXPECT_EQ("15", GetText(dialog, Dialog::kSizeIds[digital_list::kTag]));
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, Dialog::kFontIds[digital_list::kValue]);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(8, list.LineCount);
    EXPECT_EQ(2, list.ColumnCount);
    EXPECT_EQ(3, list.WakuLineType);
    EXPECT_EQ(1, list.Frame3D);
    EXPECT_EQ((CDigitalListObject::PerField<int> { 1, 0, 1, 1, 1 }), list.Disp);
    EXPECT_EQ(1, list.IndexDisp);
    EXPECT_EQ(3, list.IndexDispFlp);
    EXPECT_EQ(2, list.SortFlag);
    EXPECT_EQ((CDigitalListObject::PerField<int> { 11, 4, 40, 10, 2 }), list.DataDispWidth);
    EXPECT_EQ((CDigitalListObject::PerField<int> { 0, 1, 2, 1, 0 }), list.CenterDisp);
    EXPECT_EQ(RGB(9, 9, 9), list.WakuColor);
    EXPECT_EQ(RGB(8, 8, 8), list.BackColor[digital_list::kName]);
    EXPECT_EQ(RGB(255, 255, 255), list.BackColor[digital_list::kValue]);
    EXPECT_EQ(-20, list.Font[digital_list::kTag].lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), list.StrColor[digital_list::kTag]);
    EXPECT_EQ(-16, list.Font[digital_list::kValue].lfHeight);
    EXPECT_EQ(RGB(0, 0, 0), list.StrColor[digital_list::kValue]);
}

TEST_F(DigitalListDialog, CancelOrARefusedNumberLeavesTheListUntouched)
{
    list.SelectChannel = { 1, 2 };
    list.UnderLine = { 1, 0 };
    list.SelectTag = { "T1", "T2" };
    const std::string before = zmotest::SavedText(list);
    ASSERT_EQ(IDCANCEL, Run([](Dialog& dialog) {
        Select(dialog, IDC_DIGITAL_LIST_CHANNELS, { 4 });
        Click(dialog, IDC_DIGITAL_LIST_ADD);
        Select(dialog, IDC_DIGITAL_LIST_SHOWN, { 1 });
        Click(dialog, IDC_DIGITAL_LIST_UP);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_DIGITAL_LIST_FRAME_COLOR);
        win::testing::ScriptNextDialog([](win::CDialog& alarm) {
            SetCheck(alarm, IDC_ALARM_SET_UNIT, true);
            Click(alarm, IDOK);
        });
        Click(dialog, IDC_DIGITAL_LIST_ALARM_COLORS);
        SetText(dialog, IDC_DIGITAL_LIST_LINES, "4x");
        Click(dialog, IDOK);
        ASSERT_EQ(1u, win::testing::MessageBoxes().size()) << "the refusal of the number";
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(list));
}

TEST_F(DigitalListDialog, TheFactorysListOpensTheDialogAndIsLaidOutAfterOkOnly)
{
    std::unique_ptr<CDisplayObjectInfo> made(CreateDisplayObject("瞬時値一覧"));
    auto& placed = dynamic_cast<CDigitalListObject&>(*made);
    placed.DrawRect = RECT { 0, 0, 300, 200 };
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_DIGITAL_LIST_SET, shown.GetTemplate().id);
        SetText(shown, IDC_DIGITAL_LIST_LINES, "5");
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(placed.EditSettings(0));
    EXPECT_EQ(30, placed.LineCount);
    EXPECT_TRUE(placed.GetTableLayout().cells[digital_list::kValue].empty()) << "never laid out";

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        SetText(shown, IDC_DIGITAL_LIST_LINES, "5");
        Click(shown, IDOK);
    });
    EXPECT_TRUE(placed.EditSettings(0));
    EXPECT_EQ(5u, placed.GetTableLayout().cells[digital_list::kValue].size());
}

} // namespace
