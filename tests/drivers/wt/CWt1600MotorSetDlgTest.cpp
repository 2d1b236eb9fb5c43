/*
 * Drives the WT1600 motor settings dialog by script and checks what it shows, stores, reports and
 * sends. A script gets the open dialog, works its controls and closes it with OK or Cancel;
 * afterwards the tests compare the driver, the recorded message boxes and the commands a simulated
 * meter received. The dialog edits a copy of the driver obtained through the host, so the tests
 * tell the copy apart from the target, which changes on OK. One fixture works on a bare driver,
 * the other adds the simulator. Answers to message boxes are queued before the click that raises
 * them, and Reset empties the records between runs.
 */
#include "WtDialogTestSupport.h"
#include "WtUnitFixture.h"

#include "drivers/wt/CWt1600MotorSetDlg.h"
#include "support/ChannelPageHost.h"
#include "support/DialogControls.h"
#include "win/controls/CEdit.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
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
using Lines = std::vector<std::string>;

// Both fixtures come through here. The dialog is built anew for each run, so nothing but the
// driver carries over from one script to the next. The scripts close the dialog themselves, and
// the result of that closing is returned.
INT_PTR RunMotorDialog(CWtSeries& driver, const std::function<void(win::CDialog&)>& script)
{
    CWt1600MotorSetDlg dialog(driver, 0);
    return dialogtest::RunScripted<win::CDialog>(dialog, script);
}

class Wt1600MotorDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        driver.SetEquipment("WT1600");
        // Two elements offer the inputs U1, I1, U2 and I2, with the codes 0 to 3. The expected
        // lists and fallbacks below depend on this count.
        driver.SetNumOfElement(2);
        driver.SetMtrEnableWT1600(1);
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script) { return RunMotorDialog(driver, script); }
    WtSeriesContext& Settings() { return driver.Context(); }

    // Declared before the driver, so it is constructed first and destroyed last. It keeps the
    // copies the dialog works on, which lets a test look into them while the dialog is still open.
    wttest::CopyKeepingHost host;
    CWtSeries driver;
};

// The combo boxes among the step cases. IsList uses them to decide how a control is emptied, so a
// new list in kStepCases has to be added here too.
const int kLists[] = { IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_TORQ_RANGE, IDC_WT_MOTOR_SPE_TYPE,
    IDC_WT_MOTOR_LINE_FILTER, IDC_WT_MOTOR_SSP, IDC_WT_MOTOR_SYNC };

// Controls whose enabled state must survive a change of the signal type. The type list is left
// out, being the one that is operated.
const int kControls[] = { IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_TORQ_RANGE, IDC_WT_MOTOR_PRAN_LOW,
    IDC_WT_MOTOR_SPE_PRAN, IDC_WT_MOTOR_LINE_FILTER, IDC_WT_MOTOR_SPE_SCAL, IDC_WT_MOTOR_TORQ_SCAL,
    IDC_WT_MOTOR_PM_SCAL, IDC_WT_MOTOR_SPE_UNIT, IDC_WT_MOTOR_TORQ_UNIT, IDC_WT_MOTOR_PM_UNIT,
    IDC_WT_MOTOR_SPE_PULS, IDC_WT_MOTOR_POLE, IDC_WT_MOTOR_SSP, IDC_WT_MOTOR_SYNC };

// Takes a snapshot keyed by control id, so that two moments can be compared with a single ==, and
// a difference names the control.
std::map<int, bool> EnabledStates(win::CDialog& dialog)
{
    std::map<int, bool> states;
    for (int id : kControls)
        states[id] = IsEnabled(dialog, id);
    return states;
}

bool IsReadOnly(win::CDialog& dialog, int id)
{
    // The style word carries many flags, hence the mask. The id must belong to the dialog, because
    // the result of GetDlgItem is dereferenced unchecked.
    return (dialog.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0;
}

// Stored codes without a list entry are replaced on opening, and OK writes the replacement back.
// With two elements the sync codes are 0 to 3, 12 and 13, so a stored 7 shows as None and comes
// back as 13; filter code 2 has no entry and becomes OFF, 0. Torque range 4 is valid and selects
// 2V, the fifth entry.
TEST_F(Wt1600MotorDialog, ShowsTheSettingsWithTheirFallBacksAndTheSignalTypeEnablesNothing)
{
    Settings().MtrSync = 7;
    Settings().MtrLflt = 2;
    Settings().MtrSsp = 20;
    Settings().MtrSpeRang = 9;
    Settings().MtrTorqRang = 4;
    Settings().MtrSpePran = 2500.25;
    Settings().MtrSpeScal = 0.5;
    Settings().MtrPole = 8;
    Settings().MtrSpePuls = 60;
    Settings().MtrTorqUnit = "Nm";
    EXPECT_EQ(IDOK, Open([&](win::CDialog& dialog) {
        EXPECT_EQ((Lines { "U1", "I1", "U2", "I2", "Ext Clk", "None" }), zmotest::Entries(dialog, IDC_WT_MOTOR_SYNC));
        EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 12, 13 }), ItemData(dialog, IDC_WT_MOTOR_SYNC));
        EXPECT_EQ((Lines { "U1", "I1", "U2", "I2" }), zmotest::Entries(dialog, IDC_WT_MOTOR_SSP));
        EXPECT_EQ((Lines { "OFF", "100Hz" }), zmotest::Entries(dialog, IDC_WT_MOTOR_LINE_FILTER));
        EXPECT_EQ((Lines { "AUTO", "20V", "10V", "5V", "2V", "1V" }), zmotest::Entries(dialog, IDC_WT_MOTOR_SPE_RANGE));
        EXPECT_EQ((Lines { "アナログ", "パルス" }), zmotest::Entries(dialog, IDC_WT_MOTOR_SPE_TYPE));
        EXPECT_EQ("None", zmotest::Selected(dialog, IDC_WT_MOTOR_SYNC));
        EXPECT_EQ("OFF", zmotest::Selected(dialog, IDC_WT_MOTOR_LINE_FILTER));
        EXPECT_EQ("I1", zmotest::Selected(dialog, IDC_WT_MOTOR_SSP));
        EXPECT_EQ("AUTO", zmotest::Selected(dialog, IDC_WT_MOTOR_SPE_RANGE));
        EXPECT_EQ("2V", zmotest::Selected(dialog, IDC_WT_MOTOR_TORQ_RANGE));
        // The lower end of the pulse range is fixed at zero and read-only; the upper end beside it
        // can be edited. Floating-point values appear with four decimals.
        EXPECT_EQ("0.0000", GetText(dialog, IDC_WT_MOTOR_PRAN_LOW));
        EXPECT_TRUE(IsReadOnly(dialog, IDC_WT_MOTOR_PRAN_LOW));
        EXPECT_FALSE(IsReadOnly(dialog, IDC_WT_MOTOR_SPE_PRAN));
        EXPECT_EQ("2500.2500", GetText(dialog, IDC_WT_MOTOR_SPE_PRAN));
        EXPECT_EQ("0.5000", GetText(dialog, IDC_WT_MOTOR_SPE_SCAL));
        EXPECT_EQ("8", GetText(dialog, IDC_WT_MOTOR_POLE));
        EXPECT_EQ("60", GetText(dialog, IDC_WT_MOTOR_SPE_PULS));
        EXPECT_EQ("Nm", GetText(dialog, IDC_WT_MOTOR_TORQ_UNIT));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_WT_MOTOR_ENABLE));

        const std::map<int, bool> before = EnabledStates(dialog);
        // Switches in both directions and ends on 1, the value expected in the driver after OK.
        for (int type : { 1, 0, 1 }) {
            ChooseComboItem(dialog, IDC_WT_MOTOR_SPE_TYPE, type);
            EXPECT_EQ(before, EnabledStates(dialog));
        }
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, Settings().MtrLflt);
    EXPECT_EQ(13, Settings().MtrSync);
    EXPECT_EQ(1, Settings().MtrSsp);
    EXPECT_EQ(1, Settings().MtrSpeType) << "the type chosen last";
    // One entry in kinds means that one copy was made for the whole run.
    EXPECT_EQ((std::vector<int> { 12 }), host.kinds) << "the copy comes from the driver factory";
}

// Refused numbers are replaced silently, unlike empty edits, which raise a warning in the step
// test further down.
TEST_F(Wt1600MotorDialog, NumbersOutsideTheirSpanAreStoredAsOneWithoutAMessage)
{
    struct Case {
        int id;
        const char* text;
        double stored;
    };
    // Rows sit on both sides of the limits. Scaling factors 0.0001 and 99999.9999 are kept, while
    // 0.00009 and 200000 become 1. Poles are kept at 99 and replaced at 150; pulses are kept at
    // 9999 and replaced at 10000 and 0. Text that is no number, such as abc, also gives 1.
    const Case cases[] = {
        { IDC_WT_MOTOR_SPE_SCAL, "0", 1.0 },
        { IDC_WT_MOTOR_SPE_SCAL, "200000", 1.0 },
        { IDC_WT_MOTOR_SPE_SCAL, "99999.9999", 99999.9999 },
        { IDC_WT_MOTOR_TORQ_SCAL, "0.00009", 1.0 },
        { IDC_WT_MOTOR_PM_SCAL, "abc", 1.0 },
        { IDC_WT_MOTOR_PM_SCAL, "0.0001", 0.0001 },
        { IDC_WT_MOTOR_SPE_PRAN, "0", 1.0 },
        { IDC_WT_MOTOR_SPE_PRAN, "5000", 5000.0 },
        { IDC_WT_MOTOR_POLE, "150", 1 },
        { IDC_WT_MOTOR_POLE, "99", 99 },
        { IDC_WT_MOTOR_SPE_PULS, "0", 1 },
        { IDC_WT_MOTOR_SPE_PULS, "10000", 1 },
        { IDC_WT_MOTOR_SPE_PULS, "9999", 9999 },
    };
    // Reads the stored field that belongs to a control, widened to double so integer and
    // floating-point fields share one comparison. The lookup uses at(), which throws for an
    // unknown id, so a case for another control needs an entry here.
    const std::map<int, std::function<double(WtSeriesContext&)>> fields = {
        { IDC_WT_MOTOR_SPE_SCAL, [](WtSeriesContext& c) { return c.MtrSpeScal; } },
        { IDC_WT_MOTOR_TORQ_SCAL, [](WtSeriesContext& c) { return c.MtrTorqScal; } },
        { IDC_WT_MOTOR_PM_SCAL, [](WtSeriesContext& c) { return c.MtrPmScal; } },
        { IDC_WT_MOTOR_SPE_PRAN, [](WtSeriesContext& c) { return c.MtrSpePran; } },
        { IDC_WT_MOTOR_POLE, [](WtSeriesContext& c) { return double(c.MtrPole); } },
        { IDC_WT_MOTOR_SPE_PULS, [](WtSeriesContext& c) { return double(c.MtrSpePuls); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
        Reset();
        // 7 is neither the replacement value nor an expected result, so a stored 1 must have come
        // from the dialog and not from the starting state.
        Settings().MtrSpeScal = Settings().MtrTorqScal = Settings().MtrPmScal = Settings().MtrSpePran = 7;
        Settings().MtrPole = Settings().MtrSpePuls = 7;
        EXPECT_EQ(IDOK, Open([&](win::CDialog& dialog) {
            SetText(dialog, c.id, c.text);
            Click(dialog, IDOK);
        }));
        EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
        EXPECT_DOUBLE_EQ(c.stored, fields.at(c.id)(Settings()));
    }
}

// One way to make the dialog's store stop: the control to spoil, what to put in it, the warning
// expected and the position at which the store gives up.
struct StepCase {
    int id;
    // Empty: the list loses its selection, or the edit its text.
    const char* text;
    // Complete text of the warning, except for the torque unit, where kAllowed follows it.
    const char* message;
    // The step's place among the 16.
    int step;
};

// Tail of the message about forbidden characters. It is compared exactly, so the line breaks and
// the leading space before the symbols matter.
constexpr char kAllowed[]
    = "1234567890\r\nABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nabcdefghijklmnopqrstuvwxyz\r\n \\*/+-:%._()Ωμ\r\n\n";

// Rows follow the order in which the dialog stores its controls. The units fail for different
// reasons: abcdefghi has nine characters against a limit of 8, and N・m is short enough but
// contains a dot outside the allowed set. ΩμΩμΩ is refused as too long with five letters, so the
// limit does not count letters; at two bytes a letter it would be 10.
const StepCase kStepCases[] = {
    { IDC_WT_MOTOR_SPE_RANGE, "", "回転信号レンジの取得に失敗しました。", 2 },
    { IDC_WT_MOTOR_TORQ_RANGE, "", "トルク信号レンジの取得に失敗しました。", 3 },
    { IDC_WT_MOTOR_SPE_TYPE, "", "回転信号タイプの取得に失敗しました。", 4 },
    { IDC_WT_MOTOR_SPE_PRAN, "", "パルス入力レンジを入力してください。", 5 },
    { IDC_WT_MOTOR_LINE_FILTER, "", "ラインフィルタの取得に失敗しました。", 6 },
    { IDC_WT_MOTOR_SPE_SCAL, "", "回転速度演算のスケーリング係数を入力してください。", 7 },
    { IDC_WT_MOTOR_SPE_UNIT, "abcdefghi", "回転速度演算の単位は8文字以内で入力してください。", 8 },
    { IDC_WT_MOTOR_TORQ_SCAL, "", "トルク演算のスケーリング係数を入力してください。", 9 },
    { IDC_WT_MOTOR_TORQ_UNIT, "N・m", "トルク演算の単位は使用できない文字が含まれています。\n\n", 10 },
    { IDC_WT_MOTOR_PM_SCAL, "", "モータ出力演算のスケーリング係数を入力してください。", 11 },
    { IDC_WT_MOTOR_PM_UNIT, "ΩμΩμΩ", "モータ出力演算の単位は8文字以内で入力してください。", 12 },
    { IDC_WT_MOTOR_SPE_PULS, "", "パルス数を入力してください。", 13 },
    { IDC_WT_MOTOR_POLE, "", "モータ極数を入力してください。", 14 },
    { IDC_WT_MOTOR_SSP, "", "同期速度の取得に失敗しました。", 15 },
    { IDC_WT_MOTOR_SYNC, "", "同期ソースの取得に失敗しました。", 16 },
};

bool IsList(int id)
{
    return std::find(std::begin(kLists), std::end(kLists), id) != std::end(kLists);
}

// Two probes show how far the store got: the speed range belongs to step 2 and the motor output
// scaling to step 11. If the line filter fails at step 6, the copy already has range 3 but still
// has scaling 1.0.
TEST_F(Wt1600MotorDialog, EachStepRefusesWithItsMessageAndKeepsTheEarlierSteps)
{
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.message);
        Reset();
        // FirstCopy must refer to the copy of this run, so those of earlier cases are dropped.
        host.made.clear();
        int speedRange = -1;
        double pmScaling = 0;
        bool focused = false;
        EXPECT_EQ(IDCANCEL, Open([&](win::CDialog& dialog) {
            // Both probes are set before the case's own control is spoiled. In the rows for these
            // two controls the spoiled value therefore wins, and the probe keeps its initial
            // value.
            ChooseComboItem(dialog, IDC_WT_MOTOR_SPE_RANGE, 3);
            SetText(dialog, IDC_WT_MOTOR_PM_SCAL, "3.5");
            if (IsList(c.id))
                ComboOf(dialog, c.id).SetCurSel(-1);
            else
                SetText(dialog, c.id, c.text);
            AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            // Focus has to be read while the dialog is open, and the two probes are taken at the
            // same point, after the refused OK and before Cancel.
            focused = Focused(dialog, c.id);
            speedRange = host.FirstCopy().Context().MtrSpeRang;
            pmScaling = host.FirstCopy().Context().MtrPmScal;
            Click(dialog, IDCANCEL);
        }));
        ASSERT_EQ(1u, MessageBoxes().size());
        const std::string expected
            = c.id == IDC_WT_MOTOR_TORQ_UNIT ? std::string(c.message) + kAllowed : std::string(c.message);
        EXPECT_EQ(expected, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);
        EXPECT_TRUE(focused);
        // Strictly greater, because the failing step itself stores nothing: a failure at step 2
        // leaves the range at 0.
        EXPECT_EQ(c.step > 2 ? 3 : 0, speedRange);
        EXPECT_DOUBLE_EQ(c.step > 11 ? 3.5 : 1.0, pmScaling);
        EXPECT_EQ(0, Settings().MtrSpeRang) << "the target is untouched";
    }
}

// The WT1600 motor dialog on a simulated meter with the motor option.
class Wt1600MotorDialogOnMeter : public wttest::WtUnitTest {
protected:
    void SetUp() override
    {
        WtUnitTest::SetUp();
        Reset();
        simulator.Meter().Config().options = "MTR";
        driver->SetEquipment("WT1600");
        driver->SetNumOfElement(3);
        driver->SetMtrEnableWT1600(1);
        // A WT1600 logs in to the meter's account over Ethernet.
        driver->SetEtherUserName(simulator.Meter().Config().user);
        driver->SetEtherPassword(simulator.Meter().Config().password);
    }
    INT_PTR Open(const std::function<void(win::CDialog&)>& script) { return RunMotorDialog(*driver, script); }
    // Reduces the received traffic to the commands that change settings, so the expected lists
    // need not contain queries.
    Lines MeterCommands() { return wttest::MeterSettingCommands(simulator.Received()); }
};

// A running integrator makes the dialog ask first. No sends just the three units; Yes resets the
// integrator and sends everything.
TEST_F(Wt1600MotorDialogOnMeter, SendWhileIntegratingSendsTheUnitsOnlyUnlessTheIntegratorIsCleared)
{
    // Integration must be running before the dialog connects, or the question would not appear.
    Preset({ ":INTEG:STAR" });
    driver->SetMtrSpeUnit("rpm");
    driver->SetMtrTorqUnit("Nm");
    driver->SetMtrPmUnit("W");
    Open([&](win::CDialog& dialog) {
        AnswerNextMessageBox(IDNO);
        Click(dialog, IDC_WT_MOTOR_SEND);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size()) << LastMessage();
    EXPECT_EQ("積算中の為に設定できない項目があります。\n全てを設定するには積算をクリアする必要があります。\n"
              "積算をクリアしますか？\n\n[はい]積算をクリアして設定する\n[いいえ]積算中でも設定可能な項目のみ設定する\n",
        MessageBoxes()[0].text);
    EXPECT_EQ(MB_YESNO | MB_ICONWARNING, MessageBoxes()[0].type);
    EXPECT_EQ((Lines { ":MOT:PM:UNIT \"W\"", ":MOT:SPE:UNIT \"rpm\"", ":MOT:TORQ:UNIT \"Nm\"" }), MeterCommands());

    Open([&](win::CDialog& dialog) {
        // Typed into the dialog alone, so the command with 6 shows that Send takes the edited
        // values, while the driver's pole count stays at 1.
        SetText(dialog, IDC_WT_MOTOR_POLE, "6");
        AnswerNextMessageBox(IDYES);
        Click(dialog, IDC_WT_MOTOR_SEND);
        Click(dialog, IDCANCEL);
    });
    // No Reset lies between the two runs, so the first question is still counted.
    ASSERT_EQ(2u, MessageBoxes().size()) << LastMessage();
    const Lines sent = MeterCommands();
    // The log still starts with the unit commands of the first run. Searching from the reset
    // onwards limits the checks to the second run, and the subtracted 1 leaves the reset itself
    // out of the 15.
    const auto reset = std::find(sent.begin(), sent.end(), ":INTEG:RES");
    ASSERT_NE(sent.end(), reset);
    EXPECT_NE(sent.end(), std::find(reset, sent.end(), ":MOT:POLE 6")) << "everything after the reset";
    EXPECT_EQ(15, sent.end() - reset - 1);
    EXPECT_EQ(1, driver->GetMtrPole()) << "Cancel leaves the target";
}

TEST_F(Wt1600MotorDialogOnMeter, ReceiveShowsTheMeterAndOnlyOkGivesItToTheDriver)
{
    WtSeriesContext& settings = Context();
    settings.MtrPole = 8;
    settings.MtrSpeScal = 2.5;
    settings.MtrSpeUnit = "rpm";
    settings.MtrSync = 5;
    OpenUnit();
    // Puts known values into the meter through the driver itself. The connection is then closed,
    // and the driver's fields are set to other values, so what the dialog shows after Receive can
    // only have come from the meter.
    ASSERT_TRUE(driver->SendWt1600MotorSettings(false)) << driver->GetErrorText();
    driver->Close();
    settings.MtrPole = 1;
    settings.MtrSpeScal = 1.0;
    settings.MtrSpeUnit.clear();
    settings.MtrSync = 13;
    // Cancel has to come first: OK changes the driver, after which the expected pole count of 1
    // could no longer be seen.
    for (int closing : { IDCANCEL, IDOK }) {
        Open([&](win::CDialog& dialog) {
            Click(dialog, IDC_WT_MOTOR_RECEIVE);
            EXPECT_EQ("8", GetText(dialog, IDC_WT_MOTOR_POLE));
            EXPECT_EQ("2.5000", GetText(dialog, IDC_WT_MOTOR_SPE_SCAL));
            EXPECT_EQ("rpm", GetText(dialog, IDC_WT_MOTOR_SPE_UNIT));
            EXPECT_EQ(5, SelectedData(dialog, IDC_WT_MOTOR_SYNC));
            Click(dialog, closing);
        });
        EXPECT_TRUE(MessageBoxes().empty()) << LastMessage();
        EXPECT_EQ(closing == IDOK ? 8 : 1, driver->GetMtrPole());
        EXPECT_EQ(closing == IDOK ? "rpm" : "", driver->GetMtrSpeUnit());
    }
}

TEST_F(Wt1600MotorDialogOnMeter, MotorEvaluationOffOrARefusedConnectionIsReported)
{
    driver->SetMtrEnableWT1600(0);
    // Traffic count before the clicks. It must be the same afterwards, since with the option off
    // both buttons stop at the error before contacting the meter.
    const std::size_t before = simulator.Received().size();
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_MOTOR_RECEIVE);
        Click(dialog, IDC_WT_MOTOR_SEND);
        EXPECT_TRUE(Focused(dialog, IDC_WT_MOTOR_ENABLE));
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(2u, MessageBoxes().size());
    for (const MessageBoxRecord& box : MessageBoxes()) {
        EXPECT_EQ("モータ評価機能対応がOFFとなっています。\n", box.text);
        EXPECT_EQ("エラー", box.caption);
        EXPECT_EQ(MB_ICONERROR, box.type & MB_ICONMASK);
    }
    EXPECT_EQ(before, simulator.Received().size());

    // Clears the two errors of the first part, so that exactly one box is expected for the failed
    // connection.
    Reset();
    driver->SetMtrEnableWT1600(1);
    simulator.Stop();
    Open([&](win::CDialog& dialog) {
        Click(dialog, IDC_WT_MOTOR_RECEIVE);
        Click(dialog, IDCANCEL);
    });
    ASSERT_EQ(1u, MessageBoxes().size());
    // rfind with position 0 can match only at the start, so this is a prefix test. The text after
    // the blank line is left open and printed on failure.
    EXPECT_EQ(0u, MessageBoxes()[0].text.rfind("接続に失敗しました。Error(-1)\n\n", 0)) << MessageBoxes()[0].text;
    EXPECT_EQ("エラー", MessageBoxes()[0].caption);
}

} // namespace
