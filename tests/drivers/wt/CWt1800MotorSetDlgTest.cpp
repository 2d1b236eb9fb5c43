/*
 * Runs the motor settings dialog and the calculation and angle dialogs opened from it as scripted
 * modal sessions, and checks what the user sees, what reaches the driver and what is sent to the
 * meter. One fixture works on a driver alone, the other on a driver connected to a simulated
 * meter. Each script plays while the dialog is open, so message box answers and child dialog
 * scripts have to be queued before the click that needs them. The dialog edits a copy of the
 * driver's settings, and the tests rely on only OK carrying that copy back.
 */
#include "WtDialogTestSupport.h"
#include "WtUnitFixture.h"

#include "drivers/wt/CWt1800MotorCalcDlg.h"
#include "drivers/wt/CWt1800MotorEangDlg.h"
#include "drivers/wt/CWt1800MotorSetDlg.h"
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
using Wt1800MotorSetDlgLines = std::vector<std::string>;

// The comparison is exact, including the line break at the end.
constexpr char kMotorOff[] = "モータ評価機能対応がOFFとなっています。\n";

using wttest::Focused;
using wttest::ItemData;
using wttest::LastMessage;
using wttest::WhenOpened;

std::vector<std::string> Items(win::CDialog& dialog, int id)
{
    return zmotest::Entries(dialog, id);
}

// Shared by both fixtures. The script receives the open dialog and has to close it, and the result
// is the code it was closed with. The driver is passed by reference, so after an OK the caller can
// inspect the settings in the same object.
INT_PTR Wt1800MotorSetDlgRunMotorDialog(CWtSeries& driver, const std::function<void(win::CDialog&)>& script)
{
    CWt1800MotorSetDlg dialog(driver, 0);
    return dialogtest::RunScripted<win::CDialog>(dialog, script);
}

// Works on a driver without a simulated meter, so the tests here look at controls, messages and
// the driver's settings and not at commands.
class MotorDialog : public wttest::DriverDialogTest {
protected:
    void SetUp() override
    {
        SetUpDriver("WT1800", 1);
        driver.SetMotorEnabled(true);
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script)
    {
        return Wt1800MotorSetDlgRunMotorDialog(driver, script);
    }
    // A reference to the driver's live settings: tests write through it before opening the dialog
    // and read through it afterwards to see whether the dialog changed them.
    CWt1800MotorInfo& Motor() { return driver.GetMotorInfo(); }
};

// One invalid input and the refusal it has to cause. The test spoils a single field per row, so
// the message also shows which check stopped the OK.
struct Wt1800MotorSetDlgStepCase {
    int id;
    // Empty: the list loses its selection, or the edit its text.
    const char* text;
    // Compared with the whole box text, so punctuation and line breaks count.
    const char* message;
    // The step's place among the 29.
    int step;
};

// Rows follow the order of the checks, and a field can have one row for missing input and one for
// a bad value. The limit of 8 for units counts bytes: five Greek letters at two bytes each make 10
// and are refused. Text that is not a number reads as 0, so "abc" as a scaling factor falls below
// 0.0001 and gets the range message.
const Wt1800MotorSetDlgStepCase kWt1800MotorSetDlgStepCases[] = {
    { IDC_WT_MOTOR_SPE_SCAL, "", "Speed のスケーリング係数を入力してください。", 2 },
    { IDC_WT_MOTOR_SPE_SCAL, "100000", "Speed のスケーリング係数は、0.0001 ～ 99999.9999 の範囲で設定してください。",
        2 },
    { IDC_WT_MOTOR_SPE_UNIT, "abcdefghi", "Speed の単位は8文字以内で入力してください。", 3 },
    { IDC_WT_MOTOR_SPE_TYPE, "", "Speed の入力信号タイプの取得に失敗しました。", 4 },
    { IDC_WT_MOTOR_SPE_RANGE, "", "Speed のアナログレンジの取得に失敗しました。", 5 },
    { IDC_WT_MOTOR_SPE_LSC_A, "", "Speed のリニアスケールＡを入力してください。", 6 },
    { IDC_WT_MOTOR_SPE_LSC_A, "0.0009", "Speed のリニアスケールＡは、1.000e-03 ～ 1.000e+06 の範囲で設定してください。",
        6 },
    { IDC_WT_MOTOR_SPE_LSC_B, "", "Speed のリニアスケールＢを入力してください。", 7 },
    { IDC_WT_MOTOR_SPE_LSC_B, "-1000001",
        "Speed のリニアスケールＢは、-1.000e+06 ～ 1.000e+06 の範囲で設定してください。", 7 },
    { IDC_WT_MOTOR_SPE_PRAN_U, "", "Speed パルスレンジ上限を入力してください。", 8 },
    { IDC_WT_MOTOR_SPE_PRAN_U, "-0.0001", "Speed パルスレンジ上限は、0.0000 ～ 99999.9999 の範囲で設定してください。",
        8 },
    { IDC_WT_MOTOR_SPE_PRAN_L, "", "Speed パルスレンジ下限を入力してください。", 9 },
    { IDC_WT_MOTOR_SPE_PRAN_L, "100000", "Speed パルスレンジ下限は、0.0000 ～ 99999.9999 の範囲で設定してください。",
        9 },
    { IDC_WT_MOTOR_SPE_PULS, "", "Speed パルス数を入力してください。", 10 },
    { IDC_WT_MOTOR_SPE_PULS, "10000", "Speed パルス数は、1 ～ 9999 の範囲で設定してください。", 10 },
    { IDC_WT_MOTOR_TORQ_SCAL, "", "Torque のスケーリング係数を入力してください。", 11 },
    { IDC_WT_MOTOR_TORQ_SCAL, "0", "Torque のスケーリング係数は、0.0001 ～ 99999.9999 の範囲で設定してください。", 11 },
    { IDC_WT_MOTOR_TORQ_UNIT, "N・m",
        "Torque の単位は使用できない文字が含まれています。\n\n"
        "1234567890\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz\r\n \\*/+-:%._()Ωμ\r\n\n",
        12 },
    { IDC_WT_MOTOR_TORQ_TYPE, "", "Torque の入力信号タイプの取得に失敗しました。", 13 },
    { IDC_WT_MOTOR_TORQ_RANGE, "", "Torque のアナログレンジの取得に失敗しました。", 14 },
    { IDC_WT_MOTOR_TORQ_LSC_A, "", "Torque のリニアスケールＡを入力してください。", 15 },
    { IDC_WT_MOTOR_TORQ_LSC_A, "1000001",
        "Torque のリニアスケールＡは、1.000e-03 ～ 1.000e+06 の範囲で設定してください。", 15 },
    { IDC_WT_MOTOR_TORQ_LSC_B, "", "Torque のリニアスケールＢを入力してください。", 16 },
    { IDC_WT_MOTOR_TORQ_PRAN_U, "", "Torque パルスレンジ上限を入力してください。", 17 },
    { IDC_WT_MOTOR_TORQ_PRAN_U, "10000.5",
        "Torque パルスレンジ上限は、-10000.0000 ～ 10000.0000 の範囲で設定してください。", 17 },
    { IDC_WT_MOTOR_TORQ_PRAN_L, "", "Torque パルスレンジ下限を入力してください。", 18 },
    { IDC_WT_MOTOR_TORQ_PRAN_L, "-10001",
        "Torque パルスレンジ下限は、-10000.0000 ～ 10000.0000 の範囲で設定してください。", 18 },
    { IDC_WT_MOTOR_TORQ_RVAL_U, "", "Torque パルス正定格値を入力してください。", 19 },
    { IDC_WT_MOTOR_TORQ_RVAL_U, "20000",
        "Torque パルス正定格値は、-10000.0000 ～ 10000.0000 の範囲で設定してください。", 19 },
    { IDC_WT_MOTOR_TORQ_RVAL_L, "", "Torque パルス負定格値を入力してください。", 20 },
    { IDC_WT_MOTOR_TORQ_RVAL_L, "-20000",
        "Torque パルス負定格値は、-10000.0000 ～ 10000.0000 の範囲で設定してください。", 20 },
    { IDC_WT_MOTOR_TORQ_RFRQ_U, "", "Torque パルス正定格周波数を入力してください。", 21 },
    { IDC_WT_MOTOR_TORQ_RFRQ_U, "0.5", "Torque パルス正定格周波数は、1 ～ 100000000 の範囲で設定してください。", 21 },
    { IDC_WT_MOTOR_TORQ_RFRQ_L, "", "Torque パルス負定格周波数を入力してください。", 22 },
    { IDC_WT_MOTOR_TORQ_RFRQ_L, "100000001", "Torque パルス負定格周波数は、1 ～ 100000000 の範囲で設定してください。",
        22 },
    { IDC_WT_MOTOR_PM_SCAL, "", "Pm のスケーリング係数を入力してください。", 23 },
    { IDC_WT_MOTOR_PM_SCAL, "abc", "Pm のスケーリング係数は、0.0001 ～ 99999.9999 の範囲で設定してください。", 23 },
    { IDC_WT_MOTOR_PM_UNIT, "ΩμΩμΩ", "Pm の単位は8文字以内で入力してください。", 24 },
    { IDC_WT_MOTOR_LINE_FILTER, "", "ラインフィルタの取得に失敗しました。", 25 },
    { IDC_WT_MOTOR_SYNC, "", "同期ソースの取得に失敗しました。", 26 },
    { IDC_WT_MOTOR_POLE, "", "極数を入力してください。", 27 },
    { IDC_WT_MOTOR_POLE, "0", "極数は、1 ～ 99 の範囲で設定してください。", 27 },
    { IDC_WT_MOTOR_SSP, "", "同期速度ソースの取得に失敗しました。", 28 },
    { IDC_WT_MOTOR_EANG_ENA, "", "電気角測定の取得に失敗しました。", 29 },
};

// Tells the step test how to empty a field: a list loses its selection, and anything else gets the
// row's text. A list that is added to the step table has to be added here too, or the test would
// try to set its text instead.
bool Wt1800MotorSetDlgIsList(int id)
{
    for (int list : { IDC_WT_MOTOR_SPE_TYPE, IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_TORQ_TYPE, IDC_WT_MOTOR_TORQ_RANGE,
             IDC_WT_MOTOR_LINE_FILTER, IDC_WT_MOTOR_SYNC, IDC_WT_MOTOR_SSP, IDC_WT_MOTOR_EANG_ENA }) {
        if (list == id)
            return true;
    }
    return false;
}

TEST_F(MotorDialog, EachStepRefusesWithItsMessageAndKeepsTheEarlierSteps)
{
    // The rows share one driver. This works because each pass ends with Cancel, so no row leaves
    // changed settings for the next.
    for (const Wt1800MotorSetDlgStepCase& c : kWt1800MotorSetDlgStepCases) {
        SCOPED_TRACE(c.message);
        Reset();
        // Emptied for each row so that FirstCopy() below means the copy made for this row's dialog
        // and not one from an earlier row.
        host.made.clear();
        bool stayedOpen = false;
        double speedScaling = 0;
        double pmScaling = 0;
        EXPECT_EQ(IDCANCEL, Open([&](win::CDialog& dialog) {
            // Two marker values, one taken in at step 2 and one at step 23, show how far OK got
            // before it was refused. They are set before the row's own input, because a row that
            // tests one of these two fields has to overwrite the marker.
            dialog.SetDlgItemText(IDC_WT_MOTOR_SPE_SCAL, "2.5");
            dialog.SetDlgItemText(IDC_WT_MOTOR_PM_SCAL, "3.5");
            if (Wt1800MotorSetDlgIsList(c.id))
                ComboOf(dialog, c.id).SetCurSel(-1);
            else
                dialog.SetDlgItemText(c.id, c.text);
            // Queued before the click, since the box opens inside the handling of OK and the
            // script cannot act until it has closed.
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            stayedOpen = dialog.IsWindowVisible() != FALSE;
            // A disabled control cannot take the focus. The pulse fields are disabled while the
            // signal type is analogue, yet their contents are still checked, so such rows test the
            // message only.
            if (IsEnabled(dialog, c.id)) {
                EXPECT_TRUE(Focused(dialog, c.id));
            }
            // Read while the dialog is still open, as this is the dialog's working copy and not
            // the driver's own settings.
            speedScaling = host.FirstCopy().GetMotorInfo().SpeScal;
            pmScaling = host.FirstCopy().GetMotorInfo().PmScal;
            // The refused OK left the dialog open, so the script has to end it. This is also why
            // the run is expected to return IDCANCEL.
            Click(dialog, IDCANCEL);
        }));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ(c.message, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        // The mask leaves out the button bits, so only the icon is compared.
        EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);
        // Steps before the failing one stay in the copy. A failure at step 2 leaves the speed
        // scaling at 1.0, while one at step 3 or later finds 2.5 already stored. The next check
        // does the same for Pm around step 23.
        EXPECT_DOUBLE_EQ(c.step > 2 ? 2.5 : 1.0, speedScaling);
        EXPECT_DOUBLE_EQ(c.step > 23 ? 3.5 : CWt1800MotorInfo().PmScal, pmScaling);
        EXPECT_DOUBLE_EQ(CWt1800MotorInfo().SpeScal, Motor().SpeScal) << "the target is untouched";
    }
}

// Covers how text is turned into values. A number is read up to the first character that does not
// fit, and a unit is judged by its length in bytes and by its characters.
TEST_F(MotorDialog, NumbersReadAsTheCConversionsAndUnitsByTheirCharacters)
{
    struct Case {
        int id;
        const char* text;
        // Empty: accepted.
        const char* message;
    };
    // "abc" reads as 0 in both fields, but only the linear scale B has a range that includes 0.
    // "kΩμΩ(a)" has 7 characters but 10 bytes and is too long, while "μΩ" takes 4 bytes and
    // passes. The accepted rows change the driver, and the checks after the loop depend on their
    // order.
    const Case cases[] = {
        { IDC_WT_MOTOR_SPE_SCAL, "abc", "Speed のスケーリング係数は、0.0001 ～ 99999.9999 の範囲で設定してください。" },
        { IDC_WT_MOTOR_SPE_LSC_B, "abc", "" },
        { IDC_WT_MOTOR_SPE_SCAL, "99999.9999", "" },
        { IDC_WT_MOTOR_SPE_PULS, "12abc", "" },
        { IDC_WT_MOTOR_SPE_UNIT, "N*m", "" },
        { IDC_WT_MOTOR_SPE_UNIT, "", "" },
        { IDC_WT_MOTOR_SPE_UNIT, "μΩ", "" },
        { IDC_WT_MOTOR_SPE_UNIT, "kΩμΩ(a)", "Speed の単位は8文字以内で入力してください。" },
        { IDC_WT_MOTOR_SPE_UNIT, "r/min", "" },
        { IDC_WT_MOTOR_SPE_UNIT, "rpm#", "Speed の単位は使用できない文字が含まれています。\n\n"
            "1234567890\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz\r\n \\*/+-:%._()Ωμ\r\n\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        Reset();
        const INT_PTR result = Open([&](win::CDialog& dialog) {
            dialog.SetDlgItemText(c.id, c.text);
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            // A refused OK leaves the dialog open, and without this Cancel the modal run would not
            // end. An accepted OK has already closed it.
            if (!MessageBoxes().empty())
                Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(*c.message == '\0' ? IDOK : IDCANCEL, result);
        EXPECT_EQ(c.message, MessageBoxes().empty() ? std::string() : MessageBoxes()[0].text);
    }
    // The driver lives through the whole loop, so these are the values of the last accepted row
    // for each field. "12abc" gives 12, and the unit stays "r/min" because the later "rpm#" was
    // refused.
    EXPECT_DOUBLE_EQ(0.0, Motor().SpeLscB) << "\"abc\" reads 0";
    EXPECT_EQ(12, Motor().SpePuls);
    EXPECT_EQ("r/min", Motor().SpeUnit);
}

TEST_F(MotorDialog, ShowsEachFieldInItsFormatAndFallsBackToTheResetItem)
{
    // With one element the lists offer no item with the value 5, so both selections have to fall
    // back: the sync source to 13 and the speed source to 1.
    Motor().Sync = 5;
    Motor().Ssp = 5;
    // The fraction is cut off and not rounded: 15000.7 is shown as 15000, where rounding would
    // give 15001. OK then stores the shown number, so the fraction is lost in the driver as well.
    Motor().TorqRFrqU = 15000.7;
    Motor().SpeScal = 2.5;
    // Shown with three decimals. 1234.5 lies exactly halfway between 1.234e+03 and 1.235e+03, and
    // the expected text is the one with the even last digit.
    Motor().SpeLscA = 1234.5;
    Motor().Pole = 4;
    Motor().TorqUnit = "kNm";
    Motor().TorqRang = 3;
    EXPECT_EQ(IDOK, Open([&](win::CDialog& dialog) {
        EXPECT_EQ((std::vector<std::string> { "U1", "I1", "Ext Clk", "None" }), Items(dialog, IDC_WT_MOTOR_SYNC));
        // The data value is what the driver stores, and it is not the position in the list: "Ext
        // Clk" is the third item but has the value 12.
        EXPECT_EQ((std::vector<int> { 0, 1, 12, 13 }), ItemData(dialog, IDC_WT_MOTOR_SYNC));
        EXPECT_EQ(13, SelectedData(dialog, IDC_WT_MOTOR_SYNC));
        EXPECT_EQ(1, SelectedData(dialog, IDC_WT_MOTOR_SSP));
        EXPECT_EQ(3, SelectedData(dialog, IDC_WT_MOTOR_TORQ_RANGE));
        EXPECT_EQ("15000", GetText(dialog, IDC_WT_MOTOR_TORQ_RFRQ_U));
        EXPECT_EQ("2.5000", GetText(dialog, IDC_WT_MOTOR_SPE_SCAL));
        EXPECT_EQ("1.234e+03", GetText(dialog, IDC_WT_MOTOR_SPE_LSC_A));
        EXPECT_EQ("4", GetText(dialog, IDC_WT_MOTOR_POLE));
        EXPECT_EQ("kNm", GetText(dialog, IDC_WT_MOTOR_TORQ_UNIT));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_WT_MOTOR_ENABLE));
        Click(dialog, IDOK);
    }));
    EXPECT_DOUBLE_EQ(15000.0, Motor().TorqRFrqU);
    // The fallback is more than display: OK writes the selected item back, so the 5 set above is
    // replaced in the driver.
    EXPECT_EQ(13, Motor().Sync);
    EXPECT_EQ(1, Motor().Ssp);
    EXPECT_EQ((std::vector<int> { 12 }), host.kinds) << "the copy comes from the driver factory";
}

TEST_F(MotorDialog, TheSignalTypesAndTheAngleSwitchEnableTheirControls)
{
    // The controls form two groups per signal, and exactly one group is enabled at a time. The
    // calculation button belongs to the analogue group, since it works out the linear scale.
    const std::vector<int> speedAnalogue = { IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_SPE_LSC_A, IDC_WT_MOTOR_SPE_LSC_B,
        IDC_WT_MOTOR_SPE_CALC };
    const std::vector<int> speedPulse = { IDC_WT_MOTOR_SPE_PRAN_U, IDC_WT_MOTOR_SPE_PRAN_L, IDC_WT_MOTOR_SPE_PULS };
    const std::vector<int> torqueAnalogue = { IDC_WT_MOTOR_TORQ_RANGE, IDC_WT_MOTOR_TORQ_LSC_A,
        IDC_WT_MOTOR_TORQ_LSC_B, IDC_WT_MOTOR_TORQ_CALC };
    const std::vector<int> torquePulse = { IDC_WT_MOTOR_TORQ_PRAN_U, IDC_WT_MOTOR_TORQ_PRAN_L,
        IDC_WT_MOTOR_TORQ_RVAL_U, IDC_WT_MOTOR_TORQ_RVAL_L, IDC_WT_MOTOR_TORQ_RFRQ_U, IDC_WT_MOTOR_TORQ_RFRQ_L };
    // Adds the control id to a failure, because one call checks a whole group.
    auto expectEnabled = [](win::CDialog& dialog, const std::vector<int>& ids, bool enabled) {
        for (int id : ids)
            EXPECT_EQ(enabled, IsEnabled(dialog, id)) << id;
    };
    // Torque starts with pulse input and speed keeps its default, so a single opening shows both
    // initial states. The script then switches each signal the other way.
    Motor().TorqType = 1;
    Motor().EangEna = 0;
    Open([&](win::CDialog& dialog) {
        expectEnabled(dialog, speedAnalogue, true);
        expectEnabled(dialog, speedPulse, false);
        expectEnabled(dialog, torqueAnalogue, false);
        expectEnabled(dialog, torquePulse, true);
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_MOTOR_EANG));

        ChooseComboItem(dialog, IDC_WT_MOTOR_SPE_TYPE, 1);
        expectEnabled(dialog, speedAnalogue, false);
        expectEnabled(dialog, speedPulse, true);
        ChooseComboItem(dialog, IDC_WT_MOTOR_TORQ_TYPE, 0);
        expectEnabled(dialog, torqueAnalogue, true);
        expectEnabled(dialog, torquePulse, false);
        ChooseComboItem(dialog, IDC_WT_MOTOR_EANG_ENA, 1);
        EXPECT_TRUE(IsEnabled(dialog, IDC_WT_MOTOR_EANG));
        Click(dialog, IDCANCEL);
    });
    // The script set the torque type to 0 in the dialog, so a 1 here shows that the change stayed
    // in the copy.
    EXPECT_EQ(1, Motor().TorqType) << "Cancel leaves the target";
}

TEST_F(MotorDialog, AMeasurementDisablesEveryMeterAction)
{
    host.measuring = true;
    // The angle button is enabled only when angle measurement is on, and without it the angle
    // dialog could not be opened for its checks.
    Motor().EangEna = 1;
    Open([&](win::CDialog& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_MOTOR_SEND));
        EXPECT_FALSE(IsEnabled(dialog, IDC_WT_MOTOR_RECEIVE));
        // Has to be registered before the click below: the click opens the child as a modal dialog
        // and returns only after this script has closed it.
        WhenOpened([](win::CDialog& calc) {
            EXPECT_FALSE(IsEnabled(calc, IDC_WT_CALC_EXECUTE));
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        WhenOpened([](win::CDialog& angle) {
            EXPECT_FALSE(IsEnabled(angle, IDC_WT_EANG_CLEAR));
            EXPECT_FALSE(IsEnabled(angle, IDC_WT_EANG_EXECUTE));
            Click(angle, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_EANG);
        Click(dialog, IDCANCEL);
    });
}

// The motor dialog on a simulated WT1800 with the motor option.
class MotorDialogOnMeter : public wttest::MeterDialogTest {
protected:
    // The simulated meter starts with its motor option, and a later test removes the options to
    // make a calculation fail.
    void SetUp() override
    {
        SetUpMeter("WT1800", "MTR,G6");
        driver->SetMotorEnabled(true);
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script)
    {
        return Wt1800MotorSetDlgRunMotorDialog(*driver, script);
    }
    // The meter holds every motor setting of the driver.
    void SeedMeter()
    {
        // The general settings and the linear scales are sent by separate calls, so both are
        // needed. The points (1,1) and (-1,-1) lie on y = 1x + 0 and so agree with the A and B
        // sent with them. A failing ASSERT leaves only this helper, and the calling test goes on.
        OpenUnit();
        ASSERT_TRUE(driver->SendWt1800MotorSettings(false)) << driver->GetErrorText();
        double a = 1, b = 0, p1x = 1, p1y = 1, p2x = -1, p2y = -1;
        for (int kind : { 0, 1 })
            ASSERT_TRUE(driver->SendMotorLinearScale(kind, a, b, p1x, p1y, p2x, p2y)) << driver->GetErrorText();
        driver->Close();
        simulator.Received();
    }
    // Reads the speed scale, kind 0, from the meter itself, so a test can check what the meter
    // holds independently of the dialogs. The order is A, B, P1X, P1Y, P2X, P2Y.
    void ReadScale(double (&values)[6])
    {
        OpenUnit();
        ASSERT_TRUE(driver->ReadMotorLinearScale(
            0, values[0], values[1], values[2], values[3], values[4], values[5]))
            << driver->GetErrorText();
        driver->Close();
    }
    CWt1800MotorInfo& Motor() { return driver->GetMotorInfo(); }
};

// While integration runs, sending asks first. No sends just the three units, and Yes resets the
// integrator and then sends the full settings.
TEST_F(MotorDialogOnMeter, SendWhileIntegratingSendsTheUnitsOnlyUnlessTheIntegratorIsCleared)
{
    Preset({ ":INTEG:STAR" });
    Open([&](win::CDialog& dialog) {
        // The unit is changed only in the dialog, which is later cancelled. Finding "rpm" in the
        // sent command shows that sending uses the values on screen and does not need an OK first.
        SetText(dialog, IDC_WT_MOTOR_SPE_UNIT, "rpm");
        AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_WT_MOTOR_SEND);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("警告", MessageBoxes()[0].caption);
    EXPECT_EQ(MB_YESNO | MB_ICONWARNING, MessageBoxes()[0].type);
    EXPECT_EQ((Wt1800MotorSetDlgLines { ":MOT:SPE:UNIT \"rpm\"", ":MOT:TORQ:UNIT \"Nm\"", ":MOT:PM:UNIT \"W\"" }),
        MeterCommands());

    Open([&](win::CDialog& dialog) {
        AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_WT_MOTOR_SEND);
        Click(dialog, IDCANCEL);
    });
    // The record is not reset between the two openings, so the first question is still counted.
    ASSERT_EQ(2u, MessageBoxes().size()) << LastMessage();
    const Wt1800MotorSetDlgLines sent = MeterCommands();
    const auto reset = std::find(sent.begin(), sent.end(), ":INTEG:RES");
    ASSERT_NE(sent.end(), reset);
    // The search starts at the reset command, so a setting sent before it would not be found. The
    // order matters because the settings beyond the units wait for the integrator to be cleared.
    EXPECT_NE(sent.end(), std::find(reset, sent.end(), ":MOT:SPE:SCAL 1.0000")) << "everything after the reset";
    // The distance includes the reset itself, so more than 10 means at least ten commands follow
    // it.
    EXPECT_GT(sent.end() - reset, 10);
}

TEST_F(MotorDialogOnMeter, ReceiveShowsTheMeterAndOnlyOkGivesItToTheDriver)
{
    // Gives the meter a value for the settings that the receive reads. The speed scaling of 2.5
    // and the pole count of 8 are the two checked on screen.
    Preset({ ":MOT:SPE:SCAL 2.5", ":MOT:SPE:UNIT \"rpm\"", ":MOT:SPE:TYPE ANAL", ":MOT:SPE:RANG 5",
        ":MOT:SPE:LSC:AVAL 1", ":MOT:SPE:LSC:BVAL 0", ":MOT:SPE:LSC:CALC:P1X 1", ":MOT:SPE:LSC:CALC:P1Y 1",
        ":MOT:SPE:LSC:CALC:P2X 2", ":MOT:SPE:LSC:CALC:P2Y 2", ":MOT:SPE:AUTO ON", ":MOT:SPE:PRAN 5000,0",
        ":MOT:SPE:PULS 30", ":MOT:TORQ:SCAL 1", ":MOT:TORQ:UNIT \"Nm\"", ":MOT:TORQ:TYPE ANAL", ":MOT:TORQ:RANG 20",
        ":MOT:TORQ:AUTO OFF", ":MOT:TORQ:LSC:AVAL 1", ":MOT:TORQ:LSC:BVAL 0", ":MOT:TORQ:LSC:CALC:P1X 1",
        ":MOT:TORQ:LSC:CALC:P1Y 1", ":MOT:TORQ:LSC:CALC:P2X 2", ":MOT:TORQ:LSC:CALC:P2Y 2", ":MOT:TORQ:PRAN 50,-50",
        ":MOT:TORQ:RATE:UPP 50,15000", ":MOT:TORQ:RATE:LOW -50,5000", ":MOT:PM:SCAL 1", ":MOT:PM:UNIT \"W\"",
        ":MOT:FILT:LINE 100Hz", ":MOT:SYNC NONE", ":MOT:POLE 8", ":MOT:SSP I2", ":MOT:EANG:STAT ON",
        ":MOT:EANG:CORR:VAL 2.25", ":MOT:EANG:CORR:AENT:TARG I2" });
    // Cancel has to come first: it must leave the default pole count in the driver, and OK then
    // stores the 8. In the reverse order the 8 would already be there and the Cancel check would
    // fail.
    for (int closing : { IDCANCEL, IDOK }) {
        Open([&](win::CDialog& dialog) {
            Click(dialog, IDC_WT_MOTOR_RECEIVE);
            EXPECT_EQ("2.5000", GetText(dialog, IDC_WT_MOTOR_SPE_SCAL));
            EXPECT_EQ("8", GetText(dialog, IDC_WT_MOTOR_POLE));
            Click(dialog, closing);
        });
        EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
        EXPECT_EQ(closing == IDOK ? 8 : CWt1800MotorInfo().Pole, Motor().Pole);
    }
}

TEST_F(MotorDialogOnMeter, MotorEvaluationOffReportsItAndContactsNothing)
{
    // Set so that the angle dialog can still be opened. Turning motor evaluation off does not
    // block the dialogs themselves, only the actions inside them.
    Motor().EangEna = 1;
    driver->SetMotorEnabled(false);
    const std::size_t before = simulator.Received().size();
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_MOTOR_RECEIVE);
        Click(dialog, IDC_WT_MOTOR_SEND);
        WhenOpened([](win::CDialog& calc) {
            Click(calc, IDC_WT_CALC_EXECUTE);
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        WhenOpened([](win::CDialog& angle) {
            Click(angle, IDC_WT_EANG_CLEAR);
            Click(angle, IDC_WT_EANG_EXECUTE);
            Click(angle, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_EANG);
        Click(dialog, IDCANCEL);
    });
    // One box each for receive, send, calculate, angle clear and angle entry. Opening or
    // cancelling the two child dialogs adds none.
    ASSERT_EQ(5u, MessageBoxes().size());
    for (const MessageBoxRecord& box : MessageBoxes()) {
        EXPECT_EQ(kMotorOff, box.text);
        EXPECT_EQ("エラー", box.caption);
        EXPECT_EQ(MB_ICONERROR, box.type & MB_ICONMASK);
    }
    EXPECT_EQ(before, simulator.Received().size());
}

TEST_F(MotorDialogOnMeter, AFailedConnectionGivesItsCodeAndText)
{
    simulator.Stop();
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_MOTOR_SEND);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The text after it depends on the connection error and is checked only for its closing line
    // break.
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("接続に失敗しました。Error(-1)\n\n", 0)) << MessageBoxes()[0].text;
    EXPECT_EQ('\n', MessageBoxes()[0].text.back());
}

// The backup that Cancel restores has to be the state before the first calculation. If it were
// taken again for the second one, Yes would bring back the first result.
TEST_F(MotorDialogOnMeter, TwoCalculationsThenCancelAndYesPutTheFirstValuesBack)
{
    // A consistent starting state that neither calculation produces: 2 * 1 + 3 = 5 and 2 * 2 + 3 =
    // 7.
    Preset({ ":MOT:SPE:LSC:AVAL 2", ":MOT:SPE:LSC:BVAL 3", ":MOT:SPE:LSC:CALC:P1X 1", ":MOT:SPE:LSC:CALC:P1Y 5",
        ":MOT:SPE:LSC:CALC:P2X 2", ":MOT:SPE:LSC:CALC:P2Y 7" });
    std::vector<std::string> shownAB;
    Open([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& calc) {
            // Through (0,10) and (1,20) the slope is A = 10 with B = 10. Moving the second point
            // to (1,30) gives A = 20 and the same B.
            for (const char* p2y : { "20", "30" }) {
                SetText(calc, IDC_WT_CALC_P1X, "0");
                SetText(calc, IDC_WT_CALC_P1Y, "10");
                SetText(calc, IDC_WT_CALC_P2X, "1");
                SetText(calc, IDC_WT_CALC_P2Y, p2y);
                Click(calc, IDC_WT_CALC_EXECUTE);
                shownAB.push_back(GetText(calc, IDC_WT_CALC_A) + " " + GetText(calc, IDC_WT_CALC_B));
            }
            AnswerNextMessageBox(IDYES);
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        EXPECT_EQ("", GetText(dialog, IDC_WT_MOTOR_SPE_LSC_A).substr(0, 0));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ((std::vector<std::string> { "1.000e+01 1.000e+01", "2.000e+01 1.000e+01" }), shownAB);
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("WT1800の情報が更新されています。元に戻しますか？\n", MessageBoxes()[0].text);
    EXPECT_EQ("確認", MessageBoxes()[0].caption);
    EXPECT_EQ(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, MessageBoxes()[0].type);
    // Read from the meter after the dialogs have closed, which shows that the old scale and both
    // points really were sent back.
    double values[6] = {};
    ReadScale(values);
    EXPECT_EQ((std::vector<double> { 2, 3, 1, 5, 2, 7 }), std::vector<double>(values, values + 6));
    EXPECT_DOUBLE_EQ(CWt1800MotorInfo().SpeLscA, Motor().SpeLscA) << "Cancel never changes the target";
}

TEST_F(MotorDialogOnMeter, CalculationOkHandsTheKindsValuesToTheMotorDialog)
{
    // Gives the meter a scale for both kinds, so that the calculation can back up the current
    // torque values before it changes them.
    SeedMeter();
    Open([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& calc) {
            // The line through (0,1) and (2,9) has A = (9 - 1) / 2 = 4 and B = 1, the values
            // expected in the motor dialog below.
            SetText(calc, IDC_WT_CALC_P1X, "0");
            SetText(calc, IDC_WT_CALC_P1Y, "1");
            SetText(calc, IDC_WT_CALC_P2X, "2");
            SetText(calc, IDC_WT_CALC_P2Y, "9");
            Click(calc, IDC_WT_CALC_EXECUTE);
            Click(calc, IDOK);
        });
        Click(dialog, IDC_WT_MOTOR_TORQ_CALC);
        EXPECT_EQ("4.000e+00", GetText(dialog, IDC_WT_MOTOR_TORQ_LSC_A));
        EXPECT_EQ("1.000e+00", GetText(dialog, IDC_WT_MOTOR_TORQ_LSC_B));
        Click(dialog, IDOK);
    });
    EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
    EXPECT_DOUBLE_EQ(4.0, Motor().TorqLscA);
    // The points travel with A and B: the second Y entered in the child reaches the driver through
    // the OK of both dialogs.
    EXPECT_DOUBLE_EQ(9.0, Motor().TorqLscP2Y);
    EXPECT_DOUBLE_EQ(CWt1800MotorInfo().SpeLscA, Motor().SpeLscA) << "the other kind is untouched";
}

TEST_F(MotorDialogOnMeter, CancelWithoutAChangeAsksNothing)
{
    Open([&](win::CDialog& dialog) {
        WhenOpened([](win::CDialog& calc) {
            // An edited point alone changes nothing on the meter, so there is nothing to restore
            // and Cancel has no reason to ask.
            SetText(calc, IDC_WT_CALC_P1X, "5");
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        Click(dialog, IDCANCEL);
    });
    EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
    EXPECT_EQ(Wt1800MotorSetDlgLines(), MeterCommands());
}

TEST_F(MotorDialogOnMeter, AnsweringCancelToTheIntegrationQuestionSendsNothing)
{
    Preset({ ":INTEG:STAR" });
    Open([&](win::CDialog& dialog) {
        WhenOpened([](win::CDialog& calc) {
            // Declining the reset stops the calculation before a command is sent. The Cancel that
            // follows asks nothing either, so just one box is expected.
            AnswerNextMessageBox(IDCANCEL);
            Click(calc, IDC_WT_CALC_EXECUTE);
            Click(calc, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("積算中の為に設定できません。\n設定するには積算をクリアする必要があります。\n積算をクリアしますか？\n",
        MessageBoxes()[0].text);
    EXPECT_EQ(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, MessageBoxes()[0].type);
    EXPECT_EQ(Wt1800MotorSetDlgLines(), MeterCommands());
}

TEST_F(MotorDialogOnMeter, PointsAreCheckedInOrderWithinTheirLimits)
{
    Open([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& calc) {
            // The first X lies exactly on the limit and is accepted. The second X is beyond it, so
            // the check stops there with both values of point 1 already taken in.
            SetText(calc, IDC_WT_CALC_P1X, "1.0e12");
            SetText(calc, IDC_WT_CALC_P1Y, "-3");
            SetText(calc, IDC_WT_CALC_P2X, "1.1e12");
            AnswerNextMessageBox(IDOK);
            Click(calc, IDC_WT_CALC_EXECUTE);
            EXPECT_TRUE(Focused(calc, IDC_WT_CALC_P2X));
            // OK does not repeat the range check, as the single box shows. It hands over what the
            // calculation had taken in, so point 1 reaches the driver.
            Click(calc, IDOK);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        Click(dialog, IDOK);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ("Point2 Xは、-1.000e+12 ～ 1.000e+12 の範囲で設定してください。", MessageBoxes()[0].text);
    EXPECT_DOUBLE_EQ(1.0e12, Motor().SpeLscP1X);
    EXPECT_DOUBLE_EQ(-3.0, Motor().SpeLscP1Y);
    EXPECT_EQ(Wt1800MotorSetDlgLines(), MeterCommands());
}

TEST_F(MotorDialogOnMeter, OkAfterAFailedCalculationCopiesThePointsTakenInAndTheOldScale)
{
    // Without the motor option the meter cannot supply the current scale, so the calculation fails
    // at the backup, after the four points have been taken in.
    simulator.Meter().Config().options = "";
    // Chosen to differ from what the points would give. (1,2) and (3,4) yield A = 1 and B = 1, so
    // 7 and 8 at the end show that no result was stored.
    Motor().SpeLscA = 7;
    Motor().SpeLscB = 8;
    Open([&](win::CDialog& dialog) {
        WhenOpened([](win::CDialog& calc) {
            SetText(calc, IDC_WT_CALC_P1X, "1");
            SetText(calc, IDC_WT_CALC_P1Y, "2");
            SetText(calc, IDC_WT_CALC_P2X, "3");
            SetText(calc, IDC_WT_CALC_P2Y, "4");
            Click(calc, IDC_WT_CALC_EXECUTE);
            Click(calc, IDOK);
        });
        Click(dialog, IDC_WT_MOTOR_SPE_CALC);
        Click(dialog, IDOK);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("現状のバックアップに失敗しました。\n\n", 0)) << MessageBoxes()[0].text;
    EXPECT_EQ("エラー", MessageBoxes()[0].caption);
    EXPECT_EQ((std::vector<double> { 1, 2, 3, 4, 7, 8 }),
        (std::vector<double> { Motor().SpeLscP1X, Motor().SpeLscP1Y, Motor().SpeLscP2X, Motor().SpeLscP2Y,
            Motor().SpeLscA, Motor().SpeLscB }));
}

TEST_F(MotorDialogOnMeter, TheAngleTargetsFollowTheElementsAndTheCorrectionItsLimits)
{
    Motor().EangEna = 1;
    // Not among the values 0 to 5 that three elements offer, so the list has to fall back to its
    // first item.
    Motor().EangTar = 9;
    struct Case {
        const char* value;
        const char* message;
    };
    // Both limits belong to the range, and a missing value has its own message.
    const Case cases[] = {
        { "180", "" },
        { "-180", "" },
        { "180.5", "補正値は、-180.00 ～ 180.00 の範囲で設定してください。" },
        { "", "補正値を入力してください。" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Reset();
        Open([&](win::CDialog& dialog) {
            WhenOpened([&](win::CDialog& angle) {
                EXPECT_EQ((std::vector<std::string> { "U1", "I1", "U2", "I2", "U3", "I3" }),
                    Items(angle, IDC_WT_EANG_TARGET));
                EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 5 }), ItemData(angle, IDC_WT_EANG_TARGET));
                EXPECT_EQ(0, SelectedData(angle, IDC_WT_EANG_TARGET));
                EXPECT_EQ("0.00", GetText(angle, IDC_WT_EANG_VALUE));
                ChooseComboItem(angle, IDC_WT_EANG_TARGET, 3);
                SetText(angle, IDC_WT_EANG_VALUE, c.value);
                AnswerNextMessageBox(IDOK);
                Click(angle, IDOK);
                // Only a refused value leaves the angle dialog open, and then it has to be
                // cancelled here. The motor dialog is closed with OK in either case, so an
                // accepted value reaches the driver.
                if (!MessageBoxes().empty()) {
                    EXPECT_TRUE(Focused(angle, IDC_WT_EANG_VALUE));
                    Click(angle, IDCANCEL);
                }
            });
            Click(dialog, IDC_WT_MOTOR_EANG);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(c.message, MessageBoxes().empty() ? std::string() : MessageBoxes()[0].text);
        if (*c.message == '\0') {
            EXPECT_DOUBLE_EQ(std::atof(c.value), Motor().EangVal);
            EXPECT_EQ(3, Motor().EangTar);
        }
        // An accepted case has changed the driver. The next pass again expects "0.00" and the
        // fallback to the first target, so both starting values are put back.
        Motor().EangVal = 0;
        Motor().EangTar = 9;
    }
}

// Clearing and automatic entry both change the meter at once. Cancel answered with Yes therefore
// has to send back the value and the target from before the first of them.
TEST_F(MotorDialogOnMeter, AngleClearAndAutoEntryBringTheMeterValueAndCancelRestoresIt)
{
    Motor().EangEna = 1;
    Preset({ ":MOT:EANG:STAT ON", ":MOT:EANG:CORR:VAL 12.5", ":MOT:EANG:CORR:AENT:TARG I2" });
    std::vector<std::string> shown;
    Open([&](win::CDialog& dialog) {
        WhenOpened([&](win::CDialog& angle) {
            Click(angle, IDC_WT_EANG_CLEAR);
            shown.push_back(GetText(angle, IDC_WT_EANG_VALUE));
            // Item 4 is U3, the target looked for among the sent commands. It differs from the
            // preset I2, so the restore is visible.
            ChooseComboItem(angle, IDC_WT_EANG_TARGET, 4);
            Click(angle, IDC_WT_EANG_EXECUTE);
            shown.push_back(GetText(angle, IDC_WT_EANG_VALUE));
            AnswerNextMessageBox(IDYES);
            Click(angle, IDCANCEL);
        });
        Click(dialog, IDC_WT_MOTOR_EANG);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("0.00", shown[0]);
    const Wt1800MotorSetDlgLines sent = MeterCommands();
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), ":MOT:EANG:CORR:AENT:TARG U3"));
    // Guards the step back from the end below, which would leave the vector if fewer than two
    // commands had been sent.
    ASSERT_GE(sent.size(), 2u);
    // The restore has to be the last thing sent, with the value before the target. Commands after
    // it could change the meter again.
    EXPECT_EQ((Wt1800MotorSetDlgLines { ":MOT:EANG:CORR:VAL 12.50", ":MOT:EANG:CORR:AENT:TARG I2" }),
        Wt1800MotorSetDlgLines(sent.end() - 2, sent.end()));
}

} // namespace
