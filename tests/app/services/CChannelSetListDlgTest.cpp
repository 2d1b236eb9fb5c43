#include "app/services/CChannelSetListDlg.h"

#include "app/CRegistryProfile.h"
#include "app/services/CChannelListPastTypeSelDlg.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CChannelTitleListDlg.h"
#include "app/services/CVexa95App.h"
#include "app/services/ChannelDriverFixture.h"
#include "core/PathUtility.h"
#include "drivers/wt/CWtSeries.h"
#include "support/ClipboardText.h"
#include "support/OutputDialogs.h"
#include "support/TestFiles.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using channel_fixture::ChannelCondition;
using Calls = std::vector<std::string>;

class ChannelListDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        for (int i = 0; i < condition.set.GetChannelCount(0); ++i)
            condition.Channel(i).Title = "ch" + std::to_string(i + 1);
    }

    // The script's dialog is cancelled after it unless the script closes it.
    INT_PTR Run(const std::function<void(CChannelSetListDlg&, CListCtrlEx&)>& script, bool cancel = true)
    {
        CChannelSetListDlg dialog(&condition.set, &condition.loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CChannelSetListDlg&>(shown);
            script(list, dynamic_cast<CListCtrlEx&>(*list.GetDlgItem(IDC_CHANNEL_LIST_GRID)));
            if (cancel)
                win::testing::Click(list, IDCANCEL);
        });
        return dialog.DoModal();
    }

    static void Select(CListCtrlEx& grid, std::initializer_list<int> rows)
    {
        grid.SetItemSelected(-1, FALSE);
        for (int row : rows)
            grid.SetItemSelected(row, TRUE);
    }

    Calls& CallsOf(int driver) { return condition.drivers[static_cast<std::size_t>(driver)]->calls; }

    CVexa95App app;
    // Two instruments of three channels, two calculation channels.
    ChannelCondition condition { { 3, 3 }, 2 };
};

TEST_F(ChannelListDialog, DuplicateTagsBlockClosingAndNameBothChannels)
{
    condition.Channel(0).TagNo = "TC1";
    condition.Channel(2).TagNo = "TC1";
    const INT_PTR result = Run([](CChannelSetListDlg& shown, CListCtrlEx&) {
        win::testing::Click(shown, IDOK);
        EXPECT_NE(shown.GetSafeHwnd(), nullptr);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialogtest::BoxTexts(),
        std::vector<std::string> { "同名の TagNo が存在します。\n\nChNo.1[TC1] ChNo.3[TC1]\n" });
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
}

TEST_F(ChannelListDialog, ClosingStoresTheExpressionsAndTheMeasuredDataTypes)
{
    condition.set.AddFormula("CH1=@1");
    condition.drivers[1]->SetChannelKind(2, 5);
    const INT_PTR result = Run(
        [](CChannelSetListDlg& shown, CListCtrlEx&) {
            EXPECT_EQ(shown.GetExpressionText(), "CH1=@1\r\n");
            win::testing::ScriptNextDialog([](win::CDialog& editor) {
                win::testing::SetText(editor, 2111, "CH1=@1*2\r\nCH2=@2  \r\n");
                win::testing::Click(editor, IDOK);
            });
            win::testing::Click(shown, IDC_CHANNEL_LIST_EXPRESSIONS);
            win::testing::Click(shown, IDOK);
        },
        false);
    EXPECT_EQ(result, IDOK) << "empty tags are never duplicates";
    EXPECT_EQ(condition.set.GetFormulas(), (std::vector<std::string> { "CH1=@1*2", "CH2=@2" }));
    EXPECT_EQ(condition.Channel(5).DataType, 5);
}

TEST_F(ChannelListDialog, WhileTheConditionIsInUseTheInstrumentCommandsHideAndCloseEndsAtOnce)
{
    condition.Channel(0).TagNo = "TC1";
    condition.Channel(1).TagNo = "TC1";
    app.SetConditionInUse(TRUE);
    bool receiveShown = true;
    EXPECT_EQ(Run(
                  [&](CChannelSetListDlg& shown, CListCtrlEx&) {
                      receiveShown = shown.GetDlgItem(IDC_CHANNEL_LIST_RECEIVE)->IsWindowVisible() != FALSE;
                      EXPECT_FALSE(shown.GetDlgItem(IDC_CHANNEL_LIST_SEND)->IsWindowVisible());
                      EXPECT_FALSE(shown.GetDlgItem(IDCANCEL)->IsWindowVisible());
                      EXPECT_FALSE(shown.GetDlgItem(IDC_CHANNEL_LIST_BALANCE)->IsWindowVisible())
                          << "no strain modules";
                      win::testing::Click(shown, IDOK);
                  },
                  false),
        IDOK);
    EXPECT_FALSE(receiveShown);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

TEST_F(ChannelListDialog, EscapeCancelsWithoutStoringTheExpressions)
{
    condition.set.AddFormula("CH1=1");
    const INT_PTR result = Run(
        [](CChannelSetListDlg& shown, CListCtrlEx& grid) {
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            grid.SetFocus();
            win::testing::ScriptNextDialog([](win::CDialog& editor) {
                win::testing::SetText(editor, 2111, "CH1=2");
                win::testing::Click(editor, IDOK);
            });
            win::testing::Click(shown, IDC_CHANNEL_LIST_EXPRESSIONS);
            win::testing::PressKey(grid, VK_ESCAPE);
        },
        false);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(condition.set.GetFormulas(), std::vector<std::string> { "CH1=1" });
}

TEST_F(ChannelListDialog, ReceivingReadsEveryInstrumentUnlessSeveralRowsAreSelected)
{
    struct Case {
        std::vector<int> rows;
        Calls first;
        Calls second;
    };
    const Case cases[] = {
        { {}, { "open", "receive -1", "close" }, { "open", "receive -1", "close" } },
        { { 4 }, { "open", "receive -1", "close" }, { "open", "receive -1", "close" } },
        { { 1, 4 }, { "open", "receive 1", "close" }, { "open", "receive 1", "close" } },
        { { 0, 2 }, { "open", "receive 0", "receive 2", "close" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        CallsOf(0).clear();
        CallsOf(1).clear();
        condition.drivers[0]->instrument[2].unit = "mV";
        condition.drivers[0]->instrument[2].rangeMax = 50;
        Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
            grid.SetItemSelected(-1, FALSE);
            for (int row : c.rows)
                grid.SetItemSelected(row, TRUE);
            win::testing::Click(shown, IDC_CHANNEL_LIST_RECEIVE);
        });
        EXPECT_EQ(CallsOf(0), c.first);
        EXPECT_EQ(CallsOf(1), c.second);
        EXPECT_TRUE(win::testing::MessageBoxes().empty());
        EXPECT_EQ(condition.Channel(2).DispUnit, "mV");
        EXPECT_EQ(condition.Channel(2).Max, 50);
    }
}

TEST_F(ChannelListDialog, InstrumentFailuresAreReportedOnceAndEndTheCommand)
{
    struct Case {
        const char* name;
        std::function<void(channel_fixture::ScriptedDriver&)> fail;
        std::string text;
        const char* caption;
        Calls calls;
    };
    const Case cases[] = {
        { "open", [](auto& d) { d.openFails = true; }, "0:GM10 測定器と接続できません。\n", "エラー", { "open" } },
        { "configuration", [](auto& d) { d.configuration = -2; },
            "0:GM10 設定と実際の構成が違います。再構築して下さい。\n", "警告", { "open", "close" } },
        { "receive",
            [](auto& d) {
                d.receiveFails = true;
                d.configuration = -1;
                d.errorText = "応答がありません";
            },
            "0:GM10 測定器のチャネル設定受信に失敗しました。Error(-1)\n\n応答がありません\n", "エラー",
            { "open", "receive -1", "close" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::testing::Reset();
        ChannelCondition failing({ 3, 3 }, 0);
        c.fail(*failing.drivers[0]);
        CChannelSetListDlg dialog(&failing.set, &failing.loggers);
        win::testing::ScriptNextDialog([](win::CDialog& shown) {
            win::testing::Click(shown, IDC_CHANNEL_LIST_RECEIVE);
            win::testing::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { c.text });
        EXPECT_EQ(win::testing::MessageBoxes()[0].caption, c.caption);
        EXPECT_EQ(failing.drivers[0]->calls, c.calls);
        EXPECT_TRUE(failing.drivers[1]->calls.empty()) << "the command ended";
    }
}

TEST_F(ChannelListDialog, SendingNeedsASelectionAndSendsEveryInstrumentForOneRow)
{
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        grid.SetItemSelected(-1, FALSE);
        EXPECT_FALSE(shown.SendToInstruments());
        EXPECT_TRUE(CallsOf(0).empty());
        condition.Channel(4).Title = "Sent";
        Select(grid, { 4 });
        EXPECT_TRUE(shown.SendToInstruments());
        EXPECT_EQ(CallsOf(0), (Calls { "open", "send -1", "settings", "close" }));
        EXPECT_EQ(CallsOf(1), (Calls { "open", "send -1", "settings", "close" }));
        EXPECT_EQ(condition.drivers[1]->GetChannelTitle(1), "Sent") << "titles go to the drivers first";
        CallsOf(0).clear();
        CallsOf(1).clear();
        Select(grid, { 0, 2, 3 });
        EXPECT_TRUE(shown.SendToInstruments());
        EXPECT_EQ(CallsOf(0), (Calls { "open", "send 0", "send 2", "settings", "close" }));
        EXPECT_EQ(CallsOf(1), (Calls { "open", "send 0", "settings", "close" }));
    });
}

TEST_F(ChannelListDialog, SendingFailuresNameTheStepAndTheChannelCount)
{
    struct Case {
        const char* name;
        std::function<void(channel_fixture::ScriptedDriver&)> fail;
        std::string text;
    };
    const Case cases[] = {
        { "count", [](auto& d) { d.channelsAddedOnOpen = 1; },
            "1:GM10 設定されているチャネル数と実際のチャネル数が違います。\n" },
        { "channels", [](auto& d) { d.sendFails = true; },
            "1:GM10 測定器のチャネル設定送信に失敗しました。Error(0)\n" },
        { "settings",
            [](auto& d) {
                d.settingsFail = true;
                d.errorText = "書込み禁止";
            },
            "1:GM10 測定器の構成送信に失敗しました。Error(0)\n\n書込み禁止\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win::testing::Reset();
        ChannelCondition failing({ 3, 3 }, 0);
        c.fail(*failing.drivers[1]);
        CChannelSetListDlg dialog(&failing.set, &failing.loggers);
        BOOL sent = TRUE;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CChannelSetListDlg&>(shown);
            sent = list.SendToInstruments();
            win::testing::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_FALSE(sent);
        EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { c.text });
        EXPECT_FALSE(failing.drivers[1]->IsConnected()) << "closed before the message";
    }
}

TEST_F(ChannelListDialog, EditingSeveralChannelsCopiesTheEditedOnesSettingsButNotTheirNames)
{
    channel_fixture::ScriptedDriver& driver = *condition.drivers[0];
    driver.instrument = driver.channels;
    driver.At(0) = { 4, false, -10, 10, 1, 0, 0, 0, "kPa", {} };
    driver.At(0).alarms[0] = { 1, 8, 0.5, "R1", RGB(1, 2, 3) };
    driver.records[0].Unit = "kPa";
    // The edited channel's display span as its range gave it; the dialog changes no range and keeps it.
    condition.Channel(0).Min = -10;
    condition.Channel(0).Max = 10;
    condition.Channel(1).TagNo = "B";
    condition.Channel(2).TagNo = "C";
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 0, 1, 2 });
        win::testing::ScriptNextDialog([](win::CDialog& channel) { win::testing::Click(channel, IDOK); });
        win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
    });
    ASSERT_TRUE(win::testing::MessageBoxes().empty());
    for (int row : { 0, 1, 2 }) {
        SCOPED_TRACE(row);
        const CDispChannelInfo& record = condition.Channel(row);
        EXPECT_EQ(record.DispUnit, "kPa");
        EXPECT_EQ(record.Min, -10);
        EXPECT_EQ(record.Max, 10);
        EXPECT_EQ(record.GetFloatingPoint(), 1);
        EXPECT_EQ(record.AlarmKind[0], 1);
        EXPECT_EQ(record.AlarmValue[0], 8);
        EXPECT_EQ(record.Title, "ch" + std::to_string(row + 1));
        EXPECT_EQ(record.LoggerChannelNo, row);
        EXPECT_EQ(driver.records[static_cast<std::size_t>(row)].Unit, "kPa") << "the driver got the range";
    }
    EXPECT_EQ(condition.Channel(1).TagNo, "B");
    EXPECT_EQ(condition.Channel(2).TagNo, "C");
}

TEST_F(ChannelListDialog, ADoubleClickEditsTheSelectedChannel)
{
    std::string caption;
    Run([&](CChannelSetListDlg&, CListCtrlEx& grid) {
        Select(grid, { 6 });
        win::testing::ScriptNextDialog([&](win::CDialog& channel) {
            caption = channel.GetWindowText();
            win::testing::Click(channel, IDCANCEL);
        });
        grid.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
        win::testing::PumpMessages(20);
    });
    EXPECT_EQ(caption, "チャネル設定 ChNo.7 [CH1]");
}

TEST_F(ChannelListDialog, EditingRefusesMixedKindsAndModuleTypes)
{
    condition.drivers[1]->records[0].ModuleType = 7;
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 2, 6 });
        win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
        Select(grid, { 1, 3 });
        win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
    });
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> { "計測チャネルと演算チャネルは、同時に設定できません。",
            "モジュールタイプの異なるチャネルは、同時に設定できません。\nCHNo.2, CHNo.4" }));
}

TEST_F(ChannelListDialog, CalculationChannelsTakeTheEditedChannelsType)
{
    struct Case {
        int edited;
        int copied;
    };
    // The calculation page writes the edited channel's type in its stored form.
    for (const Case& c : { Case { 36, 4 }, Case { 5, 5 }, Case { 6, 6 } }) {
        SCOPED_TRACE(c.edited);
        Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
            condition.Channel(6).DataType = c.edited;
            Select(grid, { 6, 7 });
            win::testing::ScriptNextDialog([](win::CDialog& channel) { win::testing::Click(channel, IDOK); });
            win::testing::Click(shown, IDC_CHANNEL_LIST_EDIT);
        });
        EXPECT_EQ(condition.Channel(7).DataType, c.copied);
        EXPECT_EQ(condition.Channel(7).Title, "ch8");
    }
}

TEST_F(ChannelListDialog, RefillGivesCalculationChannelsAStoredType)
{
    condition.Channel(6).DataType = 1;
    condition.Channel(7).DataType = 6;
    Run([](CChannelSetListDlg&, CListCtrlEx&) {});
    EXPECT_EQ(condition.Channel(6).DataType, 4);
    EXPECT_EQ(condition.Channel(7).DataType, 6);
}

TEST_F(ChannelListDialog, SearchingSelectsTheHitAndF3MakesItTheTopRow)
{
    ChannelCondition large({ 40 }, 0);
    for (int i = 0; i < 40; ++i)
        large.Channel(i).Title = i % 5 == 0 ? "Flow" + std::to_string(i) : "Temp" + std::to_string(i);
    CChannelSetListDlg dialog(&large.set, &large.loggers);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        auto& grid = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_CHANNEL_LIST_GRID));
        win::CWnd& search = *shown.GetDlgItem(IDC_CHANNEL_LIST_SEARCH);
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        search.SetFocus();
        win::testing::SetText(shown, IDC_CHANNEL_LIST_SEARCH, "flow2");
        EXPECT_EQ(grid.GetFirstSelectedItem(), 20);
        EXPECT_EQ(grid.GetTopIndex(), 10) << "ten rows above the hit";
        win::testing::SetText(shown, IDC_CHANNEL_LIST_SEARCH, "flow");
        EXPECT_EQ(grid.GetFirstSelectedItem(), 0);
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(grid.GetFirstSelectedItem(), 5);
        EXPECT_EQ(grid.GetTopIndex(), 5);
        Select(grid, { 4 });
        {
            win::testing::HeldKeys shift({ VK_SHIFT });
            win::testing::PressKey(search, VK_F3);
        }
        EXPECT_EQ(grid.GetFirstSelectedItem(), 0) << "backwards from the fourth row";
        const auto searchBackFrom = [&](int row) {
            Select(grid, { row });
            win::testing::HeldKeys shift({ VK_SHIFT });
            win::testing::PressKey(search, VK_F3);
            return grid.GetFirstSelectedItem();
        };
        win::testing::SetText(shown, IDC_CHANNEL_LIST_SEARCH, "temp");
        EXPECT_EQ(searchBackFrom(4), 3) << "the fifth row selected: backwards from the fourth";
        win::testing::SetText(shown, IDC_CHANNEL_LIST_SEARCH, "temp3");
        // Rows 0 and 1 search backwards too and find nothing above them; a forward search would reach row 3.
        EXPECT_EQ(searchBackFrom(1), 1);
        EXPECT_EQ(searchBackFrom(0), 0);
        EXPECT_EQ(searchBackFrom(12), 3);
        win::testing::SetText(shown, IDC_CHANNEL_LIST_SEARCH, "none");
        EXPECT_EQ(grid.GetFirstSelectedItem(), 3) << "no hit changes nothing";
        win::testing::Click(shown, IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(ChannelListDialog, CtrlInsertAndCtrlDeleteKeepTheChannelCounts)
{
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 1 });
        win::testing::HeldKeys control({ VK_CONTROL });
        grid.SendMessage(WM_KEYDOWN, VK_INSERT, 0);
        EXPECT_EQ(condition.Channel(1).Title, "");
        EXPECT_EQ(condition.Channel(2).Title, "ch2");
        EXPECT_EQ(grid.GetItemText(2, 1), "ch2");
        grid.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(condition.Channel(1).Title, "ch2");
        shown.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(condition.Channel(1).Title, "ch3");
    });
    EXPECT_EQ(condition.set.GetChannelCount(CConditionInfoAll::kMeasuredChannels), 6);
    EXPECT_EQ(condition.set.GetChannelCount(CConditionInfoAll::kCalculationChannels), 2);
}

TEST_F(ChannelListDialog, TheContextMenuOffersPasteOnlyWithTextAndTheTitleListWithItsFile)
{
    zmotest::PutClipboardText("");
    win::OpenClipboard();
    win::EmptyClipboard();
    win::CloseClipboard();
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 0 });
        shown.ShowContextMenu(10, 10);
        WriteFileBytes(CChannelTitleListDlg::TitleFilePath(), "A\r\n");
        win::testing::AnswerNextPopupMenu(ID_CHANNEL_LIST_COPY);
        grid.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(20, 30));
    });
    const auto& menus = win::testing::PopupMenus();
    ASSERT_EQ(menus.size(), 2u);
    ASSERT_EQ(menus[0].items.size(), 2u);
    EXPECT_EQ(menus[0].items[0].text, "ｺﾋﾟｰ");
    EXPECT_EQ(menus[0].items[1].text, "貼り付け");
    EXPECT_FALSE(menus[0].items[1].enabled);
    ASSERT_EQ(menus[1].items.size(), 3u);
    EXPECT_EQ(menus[1].items[2].id, ID_CHANNEL_LIST_TITLES);
    EXPECT_EQ(menus[1].items[2].text, "名称一覧");
    EXPECT_EQ(menus[1].x, 20);
    EXPECT_EQ(menus[1].y, 30);
    EXPECT_NE(zmotest::ClipboardText().find("ch1"), std::string::npos) << "the chosen copy ran";
}

TEST_F(ChannelListDialog, CopiedRowsCarryFullWidthCommasAndTheirDecimals)
{
    condition.Channel(0).Title = "a,b";
    condition.Channel(0).SetDecimals(-1);
    condition.Channel(6).SetDecimals(3);
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 0, 6 });
        shown.SendMessage(WM_CHAR, 3, 0);
        const std::string text = zmotest::ClipboardText();
        const std::size_t end = text.find("\r\n");
        ASSERT_NE(end, std::string::npos);
        const std::string first = text.substr(0, end);
        EXPECT_EQ(first.substr(0, first.find('\t', first.find('\t') + 1)), grid.GetItemText(0, 0) + "\ta，b");
        EXPECT_EQ(std::count(first.begin(), first.end(), '\t'), 28);
        EXPECT_EQ(first.back(), '0') << "negative decimals copy as 0";
        EXPECT_EQ(text.substr(text.size() - 3), "3\r\n");
        Select(grid, { 3 });
        shown.SendMessage(WM_CHAR, 3, 0);
        EXPECT_EQ(grid.GetFirstSelectedItem(), 4) << "one copied row moves the selection on";
    });
}

TEST_F(ChannelListDialog, PastingOneFieldAsksForTheColumnAndChangesOnlyThat)
{
    condition.Channel(6).DispUnit = "kW";
    zmotest::PutClipboardText("Heat\r\n");
    int offered = -1;
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 6 });
        win::testing::ScriptNextDialog([&](win::CDialog& choice) {
            auto& combo = dynamic_cast<win::CComboBox&>(*choice.GetDlgItem(IDC_CHANNEL_PASTE_COLUMN));
            offered = static_cast<int>(combo.GetItemData(combo.GetCurSel()));
            EXPECT_EQ(combo.GetCount(), 29);
            win::testing::Click(choice, IDOK);
        });
        shown.SendMessage(WM_CHAR, 22, 0);
        EXPECT_EQ(grid.GetItemText(6, 1), "Heat");
        EXPECT_EQ(grid.GetFirstSelectedItem(), 7) << "after one line the selection moves on";
    });
    EXPECT_EQ(offered, 1) << "the remembered column";
    EXPECT_EQ(condition.Channel(6).Title, "Heat");
    EXPECT_EQ(condition.Channel(6).DispUnit, "kW");
    EXPECT_EQ(condition.Channel(7).Title, "ch8");
}

std::string FullRow(const std::vector<std::pair<int, std::string>>& fields)
{
    std::vector<std::string> cells(29);
    for (const auto& [column, text] : fields)
        cells[static_cast<std::size_t>(column)] = text;
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i > 0 ? "\t" : "") + cells[i];
    return line;
}

TEST_F(ChannelListDialog, AWholeRowStartsAtColumnZeroWhateverItsChannelNumber)
{
    zmotest::PutClipboardText(FullRow({ { 0, "99" }, { 1, "Pump" }, { 2, "P1" }, { 6, "0.250" }, { 11, "bar" } }));
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 4 });
        shown.SendMessage(WM_CHAR, 22, 0);
    });
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no column dialog";
    EXPECT_EQ(condition.Channel(4).Title, "Pump");
    EXPECT_EQ(condition.Channel(4).TagNo, "P1");
    EXPECT_EQ(condition.drivers[1]->records[1].Unit, "bar");
    EXPECT_EQ(condition.Channel(3).Title, "ch4");
    EXPECT_EQ(condition.Channel(5).Title, "ch6");
}

TEST_F(ChannelListDialog, PastedLinesStopAtTheLastChannelAndARefusedRowIsReportedOnce)
{
    zmotest::PutClipboardText("A\r\nB\r\nC\r\n");
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 6 });
        win::testing::ScriptNextDialog([](win::CDialog& choice) { win::testing::Click(choice, IDOK); });
        shown.SendMessage(WM_CHAR, 22, 0);
        EXPECT_EQ(grid.GetFirstSelectedItem(), 6);
        zmotest::PutClipboardText("X1\tu1\r\nX2\tBAD\r\nX3\tu3\r\n");
        Select(grid, { 0 });
        win::testing::ScriptNextDialog([](win::CDialog& choice) { win::testing::Click(choice, IDOK); });
        shown.SendMessage(WM_CHAR, 22, 0);
    });
    EXPECT_EQ(condition.Channel(6).Title, "A");
    EXPECT_EQ(condition.Channel(7).Title, "B");
    EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { "2CH : レンジが違います" });
    EXPECT_EQ(condition.Channel(0).Title, "X1");
    EXPECT_EQ(condition.Channel(1).Title, "ch2") << "the refused row is unchanged";
    EXPECT_EQ(condition.Channel(2).Title, "X3");
}

TEST_F(ChannelListDialog, CalculationRowsAreParsedByTheirColumnKeys)
{
    struct Case {
        const char* minimum;
        const char* alarm;
        const char* relay;
        int decimals;
        int kind;
        const char* stored;
    };
    condition.drivers[1]->doChannels = { "DO-1" };
    std::vector<std::string> relays;
    condition.loggers.GetRelayChoices(-1, relays);
    ASSERT_EQ(relays.size(), 1u);
    std::string typed = relays[0];
    std::transform(typed.begin(), typed.end(), typed.begin(), [](char c) { return std::tolower(c); });
    const Case cases[] = { { "0.250", "low", "nothing", 3, 2, "" },
        { ".5", "High", typed.c_str(), 0, 1, typed.c_str() }, { "10", "off", relays[0].c_str(), 0, 0, "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        condition.Channel(6).AlarmRelayNo[0].clear();
        condition.Channel(6).AlarmValue[0] = 0;
        const std::string row = FullRow({ { 1, "Calc" }, { 6, c.minimum }, { 7, "100" }, { 11, "%" }, { 12, c.alarm },
            { 13, "5" }, { 14, "0.5" }, { 15, c.relay } });
        // Without the decimals field, from column 0.
        zmotest::PutClipboardText(row.substr(0, row.rfind('\t')));
        Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
            Select(grid, { 6 });
            win::testing::ScriptNextDialog([](win::CDialog& choice) {
                win::testing::ChooseComboItem(choice, IDC_CHANNEL_PASTE_COLUMN, 0);
                win::testing::Click(choice, IDOK);
            });
            shown.SendMessage(WM_CHAR, 22, 0);
        });
        const CDispChannelInfo& record = condition.Channel(6);
        EXPECT_EQ(record.GetFloatingPoint(), c.decimals);
        EXPECT_EQ(record.Min, std::strtod(c.minimum, nullptr));
        EXPECT_EQ(record.Max, 100);
        EXPECT_EQ(record.DispUnit, "%");
        EXPECT_EQ(record.AlarmKind[0], c.kind);
        EXPECT_EQ(record.AlarmValue[0], c.kind == 0 ? 0 : 5) << "an OFF level reads nothing more";
        EXPECT_EQ(record.AlarmRelayNo[0], c.stored);
    }
}

TEST_F(ChannelListDialog, AnEmptyDecimalsCellKeepsTheDecimalsOfTheCalculationRow)
{
    const std::pair<const char*, int> cases[] = { { "", 3 }, { "1", 1 } };
    for (const auto& [decimals, expected] : cases) {
        SCOPED_TRACE(decimals);
        condition.Channel(6).SetDecimals(5);
        zmotest::PutClipboardText(FullRow({ { 1, "Calc" }, { 6, "0.250" }, { 7, "100" }, { 28, decimals } }));
        Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
            Select(grid, { 6 });
            shown.SendMessage(WM_CHAR, 22, 0);
        });
        EXPECT_EQ(condition.Channel(6).GetFloatingPoint(), expected);
    }
}

TEST_F(ChannelListDialog, PasteWithoutTextOrSelectionIsRefused)
{
    zmotest::PutClipboardText("\r\n");
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 0 });
        shown.SendMessage(WM_CHAR, 22, 0);
        zmotest::PutClipboardText("A");
        grid.SetItemSelected(-1, FALSE);
        shown.SendMessage(WM_CHAR, 22, 0);
    });
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> {
            "クリップボードに貼り付けられるデータが存在しません。", "貼り付け開始チャネルが選択されていません。" }));
}

TEST_F(ChannelListDialog, ExportThenImportGivesTheSameChannelsBack)
{
    condition.Channel(1).Title = "Flow, main";
    condition.Channel(6).SetDecimals(2);
    condition.Channel(6).Min = -1.5;
    condition.Channel(6).Max = 9.25;
    condition.Channel(6).DispUnit = "kW";
    condition.Channel(6).AlarmKind[1] = 2;
    condition.Channel(6).AlarmValue[1] = 3;
    const std::string path = GetProgramFolder() + "/out";
    win::testing::AnswerNextFileDialog(true, { path });
    Run([&](CChannelSetListDlg& shown, CListCtrlEx&) { win::testing::Click(shown, IDC_CHANNEL_LIST_EXPORT); });
    const std::string exported = ReadFileBytes(path + ".csv");
    EXPECT_EQ(exported.rfind("CHNo,チャネル名称,ﾀｸﾞNo,ｽｷｬﾅCH,", 0), 0u);
    EXPECT_NE(exported.find("\r\n  1,ch1,, 0:000,"), std::string::npos) << "a blank before the scanner channel";
    EXPECT_NE(exported.find("小数桁数\r\n"), std::string::npos);
    EXPECT_NE(exported.find("Flow， main"), std::string::npos);

    ChannelCondition other({ 3, 3 }, 2);
    CChannelSetListDlg importer(&other.set, &other.loggers);
    win::testing::AnswerNextFileDialog(true, { path + ".csv" });
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::Click(shown, IDC_CHANNEL_LIST_IMPORT);
        win::testing::Click(shown, IDCANCEL);
    });
    importer.DoModal();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(other.Channel(i).Title, i == 1 ? "Flow， main" : condition.Channel(i).Title);
    }
    const CDispChannelInfo& calc = other.Channel(6);
    EXPECT_EQ(calc.GetFloatingPoint(), 2);
    EXPECT_EQ(calc.Min, -1.5);
    EXPECT_EQ(calc.Max, 9.25);
    EXPECT_EQ(calc.DispUnit, "kW");
    EXPECT_EQ(calc.AlarmKind[1], 2);
    EXPECT_EQ(calc.AlarmValue[1], 3);
    EXPECT_EQ(
        dialogtest::BoxTexts(), (std::vector<std::string> { "エクスポートしました。\n", "インポートしました。\n" }));
    const auto& dialogs = win::testing::FileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "名前を付けて保存");
    EXPECT_NE(dialogs[0].filter.find("Zelmora(*.csv)"), std::string::npos);
    EXPECT_EQ(dialogs[1].title, "開く");
    EXPECT_NE(dialogs[1].filter.find("Zelmora(*.csv;*.txt)"), std::string::npos);
}

TEST_F(ChannelListDialog, AnEmptyNameOrAnUnwritableFileEndsTheExport)
{
    const std::string missing = GetProgramFolder() + "/no/such/folder/x.csv";
    win::testing::AnswerNextFileDialog(true, { "" });
    win::testing::AnswerNextFileDialog(true, { missing });
    win::testing::AnswerNextFileDialog(true, { "" });
    Run([&](CChannelSetListDlg& shown, CListCtrlEx&) {
        win::testing::Click(shown, IDC_CHANNEL_LIST_EXPORT);
        win::testing::Click(shown, IDC_CHANNEL_LIST_EXPORT);
        win::testing::Click(shown, IDC_CHANNEL_LIST_IMPORT);
    });
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> { "ファイルを指定してください。\n",
            "ファイルをオープンに失敗しました。\n\n" + missing + "\n", "ファイルを指定してください。\n" }));
}

TEST_F(ChannelListDialog, AFileWithoutTheSettingsHeaderIsNotImported)
{
    const std::string path = GetProgramFolder() + "/short.csv";
    WriteFileBytes(path, "CHNo,チャネル名称\r\n1,Changed\r\n");
    win::testing::AnswerNextFileDialog(true, { path });
    win::testing::AnswerNextFileDialog(true, { path + ".missing" });
    Run([&](CChannelSetListDlg& shown, CListCtrlEx&) {
        win::testing::Click(shown, IDC_CHANNEL_LIST_IMPORT);
        win::testing::Click(shown, IDC_CHANNEL_LIST_IMPORT);
    });
    EXPECT_EQ(dialogtest::BoxTexts(),
        (std::vector<std::string> { "このファイルは設定ファイル書式ではありません。\n",
            "ファイルをオープンに失敗しました。\n\n" + path + ".missing\n" }));
    EXPECT_EQ(condition.Channel(0).Title, "ch1");
}

TEST_F(ChannelListDialog, ImportedLinesAreReadWholeHoweverLong)
{
    std::string header;
    for (int i = 0; i < 29; ++i)
        header += (i > 0 ? "," : "") + std::string("h");
    const std::string longTitle(3000, 'T');
    const std::string path = GetProgramFolder() + "/long.csv";
    WriteFileBytes(path,
        header + "\r\n" + FullRow({ { 1, longTitle }, { 11, std::string(2000, 'u') } }) + "\r\n"
            + FullRow({ { 1, "second" } }) + "\r\n");
    win::testing::AnswerNextFileDialog(true, { path });
    Run([&](CChannelSetListDlg& shown, CListCtrlEx&) { win::testing::Click(shown, IDC_CHANNEL_LIST_IMPORT); });
    EXPECT_EQ(condition.Channel(0).Title, longTitle);
    EXPECT_EQ(condition.Channel(1).Title, "second") << "the long line did not spill into the next channel";
}

TEST_F(ChannelListDialog, TitlesFromTheTitleFileGoToConsecutiveChannels)
{
    const std::string longTitle(5000, 'L');
    WriteFileBytes(
        CChannelTitleListDlg::TitleFilePath(), "One,\tTwo,\tThree  \r\nA,B,C\r\n" + longTitle + "\r\n\r\nLast\r\n");
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        Select(grid, { 5 });
        win::testing::ScriptNextDialog([](win::CDialog& titles) {
            auto& list = dynamic_cast<win::CListBox&>(*titles.GetDlgItem(IDC_CHANNEL_TITLE_LIST));
            EXPECT_EQ(list.GetCount(), 6);
            EXPECT_EQ(list.GetText(3), "A,B,C") << "commas alone do not separate";
            for (int item : { 2, 3, 4, 5 })
                list.SetSel(item, TRUE);
            win::testing::Click(titles, IDOK);
        });
        win::testing::AnswerNextPopupMenu(ID_CHANNEL_LIST_TITLES);
        shown.ShowContextMenu(0, 0);
    });
    EXPECT_EQ(condition.Channel(4).Title, "ch5");
    EXPECT_EQ(condition.Channel(5).Title, "Three");
    EXPECT_EQ(condition.Channel(6).Title, "A,B,C");
    EXPECT_EQ(condition.Channel(7).Title, longTitle) << "a long line is one title";
}

TEST_F(ChannelListDialog, StrainCommandsAskForOneRowAndGroupSeveralByInstrument)
{
    for (auto* driver : condition.drivers)
        driver->strain = true;
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        EXPECT_TRUE(shown.GetDlgItem(IDC_CHANNEL_LIST_BALANCE)->IsWindowVisible());
        Select(grid, { 1 });
        win::testing::AnswerNextMessageBox(IDNO);
        win::testing::Click(shown, IDC_CHANNEL_LIST_BALANCE);
        EXPECT_TRUE(CallsOf(0).empty());
        win::testing::AnswerNextMessageBox(IDYES);
        win::testing::Click(shown, IDC_CHANNEL_LIST_BALANCE);
        EXPECT_EQ(CallsOf(0), (Calls { "open", "send -1", "settings", "close", "open", "balance -1", "close" }));
        CallsOf(0).clear();
        CallsOf(1).clear();
        Select(grid, { 0, 2, 4 });
        win::testing::Click(shown, IDC_CHANNEL_LIST_STRAIN_RESET);
        EXPECT_EQ(
            CallsOf(0), (Calls { "open", "send 0", "send 2", "settings", "close", "open", "reset 0 2", "close" }));
        EXPECT_EQ(CallsOf(1), (Calls { "open", "send 1", "settings", "close", "open", "reset 1", "close" }));
    });
    EXPECT_EQ(
        win::testing::MessageBoxes()[0].text, "全ての歪みチャネルの初期バランスを実行します。よろしいですか？(Y/N)");
    EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "確認");
}

TEST_F(ChannelListDialog, StrainFailuresNameTheInstrument)
{
    struct Case {
        std::initializer_list<int> rows;
        int failing;
        bool openFails;
        std::string text;
    };
    const Case cases[] = { { { 0, 4 }, 0, false, "1 の初期バランス実行に失敗しました" },
        { { 0, 4 }, 1, false, "初期バランス実行に失敗しました" }, { { 0, 4 }, 1, true, "2 の測定器と接続できません" } };
    for (const Case& c : cases) {
        win::testing::Reset();
        ChannelCondition strained({ 3, 3 }, 0);
        strained.drivers[static_cast<std::size_t>(c.failing)]->strainFails = true;
        CChannelSetListDlg dialog(&strained.set, &strained.loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& grid = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_CHANNEL_LIST_GRID));
            Select(grid, c.rows);
            // The send opens every instrument first: the second open is the balance's.
            if (c.openFails)
                strained.drivers[1]->failingOpen = 2;
            win::testing::Click(shown, IDC_CHANNEL_LIST_BALANCE);
            win::testing::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(dialogtest::BoxTexts().back(), c.text);
    }
}

TEST_F(ChannelListDialog, ThePlacementIsKeptInTheProfile)
{
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        grid.SetColumnWidth(1, 123);
        RECT rect;
        shown.GetWindowRect(&rect);
        shown.SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left + 40, rect.bottom - rect.top, 0);
    });
    EXPECT_EQ(app.Profile().GetProfileInt(CChannelSetListDlg::kPlacementSection, "Col1.Width", 0), 123);
    const int right = app.Profile().GetProfileInt(CChannelSetListDlg::kPlacementSection, "Window.Right", 0);
    const int left = app.Profile().GetProfileInt(CChannelSetListDlg::kPlacementSection, "Window.Left", 0);
    int width = 0;
    Run([&](CChannelSetListDlg& shown, CListCtrlEx& grid) {
        EXPECT_EQ(grid.GetColumnWidth(1), 123);
        RECT rect;
        shown.GetWindowRect(&rect);
        width = rect.right - rect.left;
    });
    EXPECT_EQ(width, right - left);
}

TEST(ChannelListRefill, ThreeThousandChannelsRefillInTime)
{
    win::testing::Reset();
    CVexa95App app;
    ChannelCondition large({ 1000, 1000, 1000 }, 0);
    double seconds = 0;
    CChannelSetListDlg dialog(&large.set, &large.loggers);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        auto& list = static_cast<CChannelSetListDlg&>(shown);
        const auto start = std::chrono::steady_clock::now();
        list.RefillRows();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_CHANNEL_LIST_GRID)).GetItemCount(), 3000);
        win::testing::Click(shown, IDCANCEL);
    });
    dialog.DoModal();
    RecordProperty("RefillSeconds", std::to_string(seconds));
    std::printf("RefillRows of 3000 channels: %.3f s\n", seconds);
}

} // namespace

namespace {

TEST(ChannelPasteColumn, OffersEveryColumnAndFallsBackToTheFirst)
{
    win::testing::Reset();
    const std::vector<std::string> titles { "CHNo", "チャネル名称", "ﾀｸﾞNo" };
    struct Case {
        int given;
        int shown;
    };
    for (const Case& c : { Case { 2, 2 }, Case { 7, 0 } }) {
        CChannelListPastTypeSelDlg dialog(titles);
        dialog.SetColumn(c.given);
        int shown = -1;
        win::testing::ScriptNextDialog([&](win::CDialog& open) {
            auto& combo = dynamic_cast<win::CComboBox&>(*open.GetDlgItem(IDC_CHANNEL_PASTE_COLUMN));
            EXPECT_EQ(combo.GetCount(), 3);
            EXPECT_EQ(combo.GetLBText(1), "チャネル名称");
            shown = combo.GetCurSel();
            win::testing::Click(open, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialog.GetColumn(), c.shown);
    }
    CChannelListPastTypeSelDlg empty({});
    bool open = false;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::Click(shown, IDOK);
        open = shown.GetSafeHwnd() != nullptr;
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_TRUE(open) << "OK without a selection does nothing";
}

} // namespace

namespace {

// A WT meter's rows go through the driver's own row check.
TEST(ChannelListWtRows, APastedRowReachesTheMetersRecordOnlyWhenItPasses)
{
    win::testing::Reset();
    CVexa95App app;
    auto* meter = new CWtSeries();
    meter->SetEquipment("WT1800");
    meter->SetNumOfItem(3);
    CConditionInfoAll set;
    CAllLogger loggers;
    loggers.AddLogger(meter);
    set.SetChannelCounts(3, 0);
    loggers.NumberChannels(set);
    CWtSeriesRangeInfo& record = meter->Context().RangeInfo[1];
    record.Function = "P";
    record.Unit = "W";

    const auto paste = [&](const std::string& line) {
        zmotest::PutClipboardText(line);
        CChannelSetListDlg dialog(&set, &loggers);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& grid = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_CHANNEL_LIST_GRID));
            grid.SetItemSelected(-1, FALSE);
            grid.SetItemSelected(1, TRUE);
            shown.SendMessage(WM_CHAR, 22, 0);
            win::testing::Click(shown, IDCANCEL);
        });
        dialog.DoModal();
    };

    paste(FullRow({ { 4, "電圧(Xrms)" }, { 6, "-12.50" }, { 11, "V" } }));
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "2CH : Functionの指定が間違っています。");
    EXPECT_EQ(record.Function, "P") << "a refused row leaves the record as it was";
    EXPECT_EQ(record.Unit, "W");

    paste(FullRow({ { 1, "Supply" }, { 4, "電圧(Urms):1" }, { 6, "-12.50" }, { 7, "5" }, { 11, "V" }, { 12, "high" },
        { 13, "3" }, { 28, "2" } }));
    EXPECT_EQ(win::testing::MessageBoxes().size(), 1u) << "no further message";
    EXPECT_EQ(record.Function, "URMS");
    EXPECT_EQ(record.Element, "1");
    EXPECT_EQ(record.Mode, "電圧(Urms):1");
    EXPECT_EQ(record.WtRangeMin, -12.5);
    EXPECT_EQ(record.RangeMin, -1250);
    EXPECT_EQ(record.WtRangeMax, 5.0);
    EXPECT_EQ(record.Unit, "V");
    EXPECT_EQ(record.AlarmType[0], 1);
    EXPECT_EQ(record.GetAlarmValue(0), 3.0);
    EXPECT_EQ(set.GetChannel(1)->Title, "Supply");
    EXPECT_EQ(meter->Context().RangeInfo[2].Function, "NONE") << "neighbours untouched";
}

} // namespace
