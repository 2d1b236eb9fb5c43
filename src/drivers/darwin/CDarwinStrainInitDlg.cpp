#include "drivers/darwin/CDarwinStrainInitDlg.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwin.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/DialogTemplate.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <cstdint>

namespace {

constexpr const char* kStrainMode = "STRAIN";

win::DialogTemplate StrainTemplate()
{
    using win::ControlKind;
    using win::Units;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate dialog;
    dialog.id = IDD_DARWIN_STRAIN_INIT;
    dialog.caption = "ひずみ初期バランス実行";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 438;
    dialog.cy = 53;
    dialog.items = {
        { 0, ControlKind::Static, "チャネル", Units(7, 9, 30, 10) },
        { IDC_DARWIN_STRAIN_FIRST, ControlKind::ComboBox, "", Units(40, 7, 110, 120), kList },
        { 0, ControlKind::Static, "～", Units(155, 9, 10, 10) },
        { IDC_DARWIN_STRAIN_LAST, ControlKind::ComboBox, "", Units(168, 7, 110, 120), kList },
        { 0, ControlKind::Static, "種類", Units(7, 31, 30, 10) },
        { IDC_DARWIN_STRAIN_KIND, ControlKind::ComboBox, "", Units(40, 29, 110, 60), kList },
        { IDOK, ControlKind::PushButton, "実行", Units(320, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(380, 7, 50, 14) },
    };
    return dialog;
}

int DataOf(const win::CComboBox& combo)
{
    return static_cast<int>(static_cast<std::intptr_t>(combo.GetItemData(combo.GetCurSel())));
}

} // namespace

CDarwinStrainInitDlg::CDarwinStrainInitDlg(CDarwin& driver, win::CWnd* parent)
    : CDialog(StrainTemplate(), parent)
    , m_driver(driver)
{
}

win::CComboBox& CDarwinStrainInitDlg::Combo(int id)
{
    return static_cast<win::CComboBox&>(*GetDlgItem(id));
}

BOOL CDarwinStrainInitDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    win::CComboBox& first = Combo(IDC_DARWIN_STRAIN_FIRST);
    win::CComboBox& last = Combo(IDC_DARWIN_STRAIN_LAST);
    first.ResetContent();
    last.ResetContent();
    for (int channel = 0; channel < m_driver.GetChannelMax(); ++channel) {
        if (m_driver.GetChannelMode(channel) != kStrainMode)
            continue;
        const std::string text
            = FormatText("%s:%s", m_driver.GetChannelLabel(channel).c_str(), m_driver.GetChannelTitle(channel).c_str());
        const auto number = static_cast<DWORD_PTR>(static_cast<std::intptr_t>(m_driver.GetChannelNumber(channel)));
        first.SetItemData(first.AddString(text), number);
        last.SetItemData(last.AddString(text), number);
    }
    first.SetCurSel(0);
    last.SetCurSel(last.GetCount() - 1);
    win::CComboBox& kind = Combo(IDC_DARWIN_STRAIN_KIND);
    kind.AddString("初期バランスの実行");
    kind.AddString("初期化の実行");
    kind.SetCurSel(0);
    return TRUE;
}

void CDarwinStrainInitDlg::OnOK()
{
    win::CComboBox& first = Combo(IDC_DARWIN_STRAIN_FIRST);
    win::CComboBox& last = Combo(IDC_DARWIN_STRAIN_LAST);
    win::CComboBox& kind = Combo(IDC_DARWIN_STRAIN_KIND);
    if (first.GetCurSel() < 0 || last.GetCurSel() < 0 || kind.GetCurSel() < 0)
        return;
    int result = 0;
    {
        const win::CWaitCursor wait;
        result = m_driver.ExecuteStrainBalance(DataOf(first), DataOf(last), kind.GetCurSel() == 1);
    }
    if (result >= 0) {
        EndDialog(IDOK);
        return;
    }
    win::AfxMessageBox(result == -1 ? "DARWINと接続できません" : "初期バランスの実行に失敗しました");
}
