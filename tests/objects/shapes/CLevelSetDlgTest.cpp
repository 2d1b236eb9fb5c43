#include "objects/shapes/CLevelSetDlg.h"
#include "LevelChannels.h"
#include "objects/shapes/LEVEL_INFO.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "win/controls/CComboBox.h"
#include "win/testing.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::SetCheck;
using win::testing::SetText;

class LevelSetDialog : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        app.CreateModelObjects();
        FillLevelChannels(*app.GetCurrentCondition());
        entry.Channel = 0;
        entry.TagStr = "TI01";
        entry.Min = 10.0;
        entry.Max = 20.0;
        entry.Color = RGB(200, 0, 0);
        entry.Color2 = RGB(0, 0, 200);
    }

    // Runs the dialog with the script; the result entry starts as a copy of the input.
    INT_PTR Run(UINT flags, const std::function<void(CLevelSetDlg&)>& script)
    {
        CLevelSetDlg dialog(entry, flags);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) { script(static_cast<CLevelSetDlg&>(shown)); });
        const INT_PTR answer = dialog.DoModal();
        result.CopyFrom(entry);
        if (answer == IDOK)
            dialog.GetResult(result);
        return answer;
    }

    static win::CComboBox& Channels(win::CDialog& dialog)
    {
        return *dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_LEVEL_SET_CHANNEL));
    }
    static bool Enabled(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Visible(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != 0; }

    LevelTestApp app;
    LEVEL_INFO entry;
    LEVEL_INFO result;
};

TEST_F(LevelSetDialog, OkHandsTheEditedEntryBackAndCancelLeavesItAlone)
{
    ASSERT_EQ(IDOK, Run(kLevelText | kLevelBlink, [](CLevelSetDlg& dialog) {
        EXPECT_EQ(0, Channels(dialog).GetCurSel());
        EXPECT_EQ("20", win::testing::GetText(dialog, IDC_LEVEL_SET_UPPER));
        win::testing::ChooseComboItem(dialog, IDC_LEVEL_SET_CHANNEL, 2);
        EXPECT_EQ("0", win::testing::GetText(dialog, IDC_LEVEL_SET_LOWER));
        EXPECT_EQ("2.5", win::testing::GetText(dialog, IDC_LEVEL_SET_UPPER));
        SetText(dialog, IDC_LEVEL_SET_UPPER, "2");
        SetCheck(dialog, IDC_LEVEL_SET_BLINK, true);
        SetText(dialog, IDC_LEVEL_SET_TEXT, "高圧\r\n注意");
        win::testing::AnswerNextColorDialog(true, RGB(1, 2, 3));
        Click(dialog, IDC_LEVEL_SET_COLOR2);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(2, result.Channel);
    EXPECT_EQ("PRESS", result.TagStr);
    EXPECT_DOUBLE_EQ(0.0, result.Min);
    EXPECT_DOUBLE_EQ(2.0, result.Max);
    EXPECT_EQ(1, result.Blink);
    EXPECT_EQ("高圧\r\n注意", result.String);
    EXPECT_EQ(RGB(200, 0, 0), result.Color);
    EXPECT_EQ(RGB(1, 2, 3), result.Color2);
    ASSERT_EQ(1u, win::testing::ColorDialogs().size());
    EXPECT_EQ(RGB(0, 0, 200), win::testing::ColorDialogs()[0].initial);
    EXPECT_TRUE(result.IsRangeEntry());

    EXPECT_EQ(IDCANCEL, Run(kLevelText, [](CLevelSetDlg& dialog) {
        SetText(dialog, IDC_LEVEL_SET_UPPER, "99");
        Click(dialog, IDCANCEL);
    }));
    EXPECT_DOUBLE_EQ(20.0, entry.Max);
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LevelSetDialog, EntryIsFoundAgainByItsChannelName)
{
    entry.Channel = 0;
    entry.TagStr = "CH2";
    ASSERT_EQ(IDOK, Run(0, [](CLevelSetDlg& dialog) {
        EXPECT_EQ(1, Channels(dialog).GetCurSel());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, result.Channel);
    EXPECT_EQ("CH2", result.TagStr) << "a channel without a tag is named by its number";
}

TEST_F(LevelSetDialog, RangeErrorsKeepTheDialogOpen)
{
    for (int box = 0; box < 3; ++box)
        win::testing::AnswerNextMessageBox(IDOK);
    ASSERT_EQ(IDOK, Run(0, [](CLevelSetDlg& dialog) {
        SetText(dialog, IDC_LEVEL_SET_UPPER, "10");
        Click(dialog, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("最大値と最小値の設定が正しくありません。", MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(MB_ICONWARNING, MessageBoxes()[0].type & MB_ICONMASK);

        SetText(dialog, IDC_LEVEL_SET_UPPER, "abc");
        Click(dialog, IDOK);
        EXPECT_EQ(2u, MessageBoxes().size()) << "a field that is no number is refused";

        Channels(dialog).SetCurSel(-1);
        SetText(dialog, IDC_LEVEL_SET_UPPER, "30");
        Click(dialog, IDOK);
        ASSERT_EQ(3u, MessageBoxes().size());
        EXPECT_EQ("チャネル選択の取得に失敗しました。", MessageBoxes()[2].text);

        Channels(dialog).SetCurSel(1);
        Click(dialog, IDOK);
    }));
    EXPECT_DOUBLE_EQ(30.0, result.Max);
    EXPECT_EQ(1, result.Channel);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST_F(LevelSetDialog, AlarmLevelsExcludeTheRangeAndTheGradation)
{
    entry.AutoColor = 1;
    ASSERT_EQ(IDOK, Run(kLevelGradation, [](CLevelSetDlg& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_LEVEL_SET_GRADATION));
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_COLOR)) << "the gradation gives the first colour";
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_CH_ALARM_COLOR));
        SetText(dialog, IDC_LEVEL_SET_UPPER, "5");
        SetText(dialog, IDC_LEVEL_SET_LOWER, "5");

        SetCheck(dialog, IDC_LEVEL_SET_ALARM1, true);
        SetCheck(dialog, IDC_LEVEL_SET_ALARM3, true);
        EXPECT_EQ(0x5, dialog.GetAlarmState());
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_UPPER));
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_LOWER));
        EXPECT_TRUE(Enabled(dialog, IDC_LEVEL_SET_CHANNEL));
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_GRADATION));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_LEVEL_SET_GRADATION));
        EXPECT_TRUE(Enabled(dialog, IDC_LEVEL_SET_COLOR));

        SetCheck(dialog, IDC_LEVEL_SET_CH_ALARM_COLOR, true);
        EXPECT_FALSE(Enabled(dialog, IDC_LEVEL_SET_COLOR)) << "the channel's alarm colour gives the first colour";
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0x5, result.AlarmLevel);
    EXPECT_EQ(0, result.AllAlarmSet);
    EXPECT_EQ(0, result.AutoColor);
    EXPECT_EQ(1, result.ChAlmColor);
    EXPECT_DOUBLE_EQ(5.0, result.Min);
    EXPECT_DOUBLE_EQ(6.0, result.Max) << "an alarm entry needs no range";
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(LevelSetDialog, AllAlarmClearsTheLevelsAndNeedsNoChannel)
{
    entry.AlarmLevel = 0x3;
    ASSERT_EQ(IDOK, Run(kLevelGradation, [](CLevelSetDlg& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_LEVEL_SET_ALARM2));
        SetCheck(dialog, IDC_LEVEL_SET_ALL_ALARM, true);
        for (int id : { IDC_LEVEL_SET_ALARM1, IDC_LEVEL_SET_ALARM2, IDC_LEVEL_SET_ALARM3, IDC_LEVEL_SET_ALARM4 })
            EXPECT_FALSE(dialog.IsDlgButtonChecked(id)) << id;
        for (int id : { IDC_LEVEL_SET_CHANNEL, IDC_LEVEL_SET_UPPER, IDC_LEVEL_SET_LOWER, IDC_LEVEL_SET_GRADATION })
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_EQ(CLevelSetDlg::kAllAlarmState, dialog.GetAlarmState());
        Channels(dialog).SetCurSel(-1);

        SetCheck(dialog, IDC_LEVEL_SET_ALARM4, true);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_LEVEL_SET_ALL_ALARM)) << "a level ends the all-alarm choice";
        EXPECT_EQ(0x8, dialog.GetAlarmState());
        SetCheck(dialog, IDC_LEVEL_SET_ALL_ALARM, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, result.AlarmLevel);
    EXPECT_EQ(1, result.AllAlarmSet);
    EXPECT_EQ(0, result.Channel);
    EXPECT_TRUE(result.IsAllAlarmEntry());
}

TEST_F(LevelSetDialog, LevelsFiveAndSixOnlyInBuildsThatOfferThem)
{
    entry.AlarmLevel = 0x30;
    ASSERT_EQ(IDOK, Run(0, [](CLevelSetDlg& dialog) {
        EXPECT_FALSE(Visible(dialog, IDC_LEVEL_SET_ALARM5));
        EXPECT_FALSE(Visible(dialog, IDC_LEVEL_SET_ALARM6));
        EXPECT_TRUE(Visible(dialog, IDC_LEVEL_SET_ALARM4));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0, result.AlarmLevel) << "the measurement program offers levels 1 to 4 only";
    EXPECT_TRUE(result.IsRangeEntry());

    app.SetOptionBits(0x3000);
    ASSERT_EQ(IDOK, Run(0, [](CLevelSetDlg& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_LEVEL_SET_ALARM5));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_LEVEL_SET_ALARM6));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(0x30, result.AlarmLevel);
}

TEST_F(LevelSetDialog, OptionFlagsShowTheFieldsTheObjectUses)
{
    RECT withText {};
    RECT withoutText {};
    Run(kLevelText | kLevelStartEndColours, [&](CLevelSetDlg& dialog) {
        dialog.GetWindowRect(&withText);
        EXPECT_TRUE(Visible(dialog, IDC_LEVEL_SET_TEXT));
        EXPECT_EQ("開始色", win::testing::GetText(dialog, IDC_LEVEL_SET_COLOR));
        EXPECT_EQ("最終色", win::testing::GetText(dialog, IDC_LEVEL_SET_COLOR2));
        for (int id : { IDC_LEVEL_SET_GRADATION, IDC_LEVEL_SET_BLINK, IDC_LEVEL_SET_DISABLE })
            EXPECT_FALSE(Visible(dialog, id)) << id;
        Click(dialog, IDCANCEL);
    });
    Run(kLevelGradation | kLevelBlink | kLevelDisable, [&](CLevelSetDlg& dialog) {
        dialog.GetWindowRect(&withoutText);
        EXPECT_FALSE(Visible(dialog, IDC_LEVEL_SET_TEXT));
        EXPECT_FALSE(Visible(dialog, IDC_LEVEL_SET_TEXT_LABEL));
        EXPECT_EQ("背景または内部", win::testing::GetText(dialog, IDC_LEVEL_SET_COLOR));
        for (int id : { IDC_LEVEL_SET_GRADATION, IDC_LEVEL_SET_BLINK, IDC_LEVEL_SET_DISABLE })
            EXPECT_TRUE(Visible(dialog, id)) << id;
        RECT ok {};
        dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
        EXPECT_GT(withoutText.bottom, ok.bottom) << "the buttons stay inside";
        Click(dialog, IDCANCEL);
    });
    EXPECT_LT(withoutText.bottom - withoutText.top, withText.bottom - withText.top);
}

TEST_F(LevelSetDialog, SwatchesShowTheEntryColours)
{
    Run(0, [](CLevelSetDlg& dialog) {
        for (const auto& [id, colour] :
            { std::pair { IDC_LEVEL_SET_COLOR, RGB(200, 0, 0) }, std::pair { IDC_LEVEL_SET_COLOR2, RGB(0, 0, 200) } }) {
            win::CWnd& button = *dialog.GetDlgItem(id);
            const win::Image image = win::testing::RenderWindow(button);
            // Inside the two-pixel edge, beside the centred caption.
            EXPECT_EQ(colour, image.GetPixel(3, 2)) << id;
            EXPECT_EQ(colour, image.GetPixel(image.Width() - 4, image.Height() - 3)) << id;
        }
        Click(dialog, IDCANCEL);
    });
}

TEST_F(LevelSetDialog, TypedCharactersPickTheChannelAndAPauseStartsAnew)
{
    Run(0, [](CLevelSetDlg& dialog) {
        UINT64 now = 5000;
        dialog.SetTickSource([&now] { return now; });
        win::CComboBox& channels = Channels(dialog);
        const auto typed = [&](char c) {
            win::MSG msg;
            msg.hwnd = channels.GetSafeHwnd();
            msg.message = WM_CHAR;
            msg.wParam = static_cast<unsigned char>(c);
            return dialog.PreTranslateMessage(&msg);
        };
        for (char c : std::string("pre")) {
            EXPECT_TRUE(typed(c)) << c;
            now += 300;
        }
        EXPECT_EQ(2, channels.GetCurSel()) << "PRESS begins with pre";
        now += 1001;
        EXPECT_TRUE(typed('o'));
        EXPECT_EQ(1, channels.GetCurSel()) << "a new search finds the title Outlet";
        EXPECT_FALSE(typed('x')) << "nothing begins with ox";

        now += 2000;
        typed('s');
        EXPECT_EQ(3, channels.GetCurSel()) << "the title Sum";
        win::MSG findNext;
        findNext.hwnd = channels.GetSafeHwnd();
        findNext.message = WM_KEYDOWN;
        findNext.wParam = VK_F1 + 2;
        EXPECT_FALSE(dialog.PreTranslateMessage(&findNext)) << "no further channel begins with s";
        Click(dialog, IDCANCEL);
    });
}

} // namespace
