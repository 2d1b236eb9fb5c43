/*
 * Tests the dialog that edits one chart point: a pressure channel and a temperature channel, their
 * units, and a throttling flag. The fixture opens the dialog on an index into a list of points,
 * plays a script of clicks and choices, then copies the dialog's record out. A test can therefore
 * check the controls while the script runs and the stored values afterwards. A script has to end
 * the dialog itself with OK or Cancel. Message boxes and their queued answers are state shared
 * through win::testing, so they are reset before they are counted.
 */
#include "objects/mollier/CMolObjChnSetDlg.h"

#include "MolDialogTestApp.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using moltest::MolDialogTestApp;
using win::testing::Click;
using win::testing::SetCheck;

namespace {

using ChnSetDlgDialog = CMolObjChnSetDlg;

class MolChannelPoint : public ::testing::Test {
protected:
    MolChannelPoint() { win::testing::Reset(); }

    INT_PTR Run(int index, const std::function<void(ChnSetDlgDialog&)>& script)
    {
        ChnSetDlgDialog dialog(index, points);
        const INT_PTR result = dialogtest::RunScripted(dialog, script);
        // The record is fetched after Cancel as well, which lets a test prove that a refused OK
        // left the opening values in place.
        dialog.GetRecord(record);
        return result;
    }

    MolDialogTestApp app;
    std::vector<MolChannelInfo> points;
    MolChannelInfo record;
};

TEST_F(MolChannelPoint, OpensOnThePointOrTheDefaultsOfANewOne)
{
    MolChannelInfo stored;
    stored.ChnIdxP = 7;
    stored.UntIdxP = 1;
    stored.ChnIdxT = 42;
    stored.UntIdxT = 1;
    points = { stored };
    // Channels are compared by the data of the selected item, units by their position in the list.
    // Index 1 is one past the single stored point and must open like -1, with pressure unit 3.
    // Index 0 keeps channel 7, while the unknown 42 falls back to 0 and still keeps its unit 1.
    struct Case {
        int index;
        int pressure;
        int pressureUnit;
        int temperature;
        int temperatureUnit;
    };
    // Sequence number 0 is the channel at position 2; 42 has no channel.
    const Case cases[] = { { -1, 0, 3, 0, 0 }, { 1, 0, 3, 0, 0 }, { 0, 7, 1, 0, 1 } };
    for (const Case& c : cases) {
        Run(c.index, [&](ChnSetDlgDialog& dialog) {
            EXPECT_EQ("チャネルデータ設定", dialog.GetWindowText());
            EXPECT_EQ(MolDialogTestApp::kChannelCount, dialogtest::ComboOf(dialog, IDC_MOL_POINT_PRESSURE).GetCount());
            EXPECT_EQ(c.pressure, dialogtest::SelectedData(dialog, IDC_MOL_POINT_PRESSURE)) << c.index;
            EXPECT_EQ(c.pressureUnit, dialogtest::ComboOf(dialog, IDC_MOL_POINT_PRESSURE_UNIT).GetCurSel()) << c.index;
            EXPECT_EQ(c.temperature, dialogtest::SelectedData(dialog, IDC_MOL_POINT_TEMPERATURE)) << c.index;
            EXPECT_EQ(c.temperatureUnit, dialogtest::ComboOf(dialog, IDC_MOL_POINT_TEMPERATURE_UNIT).GetCurSel())
                << c.index;
            EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_MOL_POINT_THROTTLING));
            EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_MOL_POINT_TEMPERATURE));
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(MolChannelPoint, AThrottlingPointHasNoTemperature)
{
    ASSERT_EQ(IDOK, Run(-1, [](ChnSetDlgDialog& dialog) {
        SetCheck(dialog, IDC_MOL_POINT_THROTTLING, true);
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_MOL_POINT_TEMPERATURE));
        EXPECT_FALSE(dialogtest::IsEnabled(dialog, IDC_MOL_POINT_TEMPERATURE_UNIT));
        SetCheck(dialog, IDC_MOL_POINT_THROTTLING, false);
        EXPECT_TRUE(dialogtest::IsEnabled(dialog, IDC_MOL_POINT_TEMPERATURE_UNIT));
        SetCheck(dialog, IDC_MOL_POINT_THROTTLING, true);
        // List position 3 carries the data 9, and it is the data that ChnIdxP receives; the unit
        // is stored as its position, 2.
        win::testing::ChooseComboItem(dialog, IDC_MOL_POINT_PRESSURE, 3);
        win::testing::ChooseComboItem(dialog, IDC_MOL_POINT_PRESSURE_UNIT, 2);
        // With throttling on, an empty temperature choice must not hold up OK, and the record gets
        // 0 for both temperature fields.
        dialogtest::ComboOf(dialog, IDC_MOL_POINT_TEMPERATURE).SetCurSel(-1);
        dialogtest::ComboOf(dialog, IDC_MOL_POINT_TEMPERATURE_UNIT).SetCurSel(-1);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, record.RefH);
    EXPECT_EQ(9, record.ChnIdxP);
    EXPECT_EQ(2, record.UntIdxP);
    EXPECT_EQ(0, record.ChnIdxT);
    EXPECT_EQ(0, record.UntIdxT);
}

TEST_F(MolChannelPoint, OkWantsEveryChoiceThePointUses)
{
    struct Case {
        int cleared;
        const char* refusal;
    };
    const Case cases[] = {
        { IDC_MOL_POINT_PRESSURE, "圧力チャネルを選択してください。\n" },
        { IDC_MOL_POINT_PRESSURE_UNIT, "圧力チャネルの単位を選択してください。\n" },
        { IDC_MOL_POINT_TEMPERATURE, "温度チャネルを選択してください。\n" },
        { IDC_MOL_POINT_TEMPERATURE_UNIT, "温度チャネルの単位を選択してください。\n" },
    };
    for (const Case& c : cases) {
        // Without a reset in each round, the count of one message box below would include the
        // boxes of earlier rounds.
        win::testing::Reset();
        Run(-1, [&](ChnSetDlgDialog& dialog) {
            // Moves the unit off its default 3, so finding 3 in the record afterwards shows that
            // the refused OK stored nothing.
            win::testing::ChooseComboItem(dialog, IDC_MOL_POINT_PRESSURE_UNIT, 0);
            dialogtest::ComboOf(dialog, c.cleared).SetCurSel(-1);
            win::testing::AnswerNextMessageBox(IDOK);
            Click(dialog, IDOK);
            // The refusal leaves the dialog open, so the script has to close it.
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(3, record.UntIdxP) << c.refusal << ": nothing stored";
        ASSERT_EQ(1u, win::testing::MessageBoxes().size()) << c.refusal;
        EXPECT_EQ(c.refusal, win::testing::MessageBoxes()[0].text);
        EXPECT_EQ("警告", win::testing::MessageBoxes()[0].caption);
    }
}

TEST_F(MolChannelPoint, TypedLettersChooseAChannelByItsTagInTheBoxTheyReach)
{
    ASSERT_EQ(IDOK, Run(-1, [](ChnSetDlgDialog& dialog) {
        UINT64 now = 50000;
        // The tick source reads the variable by reference, so adding to it later is what the
        // dialog sees as time passing.
        dialog.SetTickSource([&now] { return now; });
        // The result tells whether the dialog's key filter used the key; false means that the key
        // goes on to the combo box.
        const auto type
            = [&](int id, UINT message, WPARAM key) { return dialogtest::SendThroughFilter(dialog, id, message, key); };
        const auto chosen = [&](int id) { return dialogtest::SelectedData(dialog, id); };
        EXPECT_TRUE(type(IDC_MOL_POINT_PRESSURE, WM_CHAR, 'p'));
        EXPECT_EQ(5, chosen(IDC_MOL_POINT_PRESSURE)) << "PS, the first tag beginning with p";
        now += 1000;
        EXPECT_TRUE(type(IDC_MOL_POINT_PRESSURE, WM_CHAR, 's'));
        now += 1000;
        EXPECT_TRUE(type(IDC_MOL_POINT_PRESSURE, WM_CHAR, '2'));
        EXPECT_EQ(4, chosen(IDC_MOL_POINT_PRESSURE)) << "PS2: pauses of a second still make one text";
        EXPECT_EQ(0, chosen(IDC_MOL_POINT_TEMPERATURE)) << "the other box stays";

        // One tick more than the 1000 that still continued the text, so the t starts a new one
        // instead of extending "ps2".
        now += 1001;
        EXPECT_TRUE(type(IDC_MOL_POINT_TEMPERATURE, WM_CHAR, 't'));
        EXPECT_EQ(0, chosen(IDC_MOL_POINT_TEMPERATURE)) << "a new text after the pause: TS";
        EXPECT_TRUE(type(IDC_MOL_POINT_TEMPERATURE, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(9, chosen(IDC_MOL_POINT_TEMPERATURE)) << "F3: TD, the next beginning with t";
        EXPECT_FALSE(type(IDC_MOL_POINT_TEMPERATURE, WM_KEYDOWN, VK_F3)) << "none after TD";
        EXPECT_EQ(9, chosen(IDC_MOL_POINT_TEMPERATURE));
        // No time has passed since the t, so the x extends the text to "tx".
        EXPECT_FALSE(type(IDC_MOL_POINT_TEMPERATURE, WM_CHAR, 'x')) << "tx matches nothing: the box takes the key";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(4, record.ChnIdxP);
    EXPECT_EQ(9, record.ChnIdxT);
}

} // namespace
