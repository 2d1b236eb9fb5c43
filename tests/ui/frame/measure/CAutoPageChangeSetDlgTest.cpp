#include "MainFrameFixture.h"

#include "core/IniFile.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CAutoPageChangeSetDlg.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"

#include <cstring>

namespace {

using win::testing::ScriptNextDialog;

constexpr int kPageListIds[]
    = { IDC_APC_FIRST_PAGE, IDC_APC_END_PAGE, IDC_APC_RULE_PAGE, IDC_APC_RULE_PAGE + 3, IDC_APC_RULE_PAGE + 6 };
constexpr int kChannelListIds[]
    = { IDC_APC_RULE_FIRST_CHANNEL, IDC_APC_RULE_END_CHANNEL, IDC_APC_RULE_FIRST_CHANNEL + 3,
          IDC_APC_RULE_END_CHANNEL + 3, IDC_APC_RULE_FIRST_CHANNEL + 6, IDC_APC_RULE_END_CHANNEL + 6 };

win::CComboBox& List(win::CDialog& dialog, int id)
{
    auto* combo = dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(id));
    EXPECT_NE(nullptr, combo) << id;
    return *combo;
}

bool Enabled(win::CDialog& dialog, int id)
{
    return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

bool Checked(win::CDialog& dialog, int id)
{
    return dialog.IsDlgButtonChecked(id) == BST_CHECKED;
}

// Which of 3251-3253, 3255-3263 are enabled, in id order.
std::string EnabledLists(win::CDialog& dialog)
{
    std::string enabled;
    for (const int id : { 3251, 3252, 3253, 3255, 3256, 3257, 3258, 3259, 3260, 3261, 3262, 3263 })
        enabled += Enabled(dialog, id) ? '1' : '0';
    return enabled;
}

class AutoPageChangeDialog : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        condition.EnsureCondition();
        condition.SetChannelCounts(5, 2);
    }
    void AddPages(const std::vector<std::string>& titles)
    {
        for (const std::string& title : titles) {
            CDisplayObjectPageInfo page;
            page.SetTitle(title);
            app.GetCurrentLayout()->Pages.push_back(std::move(page));
        }
    }

    CConditionInfoAll condition;
};

TEST_F(AutoPageChangeDialog, ASetWithoutKeysOpensOnTheFirstPageWithTenSecondsAndEverythingOff)
{
    AddPages({ "Trend", "", "Meters" });
    CConditionInfo stored;
    IniFile empty;
    stored.Load(empty, "1.基本条件");
    CAutoPageChangeSetDlg dialog(&condition, stored.AutoPageChange);
    std::vector<std::vector<std::string>> pageTexts;
    std::vector<int> channelCounts;
    std::vector<int> selections;
    std::string time;
    std::string boxes;
    std::string enabled;
    ScriptNextDialog([&](win::CDialog& shown) {
        for (const int id : kPageListIds) {
            std::vector<std::string> texts;
            for (int i = 0; i < List(shown, id).GetCount(); ++i)
                texts.push_back(List(shown, id).GetLBText(i));
            pageTexts.push_back(texts);
            selections.push_back(List(shown, id).GetCurSel());
        }
        for (const int id : kChannelListIds) {
            channelCounts.push_back(List(shown, id).GetCount());
            selections.push_back(List(shown, id).GetCurSel());
        }
        time = win::testing::GetText(shown, IDC_APC_DISP_TIME);
        for (const int id : { 3250, 3254, 3269, 3270, 3271 })
            boxes += Checked(shown, id) ? '1' : '0';
        enabled = EnabledLists(shown);
        for (const int id : { 3250, 3254, 3269, 3270, 3271 })
            EXPECT_TRUE(Enabled(shown, id)) << id;
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    const std::vector<std::string> expected { " 1. Trend", " 2. ﾍﾟｰｼﾞ", " 3. Meters" };
    EXPECT_EQ(std::vector<std::vector<std::string>>(5, expected), pageTexts);
    EXPECT_EQ(std::vector<int>(6, 7), channelCounts) << "measured and computed channels";
    EXPECT_EQ(std::vector<int>(11, 0), selections);
    EXPECT_EQ("10", time);
    EXPECT_EQ("00000", boxes);
    EXPECT_EQ("000000000000", enabled);
    const AUTO_PAGE_CHANGE defaults;
    EXPECT_EQ(0, std::memcmp(&defaults, &dialog.GetSettings(), sizeof defaults));
}

// Each value is shown in its own control and read back from it.
TEST_F(AutoPageChangeDialog, EveryValueOfTheBlockHasItsOwnControl)
{
    AddPages({ "a", "b", "c", "d", "e", "f", "g", "h" });
    AUTO_PAGE_CHANGE given;
    given.APCAutoFirstPage = 1;
    given.APCAutoEndPage = 2;
    given.APCAutoChangeEnable = 1;
    given.APCAutoDispTime = 30;
    given.APCAlarmChangeEnable = 1;
    given.APCAlarm1Enable = 1;
    given.APCAlarm2Enable = 0;
    given.APCAlarm3Enable = 1;
    given.APCAlarmFirstChn_1 = 3;
    given.APCAlarmFirstChn_2 = 4;
    given.APCAlarmFirstChn_3 = 5;
    given.APCAlarmEndChn_1 = 6;
    given.APCAlarmEndChn_2 = 0;
    given.APCAlarmEndChn_3 = 1;
    given.APCAlarmDispPage_1 = 5;
    given.APCAlarmDispPage_2 = 6;
    given.APCAlarmDispPage_3 = 7;
    struct Shown {
        int id;
        int selection;
        int chosen;
    } lists[] = { { 3251, 1, 7 }, { 3252, 2, 6 }, { 3255, 3, 0 }, { 3258, 4, 1 }, { 3261, 5, 2 }, { 3256, 6, 3 },
        { 3259, 0, 4 }, { 3262, 1, 5 }, { 3257, 5, 1 }, { 3260, 6, 2 }, { 3263, 7, 3 } };
    CAutoPageChangeSetDlg dialog(&condition, given);
    std::string boxes;
    std::string enabled;
    ScriptNextDialog([&](win::CDialog& shown) {
        for (const Shown& list : lists) {
            EXPECT_EQ(list.selection, List(shown, list.id).GetCurSel()) << list.id;
            win::testing::ChooseComboItem(shown, list.id, list.chosen);
        }
        EXPECT_EQ("30", win::testing::GetText(shown, IDC_APC_DISP_TIME));
        for (const int id : { 3250, 3254, 3269, 3270, 3271 })
            boxes += Checked(shown, id) ? '1' : '0';
        enabled = EnabledLists(shown);
        win::testing::SetText(shown, IDC_APC_DISP_TIME, "-4");
        for (const int id : { 3250, 3254, 3269, 3270, 3271 })
            win::testing::Click(shown, id);
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("11101", boxes);
    EXPECT_EQ("111111000111", enabled);
    const AUTO_PAGE_CHANGE& s = dialog.GetSettings();
    EXPECT_EQ(7, s.APCAutoFirstPage) << "the first page may lie after the last";
    EXPECT_EQ(6, s.APCAutoEndPage);
    EXPECT_EQ(0, s.APCAutoChangeEnable);
    EXPECT_EQ(-4, s.APCAutoDispTime) << "any integer is taken";
    EXPECT_EQ(0, s.APCAlarmChangeEnable);
    EXPECT_EQ(0, s.APCAlarm1Enable);
    EXPECT_EQ(1, s.APCAlarm2Enable);
    EXPECT_EQ(0, s.APCAlarm3Enable);
    EXPECT_EQ(0, s.APCAlarmFirstChn_1);
    EXPECT_EQ(1, s.APCAlarmFirstChn_2);
    EXPECT_EQ(2, s.APCAlarmFirstChn_3);
    EXPECT_EQ(3, s.APCAlarmEndChn_1);
    EXPECT_EQ(4, s.APCAlarmEndChn_2);
    EXPECT_EQ(5, s.APCAlarmEndChn_3);
    EXPECT_EQ(1, s.APCAlarmDispPage_1);
    EXPECT_EQ(2, s.APCAlarmDispPage_2);
    EXPECT_EQ(3, s.APCAlarmDispPage_3);
}

TEST_F(AutoPageChangeDialog, AnIndexOutsideItsListShowsNoSelectionAndIsStoredBackAsMinusOne)
{
    AddPages({ "a", "b" });
    AUTO_PAGE_CHANGE given;
    given.APCAutoFirstPage = 2;
    given.APCAutoEndPage = -1;
    given.APCAlarmFirstChn_2 = 7;
    given.APCAlarmDispPage_3 = 9;
    CAutoPageChangeSetDlg dialog(&condition, given);
    std::vector<int> selections;
    ScriptNextDialog([&](win::CDialog& shown) {
        for (const int id : { 3251, 3252, 3258, 3263, 3257 })
            selections.push_back(List(shown, id).GetCurSel());
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<int> { -1, -1, -1, -1, 0 }), selections);
    const AUTO_PAGE_CHANGE& s = dialog.GetSettings();
    EXPECT_EQ(-1, s.APCAutoFirstPage);
    EXPECT_EQ(-1, s.APCAutoEndPage);
    EXPECT_EQ(-1, s.APCAlarmFirstChn_2);
    EXPECT_EQ(-1, s.APCAlarmDispPage_3);
    EXPECT_EQ(0, s.APCAlarmDispPage_1);
}

TEST_F(AutoPageChangeDialog, EachBoxEnablesItsOwnListsWhateverTheAlarmSwitchSays)
{
    AddPages({ "a" });
    struct Case {
        std::vector<int> ticked;
        const char* enabled;
    } cases[] = {
        { { 3270 }, "000000111000" },
        { { 3250 }, "111000000000" },
        { { 3254 }, "000000000000" },
        { { 3269, 3271 }, "000111000111" },
        { { 3254, 3271, 3271 }, "000000000000" },
        { { 3250, 3254, 3269, 3270, 3271, 3250 }, "000111111111" },
    };
    for (const Case& c : cases) {
        CAutoPageChangeSetDlg dialog(&condition, AUTO_PAGE_CHANGE {});
        std::string enabled;
        ScriptNextDialog([&](win::CDialog& shown) {
            for (const int id : c.ticked)
                win::testing::Click(shown, id);
            enabled = EnabledLists(shown);
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
        EXPECT_EQ(c.enabled, enabled) << c.ticked.front() << " " << c.ticked.size();
    }
}

TEST_F(AutoPageChangeDialog, ADisplayTimeThatIsNoIntegerKeepsTheDialogOpenAndCancelKeepsTheCopy)
{
    AddPages({ "a", "b" });
    AUTO_PAGE_CHANGE given;
    given.APCAutoDispTime = 20;
    CAutoPageChangeSetDlg dialog(&condition, given);
    win::testing::AnswerNextMessageBox(IDOK);
    bool stayed = false;
    ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::Click(shown, IDC_APC_AUTO_ENABLE);
        win::testing::ChooseComboItem(shown, IDC_APC_END_PAGE, 1);
        win::testing::SetText(shown, IDC_APC_DISP_TIME, "1.5");
        win::testing::Click(shown, IDOK);
        stayed = shown.GetSafeHwnd() != nullptr && win::CWnd::GetFocus() == shown.GetDlgItem(IDC_APC_DISP_TIME);
        win::testing::Click(shown, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(stayed);
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("整数を入力してください。", win::testing::MessageBoxes()[0].text);
    const AUTO_PAGE_CHANGE& s = dialog.GetSettings();
    EXPECT_EQ(20, s.APCAutoDispTime);
    EXPECT_EQ(0, s.APCAutoChangeEnable);
    EXPECT_EQ(0, s.APCAutoEndPage);
}

} // namespace
