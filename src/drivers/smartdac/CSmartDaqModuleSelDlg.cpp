#include "drivers/smartdac/CSmartDaqModuleSelDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

struct ModuleItem {
    const char* Text;
    int Code;
};

const ModuleItem kModules[] = {
    { "無し", 0 },
    { "アナログ入力(GX90XA-U2)", 1 },
    { "アナログ入力(GX90XA-T1)", 2 },
    { "アナログ入力(GX90XA-L1)", 3 },
    { "アナログ入力(GX90XA-C1)", 4 },
    { "ディジタル入力(GX90XD)", 5 },
    { "ディジタル出力(GX90YD)", 6 },
    { "ディジタル入出力(GX90WD)", 7 },
    { "パルス入力(GX90XP)", 9 },
    { "アナログ出力(GX90YA)", 10 },
    { "拡張モジュール", 8 },
};

win::DialogTemplate ModuleSelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SMARTDAQ_MODULE_SEL;
    dialog.caption = "モジュール選択";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { 0, win::ControlKind::Static, "モジュールの選択", win::Cell(0, 0, 1, 2) },
        { IDC_SMARTDAQ_MODULE_LIST, win::ControlKind::ListBox, "", win::Cell(1, 0, 6, 2) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(7, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(7, 1) },
    };
    return dialog;
}

} // namespace

CSmartDaqModuleSelDlg::CSmartDaqModuleSelDlg(int position, int code, win::CWnd* parent)
    : CDialog(ModuleSelTemplate(), parent)
    , m_position(position)
    , m_code(code)
{
}

void CSmartDaqModuleSelDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SMARTDAQ_MODULE_LIST, m_list);
}

BOOL CSmartDaqModuleSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ModuleItem& item : kModules) {
        const int index = m_list.AddString(item.Text);
        m_list.SetItemData(index, static_cast<DWORD_PTR>(item.Code));
        if (item.Code == m_code)
            m_list.SetCurSel(index);
    }
    return TRUE;
}

// Without a chosen item the dialog stays open.
void CSmartDaqModuleSelDlg::OnOK()
{
    const int index = m_list.GetCurSel();
    if (index < 0)
        return;
    m_code = static_cast<int>(m_list.GetItemData(index));
    EndDialog(IDOK);
}

BOOL CSmartDaqModuleSelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SMARTDAQ_MODULE_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
