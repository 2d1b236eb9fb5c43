#include "support/TestEnvironment.h"
#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CEdit.h"
#include "win/controls/CListBox.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/CProgressCtrl.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/dialogs/DialogLayout_p.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

using win::ControlKind;
using win::testing::MessageBoxes;

enum {
    IDC_NAME = 1001,
    IDC_COUNT,
    IDC_SCALE,
    IDC_ENABLED,
    IDC_MODE_A,
    IDC_MODE_B,
    IDC_KIND,
    IDC_UNIT,
    IDC_CHANNELS,
    IDC_REPORT,
    IDC_SPIN,
    IDC_PROGRESS,
    IDC_DATE,
    IDC_MEMO,
    IDC_PASSWORD,
    IDC_GROUP,
    IDC_LABEL,
    IDC_DRAWN,
};

win::DialogTemplate EveryControlTemplate()
{
    win::DialogTemplate t;
    t.id = 900;
    t.caption = "チャネル設定";
    t.fontName = "ＭＳ Ｐゴシック";
    t.pointSize = 9;
    t.items = {
        { IDC_LABEL, ControlKind::Static, "チャネル名称:", win::Cell(0, 0) },
        { IDC_NAME, ControlKind::Edit, "", win::Cell(0, 1) },
        { 0, ControlKind::Static, "点数:", win::Cell(1, 0) },
        { IDC_COUNT, ControlKind::Edit, "", win::Cell(1, 1), ES_NUMBER },
        { IDC_SPIN, ControlKind::Spin, "", win::Cell(1, 2), UDS_AUTOBUDDY | UDS_SETBUDDYINT },
        { 0, ControlKind::Static, "倍率:", win::Cell(2, 0) },
        { IDC_SCALE, ControlKind::Edit, "", win::Cell(2, 1) },
        { IDC_ENABLED, ControlKind::CheckBox, "記録する", win::Cell(3, 0, 1, 2) },
        { IDC_GROUP, ControlKind::GroupBox, "モード", win::Cell(4, 0, 1, 3) },
        { IDC_MODE_A, ControlKind::RadioButton, "瞬時値", win::Cell(0, 0), WS_GROUP, IDC_GROUP },
        { IDC_MODE_B, ControlKind::RadioButton, "平均値", win::Cell(0, 1), 0, IDC_GROUP },
        { IDC_KIND, ControlKind::ComboBox, "", win::Cell(5, 0, 1, 2), CBS_DROPDOWNLIST | WS_GROUP },
        { IDC_UNIT, ControlKind::ComboBox, "", win::Cell(5, 2), CBS_DROPDOWN },
        { IDC_CHANNELS, ControlKind::ListBox, "", win::Cell(6, 0), LBS_EXTENDEDSEL },
        { IDC_REPORT, ControlKind::ListCtrl, "", win::Cell(6, 1, 1, 2) },
        { IDC_PROGRESS, ControlKind::Progress, "", win::Cell(7, 0, 1, 3) },
        { IDC_DATE, ControlKind::DateTime, "", win::Cell(8, 0) },
        { IDC_PASSWORD, ControlKind::Edit, "", win::Cell(8, 1), ES_PASSWORD },
        { IDC_MEMO, ControlKind::Edit, "備考欄", win::Cell(9, 0, 1, 3), ES_MULTILINE | ES_WANTRETURN },
        { IDC_DRAWN, ControlKind::OwnerDrawButton, "色", win::Cell(10, 0) },
        { IDOK, ControlKind::PushButton, "OK", win::Cell(10, 1), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", win::Cell(10, 2) },
    };
    return t;
}

class SettingsDialog : public win::CDialog {
public:
    SettingsDialog()
        : CDialog(EveryControlTemplate())
    {
    }

    std::string name = "CH001";
    int count = 3;
    double scale = 1.5;
    int enabled = 0;
    int mode = 0;
    int kind = 0;
    std::string unit = "V";
    win::CComboBox kindCombo;
    win::CListCtrl report;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (const char* text : { "電圧", "電流", "温度" })
            kindCombo.AddString(text);
        kindCombo.SetCurSel(kind);
        auto* units = static_cast<win::CComboBox*>(GetDlgItem(IDC_UNIT));
        units->AddString("V");
        units->AddString("mV");
        report.InsertColumn(0, "番号", LVCFMT_LEFT, 50);
        report.InsertColumn(1, "名称", LVCFMT_LEFT, 120);
        report.InsertItem(0, "001");
        report.SetItemText(0, 1, "入口温度");
        auto* list = static_cast<win::CListBox*>(GetDlgItem(IDC_CHANNELS));
        list->AddString("CH001 入口");
        list->AddString("CH002 出口");
        static_cast<win::CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(40);
        static_cast<win::CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN))->SetRange32(0, 10);
        return TRUE;
    }

    void DoDataExchange(win::CDataExchange* pDX) override
    {
        win::DDX_Control(pDX, IDC_KIND, kindCombo);
        win::DDX_Control(pDX, IDC_REPORT, report);
        win::DDX_Text(pDX, IDC_NAME, name);
        win::DDX_Text(pDX, IDC_COUNT, count);
        win::DDX_Text(pDX, IDC_SCALE, scale);
        win::DDX_Check(pDX, IDC_ENABLED, enabled);
        win::DDX_Radio(pDX, IDC_MODE_A, mode);
        win::DDX_CBIndex(pDX, IDC_KIND, kind);
        win::DDX_CBString(pDX, IDC_UNIT, unit);
    }
};

TEST(Dialog, EveryControlKindRendersWithJapaneseLabels)
{
    SettingsDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const win::Image image = win::testing::RenderWindow(dialog);
    ASSERT_GT(image.Width(), 200);
    ASSERT_GT(image.Height(), 200);
    ASSERT_TRUE(image.SavePng(zmotest::TestFolder() + "/dialog.png"));
    if (const char* keep = std::getenv("ZMO_KEEP_RENDER"))
        image.SavePng(std::string(keep) + "/dialog.png");
    // The label's area holds dark text pixels on the dialog's face colour.
    RECT label;
    dialog.GetDlgItem(IDC_LABEL)->GetWindowRect(&label);
    RECT frame;
    dialog.GetWindowRect(&frame);
    int dark = 0;
    for (int y = label.top - frame.top; y < label.bottom - frame.top; ++y) {
        for (int x = label.left - frame.left; x < label.right - frame.left; ++x)
            dark += GetRValue(image.GetPixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 40);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST(Dialog, ScriptedRunReturnsValuesThroughDataExchange)
{
    SettingsDialog dialog;
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(win::testing::GetText(shown, IDC_NAME), "CH001");
        EXPECT_EQ(win::testing::GetText(shown, IDC_SCALE), "1.5");
        win::testing::SetText(shown, IDC_NAME, "出口温度");
        win::testing::SetText(shown, IDC_COUNT, "12");
        win::testing::SetText(shown, IDC_SCALE, "-2.25e1");
        win::testing::SetCheck(shown, IDC_ENABLED, true);
        win::testing::Click(shown, IDC_MODE_B);
        win::testing::ChooseComboItem(shown, IDC_KIND, 2);
        win::testing::ChooseComboItem(shown, IDC_UNIT, 1);
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, "出口温度");
    EXPECT_EQ(dialog.count, 12);
    EXPECT_DOUBLE_EQ(dialog.scale, -22.5);
    EXPECT_EQ(dialog.enabled, 1);
    EXPECT_EQ(dialog.mode, 1);
    EXPECT_EQ(dialog.kind, 2);
    EXPECT_EQ(dialog.unit, "mV");
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(Dialog, InvalidNumbersKeepTheDialogOpenWithTheFrameworkMessage)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { IDC_COUNT, "", "整数を入力してください。" },
        { IDC_COUNT, "99999999999", "整数を入力してください。" },
        { IDC_SCALE, "1.5x", "数値を入力してください。" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        SettingsDialog dialog;
        bool stayedOpen = false;
        bool focused = false;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::SetText(shown, c.id, c.text);
            win::testing::Click(shown, IDOK);
            stayedOpen = shown.GetSafeHwnd() != nullptr && shown.IsWindowVisible();
            focused = win::CWnd::GetFocus() == shown.GetDlgItem(c.id);
            win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.text;
        EXPECT_TRUE(stayedOpen) << c.text;
        EXPECT_TRUE(focused) << c.text;
        ASSERT_EQ(MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(MessageBoxes()[0].text, c.message);
        EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_TRUE(win::testing::Unanswered().empty());
    }
}

TEST(Dialog, EnterPressesDefaultButtonAndEscapeCancels)
{
    SettingsDialog accepted;
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        shown.GetDlgItem(IDC_NAME)->SetFocus();
        win::testing::PressKey(shown, VK_RETURN);
    });
    EXPECT_EQ(accepted.DoModal(), IDOK);

    SettingsDialog cancelled;
    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::PressKey(shown, VK_ESCAPE); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(Dialog, UnscriptedModalDialogIsCancelledAndReported)
{
    win::testing::Reset();
    SettingsDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(win::testing::Unanswered().size(), 1u);
}

TEST(Dialog, RectangleTemplateUsesDialogUnits)
{
    win::DialogTemplate t;
    t.id = 901;
    t.cx = 200;
    t.cy = 100;
    t.fontName = "ＭＳ Ｐゴシック";
    t.items = { { IDC_NAME, ControlKind::Edit, "", win::Units(10, 20, 100, 12) } };
    win::CDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    RECT client;
    dialog.GetClientRect(&client);
    RECT edit;
    dialog.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    dialog.ScreenToClient(&edit);
    // Half the client width and a fifth of its height, as the units say.
    EXPECT_NEAR(double(edit.right - edit.left) / client.right, 0.5, 0.02);
    EXPECT_NEAR(double(edit.top) / client.bottom, 0.2, 0.02);
}

TEST(Dialog, ASizedGridCellHoldsItsControlAtLeastThatLarge)
{
    win::DialogTemplate t;
    t.id = 902;
    t.fontName = "ＭＳ Ｐゴシック";
    t.items = {
        { IDC_DRAWN, ControlKind::OwnerDrawButton, "", win::SizedCell(0, 0, 40, 80, 2), WS_DISABLED },
        { IDC_LABEL, ControlKind::OwnerDrawButton, "", win::Cell(0, 1) },
        { IDOK, ControlKind::PushButton, "OK", win::Cell(1, 1) },
    };
    win::CDialog dialog(t);
    ASSERT_TRUE(dialog.Create());
    RECT sized;
    dialog.GetDlgItem(IDC_DRAWN)->GetWindowRect(&sized);
    RECT plain;
    dialog.GetDlgItem(IDC_LABEL)->GetWindowRect(&plain);
    const SIZE least = win::DialogUnitsToPixels(dialog, 40, 80);
    EXPECT_GE(sized.right - sized.left, least.cx);
    EXPECT_GE(sized.bottom - sized.top, least.cy);
    EXPECT_LT(plain.bottom - plain.top, least.cy) << "a plain cell keeps the control's own size";
}

} // namespace
