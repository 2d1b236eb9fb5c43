#include "app/services/CChannelListPastTypeSelDlg.h"

#include "core/ControlUtility.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate PasteTypeTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CHANNEL_PASTE_TYPE;
    dialog.caption = "貼り付け選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 186;
    dialog.cy = 62;
    dialog.items = {
        { -1, ControlKind::Static, "貼り付け開始列", Units(7, 9, 60, 10) },
        { IDC_CHANNEL_PASTE_COLUMN, ControlKind::ComboBox, "", Units(70, 7, 108, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(74, 41, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(129, 41, 50, 14) },
    };
    return dialog;
}

} // namespace

CChannelListPastTypeSelDlg::CChannelListPastTypeSelDlg(const std::vector<std::string>& titles, win::CWnd* parent)
    : CDialog(PasteTypeTemplate(), parent)
    , m_titles(titles)
{
}

void CChannelListPastTypeSelDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_CHANNEL_PASTE_COLUMN, m_combo);
}

BOOL CChannelListPastTypeSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t position = 0; position < m_titles.size(); ++position) {
        const int item = m_combo.AddString(m_titles[position]);
        m_combo.SetItemData(item, static_cast<DWORD_PTR>(position));
    }
    if (SelectComboByData(&m_combo, static_cast<DWORD_PTR>(m_column)) < 0 && m_combo.GetCount() > 0) {
        m_combo.SetCurSel(0);
        m_column = static_cast<int>(m_combo.GetItemData(0));
    }
    return TRUE;
}

void CChannelListPastTypeSelDlg::OnOK()
{
    DWORD_PTR column = 0;
    if (GetComboSelectedData(&m_combo, &column) < 0)
        return;
    m_column = static_cast<int>(column);
    EndDialog(IDOK);
}
