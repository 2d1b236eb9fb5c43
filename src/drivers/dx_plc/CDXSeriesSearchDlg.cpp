#include "drivers/dx_plc/CDXSeriesSearchDlg.h"

#include "core/TextUtility.h"
#include "win/controls/CListBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate SearchTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_DX_SEARCH;
    dialog.caption = "DXシリーズ一覧";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.cx = 320;
    dialog.cy = 160;
    dialog.items = {
        { IDC_DX_SEARCH_LIST, ControlKind::ListBox, "", Units(7, 7, 306, 124), WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "選択", Units(196, 139, 55, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(258, 139, 55, 14) },
    };
    return dialog;
}

} // namespace

CDXSeriesSearchDlg::CDXSeriesSearchDlg(const std::vector<DXSearchReply>& found, win::CWnd* parent)
    : CDialog(SearchTemplate(), parent)
    , m_found(found)
{
}

BOOL CDXSeriesSearchDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = static_cast<win::CListBox*>(GetDlgItem(IDC_DX_SEARCH_LIST));
    for (const DXSearchReply& reply : m_found)
        list->AddString(FormatText("%s  %-20s  %s  %s\n", reply.Model.c_str(), reply.Host.c_str(), reply.Serial.c_str(),
            reply.GetAddressText().c_str()));
    return TRUE;
}

void CDXSeriesSearchDlg::OnOK()
{
    m_selected = static_cast<win::CListBox*>(GetDlgItem(IDC_DX_SEARCH_LIST))->GetCurSel();
    EndDialog(IDOK);
}
