#include "app/shared/CConditionOneSelectDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

namespace {

win::DialogTemplate OneSelectTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CONDITION_ONE_SELECT;
    dialog.caption = "計測条件選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 200;
    dialog.cy = 70;
    dialog.items = {
        { IDC_CONDITION_ONE_SELECT_PROMPT, ControlKind::Static, "", Units(7, 7, 186, 10) },
        { IDC_CONDITION_ONE_SELECT_COMBO, ControlKind::ComboBox, "", Units(7, 20, 186, 100),
            CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(88, 49, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(143, 49, 50, 14) },
    };
    return dialog;
}

} // namespace

CConditionOneSelectDlg::CConditionOneSelectDlg(
    const std::vector<std::string>* names, const std::string& preselect, win::CWnd* parent)
    : CDialog(OneSelectTemplate(), parent)
    , m_names(names)
    , m_preselect(preselect)
{
}

void CConditionOneSelectDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CONDITION_ONE_SELECT_COMBO, m_combo);
}

BOOL CConditionOneSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CONDITION_ONE_SELECT_PROMPT, m_prompt);
    int selected = 0;
    if (m_names != nullptr) {
        for (std::size_t i = 0; i < m_names->size(); ++i) {
            m_combo.AddString((*m_names)[i]);
            if (win::CompareMultibyteNoCase((*m_names)[i], m_preselect) == 0)
                selected = static_cast<int>(i);
        }
    }
    m_combo.SetCurSel(selected);
    return TRUE;
}

void CConditionOneSelectDlg::OnOK()
{
    m_selected = m_combo.GetCurSel();
    EndDialog(IDOK);
}
