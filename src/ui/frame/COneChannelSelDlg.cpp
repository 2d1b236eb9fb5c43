/*
 * Lets the user pick one channel from a drop-down list. The channel is handled as a position in
 * that list: the constructor's value is selected when the dialog opens, and OnOK stores the chosen
 * position back in m_channel.
 */
#include "ui/frame/COneChannelSelDlg.h"

#include "ui/frame/CDisplayObjectHost.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate OneChannelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ONE_CHANNEL_SEL;
    dialog.caption = "先頭チャネル選択";
    dialog.cx = 346;
    dialog.cy = 51;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    // The combo box's height of 200 includes its dropped list, so it may exceed the dialog's 51.
    dialog.items = {
        { 0, ControlKind::Static, "先頭チャネル", Units(7, 9, 50, 8) },
        { IDC_ONE_CHANNEL_COMBO, ControlKind::ComboBox, "", Units(60, 7, 220, 200), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "OK", Units(289, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(289, 24, 50, 14) },
    };
    return dialog;
}

} // namespace

COneChannelSelDlg::COneChannelSelDlg(int channel, win::CWnd* parent)
    : CDialog(OneChannelTemplate(), parent)
    , m_channel(channel)
{
}

void COneChannelSelDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_ONE_CHANNEL_COMBO, m_combo);
}

BOOL COneChannelSelDlg::OnInitDialog()
{
    // The base class comes first, as its data exchange attaches m_combo to the control that is
    // filled next.
    CDialog::OnInitDialog();
    if (CDisplayObjectHost* host = GetDisplayObjectHost())
        host->FillChannelCombo(host->GetCurrentCondition(), &m_combo, false);
    // Selected after the filling, since a position can be chosen only once the list holds it.
    m_combo.SetCurSel(m_channel);
    return TRUE;
}

void COneChannelSelDlg::OnOK()
{
    // Read before EndDialog, while the control still exists.
    m_channel = m_combo.GetCurSel();
    EndDialog(IDOK);
}
