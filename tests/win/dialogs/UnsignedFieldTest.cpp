// The unsigned field of data exchange: a sign or text is refused with the
// framework's own message.
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDC_DIGITS = 1001;

win::DialogTemplate DigitsTemplate()
{
    win::DialogTemplate t;
    t.id = 903;
    t.caption = "桁数";
    t.items = {
        { IDC_DIGITS, win::ControlKind::Edit, "", win::Cell(0, 0) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(1, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(1, 1) },
    };
    return t;
}

class DigitsDialog : public win::CDialog {
public:
    DigitsDialog()
        : CDialog(DigitsTemplate())
    {
    }

    UINT digits = 3;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override { win::DDX_Text(pDX, IDC_DIGITS, digits); }
};

TEST(UnsignedField, ShowsTheValueAndRefusesSignsAndText)
{
    struct Case {
        const char* text;
        bool accepted;
        UINT value;
    };
    const Case cases[] = { { "7", true, 7 }, { " 4294967295 ", true, 4294967295u }, { "-1", false, 3 },
        { "4294967296", false, 3 }, { "abc", false, 3 }, { "", false, 3 } };
    for (const Case& c : cases) {
        win::testing::Reset();
        DigitsDialog dialog;
        std::string shown;
        win::testing::AnswerNextMessageBox(IDOK);
        win::testing::ScriptNextDialog([&](win::CDialog& open) {
            shown = win::testing::GetText(open, IDC_DIGITS);
            win::testing::SetText(open, IDC_DIGITS, c.text);
            win::testing::Click(open, IDOK);
            // A refusal keeps the dialog open.
            if (!win::testing::MessageBoxes().empty())
                win::testing::Click(open, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.text;
        EXPECT_EQ(shown, "3");
        EXPECT_EQ(dialog.digits, c.value) << c.text;
        if (c.accepted)
            continue;
        ASSERT_EQ(win::testing::MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(win::testing::MessageBoxes()[0].text, "正の整数を入力してください。");
    }
}

} // namespace
