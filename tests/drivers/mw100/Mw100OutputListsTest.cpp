/*
 * Drives the DO, AO and PWM output lists and their detail dialogs through scripts, with a
 * simulated unit behind the driver. A list opens with the driver's records as rows, a detail
 * dialog edits the selected rows, and OK stores the rows in the driver while Cancel drops them.
 * Send and Receive work between the rows and the unit, so unit and driver can differ until OK. A
 * script runs while its dialog is shown, so driver records, host flags and prepared replies must
 * be set before the step that uses them.
 */
#include "drivers/mw100/CMw100AoListDlg.h"
#include "drivers/mw100/CMw100AoSetDlg.h"
#include "drivers/mw100/CMw100DoSetDlg.h"
#include "drivers/mw100/CMw100DoSetListDlg.h"
#include "drivers/mw100/CMw100PwmListDlg.h"
#include "drivers/mw100/CMw100PwmSetDlg.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"
#include "support/ListColumns.h"
#include "support/OutputDialogs.h"
#include "win/kernel/MouseMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zmotest {
namespace {

using dialogtest::BoxTexts;
using dialogtest::Choose;
using dialogtest::Chosen;
using dialogtest::EditSelected;
using dialogtest::IsEnabled;
using dialogtest::RowTexts;
using dialogtest::SelectedRows;
using dialogtest::SelectRows;
using Mw100Models::kDoModule;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetText;
using ListScript = std::function<void(win::CDialog&, CListCtrlEx&)>;
using DetailScript = std::function<void(win::CDialog&)>;

// A DO module in slot 0 (outputs 01 to 10), an AO module in slot 1 (11 to
// 18) and a PWM module in slot 2 (21 to 28), on the unit and in the driver.
class Mw100OutputLists : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since fitting modules works on the driver and the unit it
        // provides.
        Mw100UnitTest::SetUp();
        win::testing::Reset();
        FitModule(0, kDoModule, "MX125-MKC-M10");
        FitAoPwmModules();
    }
    // Opens a new dialog on the fixture's driver and returns the id of the button that closed it.
    // Rows are not carried from one run to the next; only what OK stored in the driver is. The
    // cast throws if the control is not a CListCtrlEx.
    template <class Dialog> INT_PTR Run(int listId, const ListScript& script)
    {
        Dialog dialog(&driver);
        return dialogtest::RunScripted<win::CDialog>(dialog, [&](win::CDialog& shown) {
            script(shown, dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(listId)));
        });
    }
    INT_PTR RunDo(const ListScript& script) { return Run<CMw100DoSetListDlg>(COutputListBase::kDoList, script); }
    INT_PTR RunAo(const ListScript& script) { return Run<CMw100AoListDlg>(COutputListBase::kAoList, script); }
    // The PWM dialog's list control goes by the AO list's id.
    INT_PTR RunPwm(const ListScript& script) { return Run<CMw100PwmListDlg>(COutputListBase::kAoList, script); }
    // Runs the script, then confirms with OK, so scripts need not click it themselves. The result
    // is the texts of the message boxes shown; an accepted edit is found in the record.
    template <class Dialog> static std::vector<std::string> Detail(CMw100AoPwmInfo& record, const DetailScript& script)
    {
        return dialogtest::ConfirmDetail<Dialog>(record, script);
    }
};

// DO lists.

TEST_F(Mw100OutputLists, WithoutADoModuleTheListIsEmptyAndClosingWritesNothing)
{
    driver.SetModuleType(0, 0);
    CMw100DoInfo odd;
    // A fail output differs from the alarm a fresh driver holds, so a write of defaults on closing
    // would be noticed.
    odd.Reset(CMw100DoInfo::kFail);
    driver.SetDoInfo(4, odd);
    for (const int button : { IDOK, IDCANCEL }) {
        EXPECT_EQ(button, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
            EXPECT_EQ(0, list.GetItemCount());
            Click(dialog, button);
        }));
        EXPECT_EQ(odd, driver.GetDoInfo(4));
    }
}

TEST_F(Mw100OutputLists, TheListsColumnsFitTheirSamplesOrHeadings)
{
    struct Column {
        const char* heading;
        const char* sample;
    };
    // The type column is measured against a long entry, and 励磁 and 保持 against their longer
    // opposites, because the heading alone would be too short a sample.
    const std::vector<Column> doColumns { { "ChNo.", "ChNo." }, { "種類", "メディア残量少" }, { "励磁", "非励磁" },
        { "保持", "非保持" }, { "動作", "動作" }, { "再ｱﾗｰﾑ", "再ｱﾗｰﾑ" } };
    RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(static_cast<int>(doColumns.size()), list.GetColumnCount()) << "the placeholder column is gone";
        win::LVCOLUMN first;
        first.mask = LVCF_FMT;
        ASSERT_TRUE(list.GetColumn(0, &first));
        // The low two bits of fmt hold the justification; the other bits are formatting flags and
        // are masked out.
        EXPECT_EQ(LVCFMT_CENTER, first.fmt & 3) << "the first column is centred too";
        for (std::size_t k = 0; k < doColumns.size(); ++k) {
            EXPECT_EQ(doColumns[k].heading, list.GetColumnText(static_cast<int>(k)));
            ExpectColumnFitsText(list, static_cast<int>(k), doColumns[k].sample);
        }
        Click(dialog, IDCANCEL);
    });
    RunPwm([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(10, list.GetColumnCount());
        for (int k = 0; k < 10; ++k)
            ExpectColumnFitsText(list, k, list.GetColumnText(k));
        EXPECT_EQ("周波数", list.GetColumnText(6));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mw100OutputLists, TheFirstSelectedRowsSettingsGoToEveryOtherSelectedRow)
{
    CMw100DoInfo third;
    third.Reset(CMw100DoInfo::kAlarm);
    third.Deenergize = 1;
    // This field has no column in the list. Comparing whole records at the end shows that it is
    // copied along with the visible ones.
    third.DoComUseAlarm = 1;
    driver.SetDoInfo(4, third);
    CMw100DoInfo untouched;
    // Output 5 lies between selected rows, so it shows that rows outside the selection keep their
    // settings.
    untouched.Reset(CMw100DoInfo::kError);
    driver.SetDoInfo(5, untouched);
    ASSERT_EQ(IDOK, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(10, list.GetItemCount());
        EXPECT_EQ((std::vector<std::string> { "04", "アラーム", "非励磁", "非保持", "OR", "OFF" }), RowTexts(list, 3));
        // Rows count from 0 and outputs from 1: rows 3, 5 and 9 are outputs 4, 6 and 10. Row 3
        // comes first, so its record opens in the detail dialog.
        SelectRows(list, { 3, 5, 9 });
        EditSelected(dialog, COutputListBase::kDoSetting, [](win::CDialog& detail) {
            EXPECT_EQ("非励磁", Chosen(detail, IDC_MW100_DO_DEENERGIZE)) << "the first selected row's record";
            Choose(detail, IDC_MW100_DO_MODE, "AND");
            Choose(detail, IDC_MW100_DO_HOLD, "保持");
            Click(detail, IDOK);
        });
        // The DO list keeps the whole selection after an edit, whereas the AO list keeps just the
        // first row.
        EXPECT_EQ((std::vector<int> { 3, 5, 9 }), SelectedRows(list));
        for (int row : { 3, 5, 9 })
            EXPECT_EQ((std::vector<std::string> { list.GetItemText(row, 0), "アラーム", "非励磁", "保持", "AND", "OFF" }),
                RowTexts(list, row));
        EXPECT_EQ("エラー出力", list.GetItemText(4, 1));
        Click(dialog, IDOK);
    }));
    CMw100DoInfo expected = third;
    // 保持 is stored as 1 and AND as 0; the other fields stay as in the first selected record.
    expected.Hold = 1;
    expected.Mode = 0;
    for (int number : { 4, 6, 10 })
        EXPECT_EQ(expected, driver.GetDoInfo(number)) << number;
    EXPECT_EQ(untouched, driver.GetDoInfo(5));
}

TEST_F(Mw100OutputLists, AManualOutputShowsHoldAndOkStoresIt)
{
    CMw100DoInfo manual;
    manual.Reset(CMw100DoInfo::kCom);
    // A manual output with hold off is put in the driver by hand. The row shows 保持 regardless, and
    // OK writes that back as 1, although nobody edited the row.
    manual.Hold = 0;
    driver.SetDoInfo(2, manual);
    CMw100DoInfo unknown;
    unknown.Type = 0x50;
    driver.SetDoInfo(3, unknown);
    ASSERT_EQ(IDOK, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        EXPECT_EQ("保持", list.GetItemText(1, 3));
        EXPECT_EQ("???", list.GetItemText(2, 1));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, driver.GetDoInfo(2).Hold);
}

TEST_F(Mw100OutputLists, ADoubleClickOnARowEditsIt)
{
    RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 1 });
        bool shown = false;
        // The script has to be waiting before the mouse messages are sent, because the double
        // click is what opens the detail dialog.
        win::testing::ScriptNextDialog([&](win::CDialog& detail) {
            shown = true;
            Choose(detail, IDC_MW100_DO_TYPE, "フェイル出力");
            Click(detail, IDOK);
        });
        RECT row {};
        ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
        const int x = (row.left + row.right) / 2;
        const int y = (row.top + row.bottom) / 2;
        // This is the order in which Windows reports a double click: the second press arrives as
        // WM_LBUTTONDBLCLK in place of a button down. On a release the button is already up, so
        // MK_LBUTTON is not set.
        for (const UINT message : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP })
            win::testing::SendMouse(list, message, x, y, message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
        // Lets messages that are still queued run before the result is checked.
        win::testing::PumpMessages(10);
        EXPECT_TRUE(shown);
        EXPECT_EQ("フェイル出力", list.GetItemText(1, 1));
        Click(dialog, IDCANCEL);
    });
    // The row had changed to a fail output, but Cancel leaves the driver's record with its former
    // type.
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.GetDoInfo(2).Type) << "Cancel";
}

TEST_F(Mw100OutputLists, ATypeChangeResetsTheDoSettingsAndDecidesWhatCanBeChanged)
{
    CMw100DoInfo record;
    record.Reset(CMw100DoInfo::kAlarm);
    // Hold and AND are the opposite of the defaults expected after the type changes below, so a
    // reset that did not happen would be seen.
    record.Hold = 1;
    record.Mode = 0;
    CMw100DoSetDlg detail(record);
    dialogtest::RunScripted<win::CDialog>(detail, [](win::CDialog& shown) {
        struct Case {
            const char* hold;
            const char* mode;
            bool reAlarm;
        };
        // Re-alarm can be chosen only with 非保持 and OR together; changing either one disables it.
        for (const Case& c : { Case { "非保持", "OR", true }, Case { "保持", "OR", false },
                 Case { "非保持", "AND", false } }) {
            Choose(shown, IDC_MW100_DO_HOLD, c.hold);
            Choose(shown, IDC_MW100_DO_MODE, c.mode);
            EXPECT_EQ(c.reAlarm, IsEnabled(shown, IDC_MW100_DO_REALARM)) << c.hold << c.mode;
        }
        Choose(shown, IDC_MW100_DO_MODE, "OR");
        Choose(shown, IDC_MW100_DO_REALARM, "ON");
        // Holding disables re-alarm but does not clear it, so ON is still shown. Only a type
        // change puts it back.
        Choose(shown, IDC_MW100_DO_HOLD, "保持");
        EXPECT_EQ("ON", Chosen(shown, IDC_MW100_DO_REALARM)) << "disabled, kept";

        // Manual fixes hold at 保持 and leaves the energizing choice as the one setting of the four
        // that can be changed.
        Choose(shown, IDC_MW100_DO_TYPE, "マニュアル");
        EXPECT_EQ("保持", Chosen(shown, IDC_MW100_DO_HOLD));
        EXPECT_TRUE(IsEnabled(shown, IDC_MW100_DO_DEENERGIZE));
        for (int id : { IDC_MW100_DO_HOLD, IDC_MW100_DO_MODE, IDC_MW100_DO_REALARM })
            EXPECT_FALSE(IsEnabled(shown, id)) << id;

        // An error output has fixed settings: all four controls show its defaults and are
        // disabled. OK still stores them, which is why Deenergize is 1 in the record afterwards.
        Choose(shown, IDC_MW100_DO_TYPE, "エラー出力");
        EXPECT_EQ((std::vector<std::string> { "非励磁", "非保持", "OR", "OFF" }),
            (std::vector<std::string> { Chosen(shown, IDC_MW100_DO_DEENERGIZE), Chosen(shown, IDC_MW100_DO_HOLD),
                Chosen(shown, IDC_MW100_DO_MODE), Chosen(shown, IDC_MW100_DO_REALARM) }));
        for (int id : { IDC_MW100_DO_DEENERGIZE, IDC_MW100_DO_HOLD, IDC_MW100_DO_MODE, IDC_MW100_DO_REALARM })
            EXPECT_FALSE(IsEnabled(shown, id)) << id;
        Click(shown, IDOK);
    });
    EXPECT_EQ(CMw100DoInfo::kError, record.Type);
    EXPECT_EQ(1, record.Deenergize);
}

TEST_F(Mw100OutputLists, AnUnknownDoTypeOpensAsAnAlarmAndOkNeedsEveryChoice)
{
    CMw100DoInfo record;
    record.Type = 0x50;
    // Set so that the dialog's 励磁 can only come from the alarm defaults and not from this record.
    record.Deenergize = 1;
    const CMw100DoInfo before = record;
    CMw100DoSetDlg detail(record);
    EXPECT_EQ(IDCANCEL, dialogtest::RunScripted<win::CDialog>(detail, [](win::CDialog& shown) {
        EXPECT_EQ("アラーム", Chosen(shown, IDC_MW100_DO_TYPE));
        EXPECT_EQ("励磁", Chosen(shown, IDC_MW100_DO_DEENERGIZE)) << "the alarm defaults";
        // Clears the choice, which a user cannot do with the mouse. OK then names the missing
        // setting and leaves the dialog open, so Cancel is needed to close it.
        dialogtest::ComboOf(shown, IDC_MW100_DO_MODE).SetCurSel(-1);
        Click(shown, IDOK);
        EXPECT_EQ(std::vector<std::string> { "動作の取得に失敗しました。" }, BoxTexts());
        Click(shown, IDCANCEL);
    }));
    // Opening as an alarm changes the controls alone; after Cancel the record has its unknown type
    // back untouched.
    EXPECT_EQ(before, record);
}

TEST_F(Mw100OutputLists, ASendThenCancelLeavesTheUnitWithTheSentAndTheDriverWithTheOldSettings)
{
    const CMw100DoInfo old = driver.GetDoInfo(1);
    Mark();
    EXPECT_EQ(IDCANCEL, RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 0 });
        EditSelected(dialog, COutputListBase::kDoSetting, [](win::CDialog& detail) {
            Choose(detail, IDC_MW100_DO_TYPE, "フェイル出力");
            Click(detail, IDOK);
        });
        // Sends the rows as they stand on screen, including the edit that has not been stored in
        // the driver.
        Click(dialog, COutputListBase::kSendButton);
        EXPECT_EQ(std::vector<std::string> {}, BoxTexts());
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(1, host.adminChecks);
    const Lines sent = SentWhileOpen();
    // One line for each of the ten DO outputs, not just for the edited one.
    ASSERT_EQ(10u, sent.size());
    EXPECT_EQ("XD001,FAIL", sent[0]);
    EXPECT_FALSE(driver.IsConnected()) << "closed after the send";
    EXPECT_EQ(old, driver.GetDoInfo(1));
    // The send closed the connection, so reading back needs a new one. What comes back is the fail
    // type, which shows that the unit kept what the driver did not.
    ASSERT_TRUE(driver.Open());
    ASSERT_TRUE(driver.ReceiveDoSettings());
    EXPECT_EQ(CMw100DoInfo::kFail, driver.GetDoInfo(1).Type);
}

TEST_F(Mw100OutputLists, ASendStopsAtEachRefusal)
{
    struct Case {
        const char* name;
        // Runs after the common state has been restored, and breaks one thing in it for its case.
        std::function<void()> arrange;
        std::vector<std::string> boxes;
        bool reached;
    };
    // The first three cases stop before a line goes out. The last gets as far as XD002, whose
    // refusal is quoted in the message box. Without an administrator no box appears at all.
    const Case cases[] = {
        { "no administrator", [&] { host.admin = false; }, {}, false },
        { "detached", [&] { driver.SetEnabled(false); },
            { "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。" }, false },
        { "no line", [&] { driver.SetPort(1); }, { "接続に失敗しました。127.0.0.1\n" }, false },
        { "refused", [&] { simulator.ReplyNext("XD002", "E1 212\r\n"); }, { "送信に失敗しました。\n\nE1 212\n" },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the boxes of the previous case. The lines after it undo what that case changed, so
        // the order of the cases does not matter.
        win::testing::Reset();
        host.admin = true;
        driver.SetEnabled(true);
        driver.SetPort(simulator.Port());
        c.arrange();
        Mark();
        RunDo([&](win::CDialog& dialog, CListCtrlEx&) {
            Click(dialog, COutputListBase::kSendButton);
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(c.boxes, BoxTexts());
        EXPECT_EQ(c.reached, !Sent().empty());
        EXPECT_FALSE(driver.IsConnected());
    }
}

TEST_F(Mw100OutputLists, AReceiveShowsTheUnitsSettingsAndAFailedOneLeavesTheRows)
{
    // The prepared answer covers two outputs. XD002,COM,DE_EN becomes a manual, de-energized row,
    // with hold shown as 保持.
    simulator.ReplyNext("XD?", "EA\r\nXD001,FAIL\r\nXD002,COM,DE_EN\r\nEN\r\n");
    RunDo([&](win::CDialog& dialog, CListCtrlEx& list) {
        Click(dialog, COutputListBase::kReceiveButton);
        EXPECT_EQ("フェイル出力", list.GetItemText(0, 1));
        EXPECT_EQ((std::vector<std::string> { "02", "マニュアル", "非励磁", "保持", "OR", "OFF" }), RowTexts(list, 1));

        // The second request is refused: the row received before stays, and the list still has its
        // ten rows.
        simulator.ReplyNext("XD?", "E1 404\r\n");
        Click(dialog, COutputListBase::kReceiveButton);
        EXPECT_EQ(std::vector<std::string> { "受信に失敗しました。\n\nE1 404\n" }, BoxTexts());
        EXPECT_EQ("フェイル出力", list.GetItemText(0, 1));
        EXPECT_EQ(10, list.GetItemCount());
        // OK stores the received rows, so the driver has output 1 as a fail output afterwards.
        Click(dialog, IDOK);
    });
    EXPECT_EQ(0, host.adminChecks) << "reading back asks no password";
    EXPECT_EQ(CMw100DoInfo::kFail, driver.GetDoInfo(1).Type);
}

TEST_F(Mw100OutputLists, UnitButtonsAreDisabledWhileMeasuring)
{
    // Set before the dialogs open; the buttons are checked as soon as each one is shown.
    host.measuring = true;
    const std::function<INT_PTR(const ListScript&)> lists[] = {
        [this](const ListScript& script) { return RunDo(script); },
        [this](const ListScript& script) { return RunAo(script); },
        [this](const ListScript& script) { return RunPwm(script); },
    };
    for (const auto& run : lists) {
        run([](win::CDialog& dialog, CListCtrlEx&) {
            EXPECT_FALSE(IsEnabled(dialog, COutputListBase::kSendButton));
            EXPECT_FALSE(IsEnabled(dialog, COutputListBase::kReceiveButton));
            Click(dialog, IDCANCEL);
        });
    }
}

// AO lists.

TEST_F(Mw100OutputLists, AoRowsShowTheReferenceOnlyForTransmissionOutputs)
{
    CMw100AoPwmInfo trans;
    trans.Reset(CMw100AoPwmInfo::kAoTrans);
    // Reference kind 1 is shown with the letter A, so channel 12 becomes A012; kind 0 is shown as
    // bare digits. Spans are kept in thousandths: 4000 appears as 4.000.
    trans.RefChType = 1;
    trans.RefChNo = 12;
    trans.Range = 1;
    trans.SpanMin = 4000;
    trans.SpanMax = 20000;
    trans.PowerMode = 1;
    driver.SetAoPwmInfo(11, trans);
    SetAoPwmType(12, CMw100AoPwmInfo::kUnused);
    RunAo([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(8, list.GetItemCount());
        EXPECT_EQ((std::vector<std::string> { "11", "伝送出力", "A012", "電流", "4.000", "20.000", "0.000",
                      "ﾌﾟﾘｾｯﾄ値", "前回値保持" }),
            RowTexts(list, 0));
        EXPECT_EQ((std::vector<std::string> { "12", "SKIP", "--", "電圧", "-10.000", "10.000", "0.000", "前回値保持",
                      "前回値保持" }),
            RowTexts(list, 1));
        // Row 2 is output 13, an output of free choice. Like SKIP it shows -- because its
        // reference is not used.
        EXPECT_EQ("--", list.GetItemText(2, 2)) << "任意出力";
        EXPECT_EQ(" No ", list.GetColumnText(0));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mw100OutputLists, AoRowsEditedTogetherShareTheFirstRecordWholeAndOnlyItStaysSelected)
{
    CMw100AoPwmInfo first;
    first.Reset(CMw100AoPwmInfo::kAoTrans);
    // The reference kind stays 0 here, so the detail dialog opens with 007 and no letter.
    first.RefChNo = 7;
    driver.SetAoPwmInfo(12, first);
    ASSERT_EQ(IDOK, RunAo([&](win::CDialog& dialog, CListCtrlEx& list) {
        SelectRows(list, { 1, 4, 6 });
        EditSelected(dialog, COutputListBase::kAoSetting, [](win::CDialog& detail) {
            EXPECT_EQ("007", GetText(detail, CAoPwmDetailDlg::kReference));
            // A small letter is accepted; the rows then show the capital and three digits.
            SetText(detail, CAoPwmDetailDlg::kReference, "a12");
            Click(detail, IDOK);
        });
        EXPECT_EQ((std::vector<int> { 1 }), SelectedRows(list));
        EXPECT_EQ(1, list.GetFocusedItem());
        for (int row : { 1, 4, 6 })
            EXPECT_EQ("A012", list.GetItemText(row, 2)) << row;
        Click(dialog, IDOK);
    }));
    for (int number : { 12, 15, 17 }) {
        EXPECT_EQ(1, driver.GetAoPwmInfo(number).RefChType) << number;
        EXPECT_EQ(12, driver.GetAoPwmInfo(number).RefChNo) << number;
        // The type was not touched in the detail dialog. Outputs 15 and 17 have it because the
        // whole record of output 12 is copied, not just the edited field.
        EXPECT_EQ(CMw100AoPwmInfo::kAoTrans, driver.GetAoPwmInfo(number).Type) << number;
    }
}

TEST_F(Mw100OutputLists, SkipDisablesEveryAoControlAndOkStoresTheSkipDefaults)
{
    CMw100AoPwmInfo record;
    record.Reset(CMw100AoPwmInfo::kAoCom);
    record.SpanMax = 5000;
    record.PowerMode = 1;
    // The output value is not among the settings that SKIP resets, so it has to survive the OK.
    record.OutputValue = 1234;
    EXPECT_EQ(std::vector<std::string> {}, Detail<CMw100AoSetDlg>(record, [](win::CDialog& detail) {
        Choose(detail, CAoPwmDetailDlg::kType, "SKIP");
        for (int id : { CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMax,
                 CAoPwmDetailDlg::kSpanMin, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
                 CAoPwmDetailDlg::kErrorMode })
            EXPECT_FALSE(IsEnabled(detail, id)) << id;
        // Text put in a disabled field must be ignored: 99 is outside the range, yet no box
        // appears and the default span is stored.
        SetText(detail, CAoPwmDetailDlg::kSpanMax, "99");
    }));
    CMw100AoPwmInfo expected;
    expected.Reset(CMw100AoPwmInfo::kUnused);
    expected.OutputValue = 1234;
    EXPECT_EQ(expected, record);
}

TEST_F(Mw100OutputLists, ARangeChangeWritesItsFullSpan)
{
    struct Case {
        bool pwm;
        const char* range;
        const char* max;
        const char* min;
    };
    for (const Case& c : { Case { false, "電流 20mA", "20.000", "4.000" }, Case { false, "電圧 10V", "10.000", "-10.000" },
             Case { true, "10ms", "100.000", "0.000" } }) {
        CMw100AoPwmInfo record;
        record.Reset(c.pwm ? CMw100AoPwmInfo::kPwmCom : CMw100AoPwmInfo::kAoCom);
        record.SpanMax = 1000;
        record.SpanMin = 500;
        // The AO record starts on range 1, the current range, so the first case chooses what is
        // already set and still gets the full span. The PWM record starts on 0, so 10ms is a
        // change.
        record.Range = c.pwm ? 0 : 1;
        const DetailScript script = [&](win::CDialog& detail) {
            // Opening must not write the full span over the record's own; that is left to choosing
            // a range.
            EXPECT_EQ("1.000", GetText(detail, CAoPwmDetailDlg::kSpanMax)) << "the record's span at opening";
            Choose(detail, CAoPwmDetailDlg::kRange, c.range);
            EXPECT_EQ(c.max, GetText(detail, CAoPwmDetailDlg::kSpanMax)) << c.range;
            EXPECT_EQ(c.min, GetText(detail, CAoPwmDetailDlg::kSpanMin)) << c.range;
        };
        if (c.pwm)
            Detail<CMw100PwmSetDlg>(record, script);
        else
            Detail<CMw100AoSetDlg>(record, script);
    }
}

TEST_F(Mw100OutputLists, AoOkChecksEachFieldInTurn)
{
    struct Case {
        const char* type;
        const char* max;
        const char* min;
        const char* reference;
        std::vector<std::string> boxes;
        // The last three values are compared only when no box is expected.
        int spanMax;
        int refKind;
        int refNo;
    };
    // Spans go down to thousandths before the check, so 10.0005 passes as 10000 while 10.5 is
    // refused. A maximum below the minimum, 2 and 5, is accepted. Only a transmission output needs
    // a reference: A001 to A300 or 001 to 060. For the free type a missing, 0 or too large number
    // is stored as 1, and A301 keeps its kind, giving 1 and 1.
    const Case cases[] = {
        { "任意出力", "10.5", "0", "", { "最大値が範囲外です。-10.000～10.000" }, 0, 0, 0 },
        { "任意出力", "10.0005", "0", "", {}, 10000, 0, 1 },
        { "任意出力", "2", "5", "", {}, 2000, 0, 1 },
        { "任意出力", "1", "-10.001", "", { "最小値が範囲外です。-10.000～10.000" }, 0, 0, 0 },
        { "伝送出力", "1", "0", "", { "参照チャネルを入力してください。" }, 0, 0, 0 },
        { "伝送出力", "1", "0", "a12", {}, 1000, 1, 12 },
        { "伝送出力", "1", "0", "A301", { "参照チャネルが範囲外です。A001～A300" }, 0, 0, 0 },
        { "任意出力", "1", "0", "A301", {}, 1000, 1, 1 },
        { "伝送出力", "1", "0", "61", { "参照チャネルが範囲外です。001～060" }, 0, 0, 0 },
        { "伝送出力", "1", "0", "060", {}, 1000, 0, 60 },
        { "任意出力", "1", "0", "0", {}, 1000, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.max) + " " + c.min + " " + c.reference);
        CMw100AoPwmInfo record;
        record.Reset(CMw100AoPwmInfo::kAoCom);
        const CMw100AoPwmInfo before = record;
        EXPECT_EQ(c.boxes, Detail<CMw100AoSetDlg>(record, [&](win::CDialog& detail) {
            // The reference is typed while it can be, then the type chosen.
            Choose(detail, CAoPwmDetailDlg::kType, "伝送出力");
            SetText(detail, CAoPwmDetailDlg::kReference, c.reference);
            Choose(detail, CAoPwmDetailDlg::kType, c.type);
            SetText(detail, CAoPwmDetailDlg::kSpanMax, c.max);
            SetText(detail, CAoPwmDetailDlg::kSpanMin, c.min);
        }));
        if (!c.boxes.empty()) {
            EXPECT_EQ(before, record) << "nothing reaches the record";
            continue;
        }
        EXPECT_EQ(c.spanMax, record.SpanMax);
        EXPECT_EQ(c.refKind, record.RefChType);
        EXPECT_EQ(c.refNo, record.RefChNo);
    }
}

TEST_F(Mw100OutputLists, AFailedCheckPutsTheFocusOnItsControl)
{
    CMw100AoPwmInfo record;
    Detail<CMw100AoSetDlg>(record, [](win::CDialog& detail) {
        // The preset may go beyond the span, up to 11.000 either way, so 12 is the value that
        // fails.
        SetText(detail, CAoPwmDetailDlg::kPreset, "12");
        Click(detail, IDOK);
        EXPECT_EQ(std::vector<std::string> { "プリセット値が範囲外です。-11.000～11.000" }, BoxTexts());
        EXPECT_EQ(detail.GetDlgItem(CAoPwmDetailDlg::kPreset), win::CWnd::GetFocus());
        // Corrects the field so that the OK that follows the script succeeds. The limit itself is
        // allowed: 11 is stored as 11000.
        SetText(detail, CAoPwmDetailDlg::kPreset, "11");
    });
    EXPECT_EQ(11000, record.Preset);
}

TEST_F(Mw100OutputLists, AoSendReportsTheFirstRefusedOutput)
{
    Mark();
    RunAo([&](win::CDialog& dialog, CListCtrlEx&) {
        // The box names the refused output before the explained error, unlike a DO refusal, which
        // shows the bare reply.
        simulator.ReplyNext("AO012", "E1 221\r\n");
        Click(dialog, COutputListBase::kSendButton);
        EXPECT_EQ(std::vector<std::string> { "送信に失敗しました。\n\nAO012 " + CMw100::ParseErrorReply("E1 221") + "\n" },
            BoxTexts());
        Click(dialog, IDCANCEL);
    });
    // The send stops at the refusal: the first output and AO012 went out, and the other six did
    // not.
    EXPECT_EQ(2u, SentWhileOpen().size());
}

// PWM lists.

TEST_F(Mw100OutputLists, PwmRowsShowAReferenceForEveryType)
{
    SetAoPwmType(22, CMw100AoPwmInfo::kUnused);
    CMw100AoPwmInfo trans;
    trans.Reset(CMw100AoPwmInfo::kPwmTrans);
    trans.RefChNo = 5;
    // Range 1 is 10ms for PWM, whereas for AO it stands for current.
    trans.Range = 1;
    trans.Pulse = 250;
    driver.SetAoPwmInfo(23, trans);
    RunPwm([&](win::CDialog& dialog, CListCtrlEx& list) {
        ASSERT_EQ(8, list.GetItemCount());
        EXPECT_EQ((std::vector<std::string> { "21", "任意出力", "001", "1ms", "0.000", "100.000", "1", "0.000",
                      "前回値保持", "前回値保持" }),
            RowTexts(list, 0));
        EXPECT_EQ("SKIP", list.GetItemText(1, 1));
        // Even a skipped PWM output shows its reference, where an AO row would show --.
        EXPECT_EQ("001", list.GetItemText(1, 2));
        const std::vector<std::string> third = RowTexts(list, 2);
        EXPECT_EQ((std::vector<std::string> { "23", "伝送出力", "005", "10ms" }),
            std::vector<std::string>(third.begin(), third.begin() + 4));
        // Column 6, headed 周波数, shows the Pulse field as a plain whole number, without the three
        // decimals of the spans.
        EXPECT_EQ("250", list.GetItemText(2, 6));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(Mw100OutputLists, PwmOkChecksThePulseAndTheTransmissionReference)
{
    struct Case {
        const char* type;
        const char* pulse;
        const char* reference;
        std::vector<std::string> boxes;
    };
    // The pulse must be from 1 to 30000, both limits included, whatever the type. The reference
    // rule is that of AO: needed for transmission only, with A300 the highest A channel.
    const Case cases[] = {
        { "任意出力", "0", "", { "パルス周期が範囲外です。1～30000" } },
        { "任意出力", "30001", "", { "パルス周期が範囲外です。1～30000" } },
        { "任意出力", "30000", "", {} },
        { "伝送出力", "1", "", { "参照チャネルを入力してください。" } },
        { "伝送出力", "1", "A300", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.pulse + " " + c.reference);
        CMw100AoPwmInfo record;
        record.Reset(CMw100AoPwmInfo::kPwmCom);
        EXPECT_EQ(c.boxes, Detail<CMw100PwmSetDlg>(record, [&](win::CDialog& detail) {
            // The reference field takes text while transmission is chosen; the type under test is
            // set after that.
            Choose(detail, CAoPwmDetailDlg::kType, "伝送出力");
            SetText(detail, CAoPwmDetailDlg::kReference, c.reference);
            Choose(detail, CAoPwmDetailDlg::kType, c.type);
            SetText(detail, CAoPwmDetailDlg::kPulse, c.pulse);
        }));
        if (c.boxes.empty()) {
            EXPECT_EQ(std::atoi(c.pulse), record.Pulse);
        }
    }
}

TEST_F(Mw100OutputLists, APwmSendSucceedsThoughTheUnitRefusesOneOutput)
{
    Mark();
    RunPwm([&](win::CDialog& dialog, CListCtrlEx&) {
        // PWM outputs are addressed with AO lines as well, so AO022 is the second PWM output.
        simulator.ReplyNext("AO022", "E1 221\r\n");
        Click(dialog, COutputListBase::kSendButton);
        EXPECT_EQ(std::vector<std::string> {}, BoxTexts());
        Click(dialog, IDCANCEL);
    });
    // Unlike the AO list's send, this one carries on past the refusal: eight AO and eight PWM
    // outputs make 16 lines.
    EXPECT_EQ(16u, SentWhileOpen().size()) << "every AO and PWM output";
}

} // namespace
} // namespace zmotest
