/*
 * Runs the WT1800 harmonics dialog through scripts and checks its lists, its storing and its
 * exchange with a meter. As with the motor dialog, the edits go to a copy kept by the host, and OK
 * hands the harmonics record to the driver while Cancel leaves it alone. The first fixture needs
 * just a driver; the second connects to a simulator whose options and integrator state are
 * arranged before the dialog opens. Message boxes pile up until Reset, so a count may cover
 * several runs of a test.
 */
#include "WtDialogTestSupport.h"
#include "WtUnitFixture.h"

#include "drivers/wt/CWt1800HarmSetDlg.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace win::testing;
using dialogtest::ComboOf;
using dialogtest::IsEnabled;
using dialogtest::SelectedData;
using wttest::Focused;
using wttest::ItemData;
using wttest::LastMessage;
using Wt1800HarmSetDlgLines = std::vector<std::string>;

// Shared by Send and Receive, which report the cleared box with the same text.
constexpr char kHarmonicsOff[] = "高調波測定機能対応がOFFとなっています。\n";
// Controls that are usable only with two harmonics groups: the group choice of the six elements,
// 4442 to 4447, and the four lists of the second group.
const int kDualLists[] = { 4442, 4443, 4444, 4445, 4446, 4447, IDC_WT_HARM_H2_PLL, IDC_WT_HARM_H2_OMIN,
    IDC_WT_HARM_H2_OMAX, IDC_WT_HARM_H2_THD };
// Lists of the first group, which stay enabled under either option.
const int kGroupOneLists[] = { IDC_WT_HARM_H1_PLL, IDC_WT_HARM_H1_OMIN, IDC_WT_HARM_H1_OMAX, IDC_WT_HARM_H1_THD };

// Builds a fresh dialog for each script, so its state starts from the driver alone. The script is
// responsible for closing it.
INT_PTR RunHarmonicsDialog(CWtSeries& driver, const std::function<void(win::CDialog&)>& script)
{
    CWt1800HarmSetDlg dialog(driver);
    return dialogtest::RunScripted<win::CDialog>(dialog, script);
}

class HarmonicsDialog : public wttest::DriverDialogTest {
protected:
    void SetUp() override
    {
        // The element count decides which PLL inputs are listed: two elements give the codes 0 to
        // 3, followed by 12 for the external clock.
        SetUpDriver("WT1800", 2);
        Harmonics().Enable = true;
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script) { return RunHarmonicsDialog(driver, script); }
    // Returns a reference into the driver, so values set before opening are seen by the dialog,
    // and values read afterwards are the ones OK stored.
    CWt1800HarmInfo& Harmonics() { return driver.GetHarmInfo(); }
};

// Codes without a list entry show the reset value, and OK stores that value. PLL code 4 would need
// a third element and becomes U1, 0; a maximum order of 600 lies beyond the last entry and becomes
// 100. Valid codes such as 12 for the second PLL are kept.
TEST_F(HarmonicsDialog, ListsFollowTheElementsAndStoredValuesFallBackToTheResetOnes)
{
    Harmonics().H1Pll = 4;
    Harmonics().H1Omax = 600;
    Harmonics().H1Omin = 1;
    Harmonics().H2Pll = 12;
    Harmonics().H2Thd = 1;
    Harmonics().GrpE2 = 2;
    EXPECT_EQ(IDOK, Open([&](win::CDialog& dialog) {
        EXPECT_EQ((Wt1800HarmSetDlgLines { "U1", "I1", "U2", "I2", "Ext Clk" }),
            zmotest::Entries(dialog, IDC_WT_HARM_H1_PLL));
        EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 12 }), ItemData(dialog, IDC_WT_HARM_H2_PLL));
        EXPECT_EQ((Wt1800HarmSetDlgLines { "/G5:高調波測定", "/G6:２系統同時測定" }),
            zmotest::Entries(dialog, IDC_WT_HARM_OPTION));
        EXPECT_EQ((Wt1800HarmSetDlgLines { "Hrm1", "Hrm2" }), zmotest::Entries(dialog, 4447));
        EXPECT_EQ((std::vector<int> { 1, 2 }), ItemData(dialog, 4442));
        EXPECT_EQ((Wt1800HarmSetDlgLines { "0", "1" }), zmotest::Entries(dialog, IDC_WT_HARM_H2_OMIN));
        EXPECT_EQ((Wt1800HarmSetDlgLines { "1/トータル", "1/基本波" }), zmotest::Entries(dialog, IDC_WT_HARM_H1_THD));
        // The maximum order list starts at 1, not 0, so the entry at index n stands for order n +
        // 1. Index 499 is therefore 500, and the later tests choose orders by the same offset.
        const std::vector<int> orders = ItemData(dialog, IDC_WT_HARM_H1_OMAX);
        ASSERT_EQ(500u, orders.size());
        EXPECT_EQ(1, orders.front());
        EXPECT_EQ(500, orders.back());
        EXPECT_EQ("500", ComboOf(dialog, IDC_WT_HARM_H1_OMAX).GetLBText(499));

        EXPECT_EQ("U1", zmotest::Selected(dialog, IDC_WT_HARM_H1_PLL)) << "code 4 is no input of two elements";
        EXPECT_EQ("100", zmotest::Selected(dialog, IDC_WT_HARM_H1_OMAX));
        EXPECT_EQ("1", zmotest::Selected(dialog, IDC_WT_HARM_H1_OMIN));
        EXPECT_EQ("Ext Clk", zmotest::Selected(dialog, IDC_WT_HARM_H2_PLL));
        EXPECT_EQ("1/基本波", zmotest::Selected(dialog, IDC_WT_HARM_H2_THD));
        EXPECT_EQ("Hrm2", zmotest::Selected(dialog, 4443));
        EXPECT_EQ("/G5:高調波測定", zmotest::Selected(dialog, IDC_WT_HARM_OPTION));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_WT_HARM_ENABLE));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, Harmonics().H1Pll);
    EXPECT_EQ(100, Harmonics().H1Omax);
    // The group of element 2 survives although the single-group option was selected and its list
    // was disabled.
    EXPECT_EQ(2, Harmonics().GrpE2);
    EXPECT_EQ((std::vector<int> { 12 }), host.kinds) << "the copy comes from the driver factory";
}

// Disabling a list only blocks the user; its selection is still read on OK. Values set for the
// second group under the single option must therefore arrive in the driver.
TEST_F(HarmonicsDialog, TheOptionEnablesTheSecondGroupWhoseListsAreStoredEitherWay)
{
    // Starts with two groups, so the lists have to be enabled on opening, before any change of the
    // option.
    Harmonics().Dual = true;
    auto expectEnabled = [](win::CDialog& dialog, bool dual) {
        for (int id : kDualLists)
            EXPECT_EQ(dual, IsEnabled(dialog, id)) << id;
        for (int id : kGroupOneLists)
            EXPECT_TRUE(IsEnabled(dialog, id)) << id;
    };
    EXPECT_EQ(IDOK, Open([&](win::CDialog& dialog) {
        expectEnabled(dialog, true);
        ChooseComboItem(dialog, IDC_WT_HARM_OPTION, 0);
        expectEnabled(dialog, false);
        ChooseComboItem(dialog, IDC_WT_HARM_OPTION, 1);
        expectEnabled(dialog, true);
        // Back to the single option before the lists are changed, so that the three selections
        // below are made while their controls are disabled.
        ChooseComboItem(dialog, IDC_WT_HARM_OPTION, 0);
        // These are list positions, not codes. Position 1 of element 5 gives group 2, position 39
        // gives order 40, and position 3 gives code 3, I2.
        ChooseComboItem(dialog, 4446, 1);
        ChooseComboItem(dialog, IDC_WT_HARM_H2_OMAX, 39);
        ChooseComboItem(dialog, IDC_WT_HARM_H2_PLL, 3);
        expectEnabled(dialog, false);
        Click(dialog, IDOK);
    }));
    EXPECT_FALSE(Harmonics().Dual);
    EXPECT_EQ(2, Harmonics().GrpE5);
    EXPECT_EQ(40, Harmonics().H2Omax);
    EXPECT_EQ(3, Harmonics().H2Pll);
}

// The store runs from top to bottom and stops at the first list without a selection, with a
// warning and the focus on that list. What was stored before it stays in the copy, and the driver
// is not changed.
TEST_F(HarmonicsDialog, AListWithoutSelectionStopsTheStoreAndKeepsTheFieldsBeforeIt)
{
    struct Case {
        int id;
        const char* message;
    };
    // The element lists are numbered from 4442, so 4442 is reported as element 1 and 4447 as
    // element 6.
    const Case cases[] = {
        { IDC_WT_HARM_OPTION, "オプションの取得に失敗しました。" },
        { 4442, "エレメント1の取得に失敗しました。" },
        { 4447, "エレメント6の取得に失敗しました。" },
        { IDC_WT_HARM_H1_PLL, "Hrm1グループ：PLLソースの取得に失敗しました。" },
        { IDC_WT_HARM_H1_OMIN, "Hrm1グループ：最少次数の取得に失敗しました。" },
        { IDC_WT_HARM_H1_OMAX, "Hrm1グループ：最大次数の取得に失敗しました。" },
        { IDC_WT_HARM_H1_THD, "Hrm1グループ：THDの演算式の取得に失敗しました。" },
        { IDC_WT_HARM_H2_PLL, "Hrm2グループ：PLLソースの取得に失敗しました。" },
        { IDC_WT_HARM_H2_OMIN, "Hrm2グループ：最少次数の取得に失敗しました。" },
        { IDC_WT_HARM_H2_OMAX, "Hrm2グループ：最大次数の取得に失敗しました。" },
        { IDC_WT_HARM_H2_THD, "Hrm2グループ：THDの演算式の取得に失敗しました。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Reset();
        // Drops the copies of earlier rows, so FirstCopy gives the one this dialog is editing.
        host.made.clear();
        bool focused = false;
        // Both flags start with the opposite of what a successful store leaves in the copy, so a
        // value that was not stored or not read is noticed.
        bool enabledStored = true;
        bool dualStored = false;
        EXPECT_EQ(IDCANCEL, Open([&](win::CDialog& dialog) {
            SetCheck(dialog, IDC_WT_HARM_ENABLE, false);
            // The two-group option keeps the second group's lists enabled, and the focus is
            // expected on them when their rows fail. In the row for the option itself, the next
            // line removes this selection again.
            ChooseComboItem(dialog, IDC_WT_HARM_OPTION, 1);
            ComboOf(dialog, c.id).SetCurSel(-1);
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            focused = Focused(dialog, c.id);
            enabledStored = host.FirstCopy().GetHarmInfo().Enable;
            dualStored = host.FirstCopy().GetHarmInfo().Dual;
            Click(dialog, IDCANCEL);
        }));
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ(c.message, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);
        EXPECT_TRUE(focused);
        EXPECT_FALSE(enabledStored) << "the check box is stored first";
        // The option is stored right after the check box. If it is the list that fails, the copy
        // still has its single-group value; in the other rows it has already been changed.
        EXPECT_EQ(c.id != IDC_WT_HARM_OPTION, dualStored);
        EXPECT_TRUE(Harmonics().Enable) << "the driver is untouched";
    }
}

// The harmonics dialog on a simulated WT1800 with both harmonics options.
class HarmonicsDialogOnMeter : public wttest::MeterDialogTest {
protected:
    void SetUp() override
    {
        SetUpMeter("WT1800", "G6");
        // With the box cleared, Send and Receive would stop at an error and not reach the meter.
        driver->GetHarmInfo().Enable = true;
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script) { return RunHarmonicsDialog(*driver, script); }
    CWt1800HarmInfo& Harmonics() { return driver->GetHarmInfo(); }
};

// Harmonics settings cannot be sent at all during integration, so the choice is to clear the
// integrator or to send nothing. The motor dialog, in contrast, can still send its units.
TEST_F(HarmonicsDialogOnMeter, SendWhileIntegratingAsksAndOnlyOkResetsAndSends)
{
    Preset({ ":INTEG:STAR" });
    Open([&](win::CDialog& dialog) {
        AnswerNextMessageBox(IDCANCEL);
        Click(dialog, IDC_WT_HARM_SEND);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("積算中の為に設定できません。\n設定するには積算をクリアする必要があります。\n積算をクリアしますか？\n",
        MessageBoxes()[0].text);
    EXPECT_EQ("確認", MessageBoxes()[0].caption);
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter does not clear a running
    // integration.
    EXPECT_EQ(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, MessageBoxes()[0].type);
    EXPECT_EQ(Wt1800HarmSetDlgLines {}, MeterCommands()) << "Cancel sends nothing";

    Open([&](win::CDialog& dialog) {
        // Position 49 is order 50, which appears in the order command below.
        ChooseComboItem(dialog, IDC_WT_HARM_H1_OMAX, 49);
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_WT_HARM_SEND);
        Click(dialog, IDCANCEL);
    });
    // One question from each run, because the records were not reset in between.
    ASSERT_EQ(2u, MessageBoxes().size()) << LastMessage();
    // The integrator is stopped before it is reset, and the settings follow. With the single
    // option only the first group's commands are sent.
    EXPECT_EQ(
        (Wt1800HarmSetDlgLines { ":INTEG:STOP", ":INTEG:RES", ":HARM1:PLLS U1", ":HARM1:ORD 1,50", ":HARM1:THD TOT" }),
        MeterCommands());
    EXPECT_EQ(100, Harmonics().H1Omax) << "Cancel leaves the driver";
}

TEST_F(HarmonicsDialogOnMeter, ReceiveShowsTheMeterAndOkGivesOnlyTheHarmonicsRecord)
{
    // Gives the meter two groups and settings unlike the driver's, so each value checked after
    // Receive can be traced to one of these commands. Element 2 is in group 2, and EXT corresponds
    // to PLL code 12.
    Preset({ ":HARM:CONF:ELEM1 1", ":HARM:CONF:ELEM2 2", ":HARM:CONF:ELEM3 1", ":HARM1:PLLS I3", ":HARM1:ORD 0,40", ":HARM1:THD FUND", ":HARM2:PLLS EXT",
        ":HARM2:ORD 1,20", ":HARM2:THD TOT" });
    driver->SetNumOfItem(4);
    // The order matters: Cancel must still find 100 as the driver's maximum order, and OK then
    // replaces it with 40.
    for (int closing : { IDCANCEL, IDOK }) {
        Open([&](win::CDialog& dialog) {
            Click(dialog, IDC_WT_HARM_RECEIVE);
            EXPECT_EQ("/G6:２系統同時測定", zmotest::Selected(dialog, IDC_WT_HARM_OPTION));
            EXPECT_EQ("I3", zmotest::Selected(dialog, IDC_WT_HARM_H1_PLL));
            EXPECT_EQ("40", zmotest::Selected(dialog, IDC_WT_HARM_H1_OMAX));
            EXPECT_EQ("Hrm2", zmotest::Selected(dialog, 4443));
            // Receiving the two-group option also has to enable the second group, without the user
            // touching the option list.
            EXPECT_TRUE(IsEnabled(dialog, IDC_WT_HARM_H2_PLL));
            driver->SetNumOfItem(7);
            Click(dialog, closing);
        });
        EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
        EXPECT_EQ(closing == IDOK ? 40 : 100, Harmonics().H1Omax);
        EXPECT_EQ(closing == IDOK, Harmonics().Dual);
        EXPECT_EQ(closing == IDOK ? 12 : 0, Harmonics().H2Pll);
    }
    EXPECT_EQ(7, driver->GetNumOfItem()) << "OK gives the harmonics record alone";
}

TEST_F(HarmonicsDialogOnMeter, AMeterWithoutTheOptionClearsTheBoxAndAClearedBoxContactsNothing)
{
    // The meter now reports no harmonics option. The first Receive still connects and, finding
    // this, clears the box without a message.
    simulator.Meter().Config().options = "";
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_HARM_RECEIVE);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_WT_HARM_ENABLE));
        // Counted after that first Receive, whose traffic is legitimate. From here on the cleared
        // box must keep both buttons from connecting.
        const std::size_t before = simulator.Received().size();
        Click(dialog, IDC_WT_HARM_SEND);
        Click(dialog, IDC_WT_HARM_RECEIVE);
        EXPECT_EQ(before, simulator.Received().size()) << "no connection";
        EXPECT_TRUE(Focused(dialog, IDC_WT_HARM_ENABLE));
        Click(dialog, IDCANCEL);
    });
    // Two boxes for three clicks: one each for the Send and Receive that followed the clearing.
    ASSERT_EQ(2u, MessageBoxes().size()) << LastMessage();
    for (const MessageBoxRecord& box : MessageBoxes()) {
        EXPECT_EQ(kHarmonicsOff, box.text);
        EXPECT_EQ("エラー", box.caption);
        EXPECT_EQ(MB_ICONERROR, box.type & MB_ICONMASK);
    }
    EXPECT_TRUE(Harmonics().Enable) << "Cancel leaves the driver";
}

// Covers two stages of failure: a meter that accepts the connection but cannot take the settings,
// and one that cannot be reached.
TEST_F(HarmonicsDialogOnMeter, FailuresGiveTheirCodeAndTheDriversText)
{
    Preset({ ":INTEG:STAR" });
    simulator.Meter().Config().options = "";
    Open([&](win::CDialog& dialog) {
        // The integrator question comes first and has to be accepted before the send can fail. The
        // failure is therefore the second box, index 1.
        AnswerNextMessageBox(IDOK);
        Click(dialog, IDC_WT_HARM_SEND);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(2u, MessageBoxes().size()) << LastMessage();
    // Only the beginning is compared, by a search that can match at position 0 alone. The driver's
    // own text follows and is not fixed here.
    EXPECT_EQ(0u, MessageBoxes()[1].text.rfind("設定送信に失敗しました。Error(-8)\n\n", 0)) << MessageBoxes()[1].text;
    EXPECT_EQ("エラー", MessageBoxes()[1].caption);

    Reset();
    // Cancel left the driver's harmonics flag set, so Receive gets as far as the connection and
    // reports -1 instead of the cleared box.
    simulator.Stop();
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_HARM_RECEIVE);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("接続に失敗しました。Error(-1)\n\n", 0)) << MessageBoxes()[0].text;
}

TEST_F(HarmonicsDialogOnMeter, AMeasurementDisablesTheMeterButtons)
{
    // Set before the dialog opens, and both buttons are checked without any further action in the
    // dialog.
    host.measuring = true;
    Open([&](win::CDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_HARM_SEND));
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_HARM_RECEIVE));
        Click(dialog, IDCANCEL);
    });
}

} // namespace
