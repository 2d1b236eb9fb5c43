/*
 * Builds the shape dialog as an in-memory template and moves one shape code between the caller and
 * a group of radio buttons. The constructor stores the code, DoDataExchange ticks the matching
 * button on opening, and a saving exchange writes the choice back for the caller to read.
 */
#include "objects/shapes/CButtonTypeSetDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate ButtonTypeTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_BUTTON_TYPE_SET;
    dialog.caption = "ボタンの形選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 186;
    dialog.cy = 100;
    const char* const names[] = { "四角", "四角（角丸）", "丸(楕円）", "半月右", "半月左", "矢印右", "矢印左", "俵" };
    // Codes fill two columns row by row: code 5 lands at x 14 + 84 = 98, y 12 + 32 = 44. Only code
    // 0 carries WS_GROUP, so the buttons form one group, which the WS_GROUP on OK ends.
    for (int code = 0; code < 8; ++code) {
        dialog.items.push_back({ IDC_BUTTON_TYPE_FIRST + code, ControlKind::RadioButton, names[code],
            Units(14 + 84 * (code % 2), 12 + 16 * (code / 2), 76, 10), code == 0 ? DWORD(WS_GROUP) : 0 });
    }
    win::DialogItem trial { IDC_BUTTON_TYPE_HIDDEN, ControlKind::RadioButton, "ためし", Units(14, 76, 76, 10) };
    trial.hidden = true;
    dialog.items.push_back(trial);
    dialog.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(70, 80, 52, 14), BS_DEFPUSHBUTTON | WS_GROUP });
    dialog.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(127, 80, 52, 14) });
    return dialog;
}

} // namespace

CButtonTypeSetDlg::CButtonTypeSetDlg(int shape, win::CWnd* parent)
    : CDialog(ButtonTypeTemplate(), parent)
    , m_shape(shape)
{
}

void CButtonTypeSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    int chosen = m_shape;
    win::DDX_Radio(pDX, IDC_BUTTON_TYPE_FIRST, chosen);
    // A stored code without a button leaves none checked; OK then keeps it.
    if (pDX->m_bSaveAndValidate && chosen >= 0)
        m_shape = chosen;
}
