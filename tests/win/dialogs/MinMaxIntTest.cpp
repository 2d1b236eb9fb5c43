#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

constexpr int IDC_VALUE = 1001;

class RangeDialog : public win::CDialog {
public:
    RangeDialog()
        : CDialog(Template())
    {
    }
    int value = 5;

protected:
    void DoDataExchange(win::CDataExchange* pDX) override
    {
        win::DDX_Text(pDX, IDC_VALUE, value);
        win::DDV_MinMaxInt(pDX, value, -3, 10);
    }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.id = 901;
        t.caption = "範囲";
        t.items = {
            { IDC_VALUE, win::ControlKind::Edit, "", win::Cell(0, 0) },
            { IDOK, win::ControlKind::PushButton, "OK", win::Cell(1, 0), BS_DEFPUSHBUTTON },
            { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(1, 1) },
        };
        return t;
    }
};

TEST(MinMaxInt, ValuesOutsideTheRangeAreRefusedWithTheFrameworkMessageAndTheEdgesAccepted)
{
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = { { "-3", true }, { "10", true }, { "-4", false }, { "11", false } };
    for (const Case& c : cases) {
        win::testing::Reset();
        if (!c.accepted)
            win::testing::AnswerNextMessageBox(IDOK);
        RangeDialog dialog;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            win::testing::SetText(shown, IDC_VALUE, c.text);
            win::testing::Click(shown, IDOK);
            if (!c.accepted)
                win::testing::Click(shown, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.text;
        if (c.accepted) {
            EXPECT_TRUE(win::testing::MessageBoxes().empty()) << c.text;
            continue;
        }
        ASSERT_EQ(win::testing::MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(win::testing::MessageBoxes()[0].text, "-3 から 10 までの整数を入力してください。");
        EXPECT_EQ(win::testing::MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    }
}

} // namespace
