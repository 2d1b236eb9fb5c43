/*
 * Edits the viewer's settings on copies and writes them back when OK is accepted. OnInitDialog
 * loads the settings into the members and controls, ChooseColor replaces the colour together with
 * its brush, and WindowProc supplies that brush when the sample is painted. OnOK has the folder
 * checked first, then reads the check boxes and stores the lot. Until then the application's
 * settings stay as they were, so leaving by another way needs no undo.
 */
#include "viewer/CEnvSetAftDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/shared/CDataFolderCheck.h"
#include "core/CZmColorDialog.h"
#include "viewer/CViewerApp.h"
#include "win/controls/CStatic.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::Cell;
using win::ControlKind;

// Cell takes a row and a column, then the rows and columns spanned: the path box at (0, 1, 1, 2)
// fills columns 1 and 2, which leaves column 3 for the browse button. The labels share the id 0
// because no code looks them up.
win::DialogTemplate EnvironmentTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_ENV_SET_AFT;
    dialog.caption = "環境設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "データ格納パス", Cell(0, 0) },
        { IDC_ENV_AFT_DATA_PATH, ControlKind::Edit, "", Cell(0, 1, 1, 2), ES_AUTOHSCROLL },
        { IDC_ENV_AFT_BROWSE, ControlKind::PushButton, "参照", Cell(0, 3) },
        { 0, ControlKind::Static, "バックグランドカラー", Cell(1, 0) },
        { IDC_ENV_AFT_BACK_SAMPLE, ControlKind::Static, "", Cell(1, 1), SS_SUNKEN },
        { IDC_ENV_AFT_CHOOSE_COLOR, ControlKind::PushButton, "更新", Cell(1, 2) },
        { IDC_ENV_AFT_BACK_PRINT, ControlKind::CheckBox, "印刷時に背景色で塗りつぶす", Cell(2, 0, 1, 4) },
        { IDC_ENV_AFT_CHANNEL_TYPE, ControlKind::CheckBox, "チャネル番号を ﾕﾆｯﾄ/ﾁｬﾈﾙ形式にする", Cell(3, 0, 1, 4) },
        { IDC_ENV_AFT_TOOLBAR_TEXT, ControlKind::CheckBox, "ツールバーに文字を表示　（次回起動時に有効）",
            Cell(4, 0, 1, 4) },
        { IDOK, ControlKind::PushButton, "OK", Cell(5, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(5, 3) },
    };
    return dialog;
}

// Requires the running application object to be a CViewerApp; the constructor already depends on
// it.
CViewerApp& App()
{
    return *dynamic_cast<CViewerApp*>(GetApp());
}

} // namespace

// The brush is made here, before the window exists, so that it is ready for the sample's first
// painting.
CEnvSetAftDlg::CEnvSetAftDlg(win::CWnd* parent)
    : CDialog(EnvironmentTemplate(), parent)
    , m_color(App().Settings().BackColor)
{
    m_brush.CreateSolidBrush(m_color);
}

// The flags are integers and a nonzero one shows as checked. OnOK writes back 1 or 0, so a stored
// 2 would return as 1.
BOOL CEnvSetAftDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CEnvironmentSettings& settings = App().Settings();
    m_folder = settings.DataPath;
    m_backPrint = settings.BackPrintColor;
    m_channelType = settings.ChannelType;
    m_toolBarText = settings.ToolBarStringEnable;
    SetDlgItemText(IDC_ENV_AFT_DATA_PATH, m_folder);
    CheckDlgButton(IDC_ENV_AFT_BACK_PRINT, m_backPrint != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ENV_AFT_CHANNEL_TYPE, m_channelType != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ENV_AFT_TOOLBAR_TEXT, m_toolBarText != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CEnvSetAftDlg::ChooseColor()
{
    CZmColorDialog dialog(m_color, 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_color = dialog.GetColor();
    // The old brush is released before the member takes a new one, which keeps m_brush matched to
    // m_color.
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(m_color);
    // Repainting makes the sample ask for its background again, and WindowProc then answers with
    // the new brush.
    GetDlgItem(IDC_ENV_AFT_BACK_SAMPLE)->Invalidate();
}

void CEnvSetAftDlg::OnOK()
{
    std::string typed;
    GetDlgItem(IDC_ENV_AFT_DATA_PATH)->GetWindowText(typed);
    std::string folder;
    // A refused folder leaves the dialog open with no setting changed. What is stored later is the
    // folder this call hands back, not the typed text.
    if (!CDataFolderCheck::TakeDataFolder(this, typed, folder))
        return;
    m_folder = folder;
    m_backPrint = IsDlgButtonChecked(IDC_ENV_AFT_BACK_PRINT) == BST_CHECKED ? 1 : 0;
    m_channelType = IsDlgButtonChecked(IDC_ENV_AFT_CHANNEL_TYPE) == BST_CHECKED ? 1 : 0;
    m_toolBarText = IsDlgButtonChecked(IDC_ENV_AFT_TOOLBAR_TEXT) == BST_CHECKED ? 1 : 0;
    CViewerApp& app = App();
    CEnvironmentSettings& settings = app.Settings();
    settings.DataPath = m_folder;
    // The file selection dialog starts from the last viewed folder, so a new data folder becomes
    // its starting place too.
    app.SetLastViewFolder(m_folder);
    settings.BackColor = m_color;
    settings.BackPrintColor = m_backPrint;
    settings.ChannelType = m_channelType;
    settings.ToolBarStringEnable = m_toolBarText;
    EndDialog(IDOK);
}

// The high word is the notification and the low word the control's id. OK and Cancel are not
// handled here and go on to the base class.
BOOL CEnvSetAftDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ENV_AFT_BROWSE:
            CDataFolderCheck::BrowseInto(*this, IDC_ENV_AFT_DATA_PATH);
            return TRUE;
        case IDC_ENV_AFT_CHOOSE_COLOR:
            ChooseColor();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CEnvSetAftDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORSTATIC) {
        win::CWnd* sample = GetDlgItem(IDC_ENV_AFT_BACK_SAMPLE);
        // Other controls send this message as well, so the handle in lParam is compared with the
        // sample's; the rest keep their usual background.
        if (sample != nullptr && sample->GetSafeHwnd() == reinterpret_cast<win::HWND>(lParam))
            return reinterpret_cast<LRESULT>(&m_brush);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
