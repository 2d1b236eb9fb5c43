/*
 * Shows a single check box for the underline and keeps its state in a member that the caller reads
 * after the dialog closes.
 */
#include "objects/shapes/CDigitUnderSetDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate DigitUnderTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_DIGIT_UNDER_SET;
    dialog.caption = "下線設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 150;
    dialog.cy = 50;
    dialog.items = {
        { IDC_DIGIT_UNDER_LINE, ControlKind::CheckBox, "下線描画", Units(14, 10, 80, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(35, 30, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(91, 30, 52, 14) },
    };
    return dialog;
}

} // namespace

CDigitUnderSetDlg::CDigitUnderSetDlg(win::CWnd* parent)
    : CDialog(DigitUnderTemplate(), parent)
{
}

void CDigitUnderSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    // Runs in both directions: on opening, the initial 1 ticks the box, and on OK the member
    // becomes 0 or 1. Cancel does no saving exchange, so the flag counts only after IDOK.
    win::DDX_Check(pDX, IDC_DIGIT_UNDER_LINE, m_underLine);
}
