#include "ui/frame/CPageSetDlg.h"

#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "win/dialogs/CDataExchange.h"
#include "win/frame/CView.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate PageSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_PAGE_SET;
    dialog.caption = "ページ設定";
    dialog.cx = 344;
    dialog.cy = 113;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, ControlKind::Static, "ページタイトル", Units(7, 9, 56, 8) },
        { IDC_PAGE_TITLE, ControlKind::Edit, "", Units(66, 7, 210, 12), ES_AUTOHSCROLL },
        { IDC_PAGE_GROUP_LABEL, ControlKind::Static, "グループ", Units(7, 26, 56, 8) },
        { IDC_PAGE_GROUP, ControlKind::ComboBox, "", Units(66, 24, 100, 60), CBS_DROPDOWNLIST },
        { 0, ControlKind::GroupBox, "ウィンドウサイズ", Units(7, 40, 120, 48) },
        { 0, ControlKind::Static, "幅", Units(14, 54, 24, 8) },
        { IDC_PAGE_WIDTH, ControlKind::Edit, "", Units(40, 52, 50, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "Pixel", Units(94, 54, 26, 8) },
        { 0, ControlKind::Static, "高さ", Units(14, 70, 24, 8) },
        { IDC_PAGE_HEIGHT, ControlKind::Edit, "", Units(40, 68, 50, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "Pixel", Units(94, 70, 26, 8) },
        { 0, ControlKind::GroupBox, "画面印刷設定", Units(133, 40, 143, 66) },
        { 0, ControlKind::Static, "印刷の向き", Units(140, 54, 44, 8) },
        { IDC_PAGE_LANDSCAPE, ControlKind::RadioButton, "横向き", Units(186, 53, 40, 10), WS_GROUP },
        { IDC_PAGE_PORTRAIT, ControlKind::RadioButton, "縦向き", Units(230, 53, 40, 10) },
        { IDC_PAGE_SIZE_FIX, ControlKind::CheckBox, "縦横比固定", Units(140, 70, 80, 10), WS_GROUP },
        { IDC_PAGE_FIT_PAPER, ControlKind::PushButton, "画面の縦横比率を用紙に合わせる", Units(140, 86, 130, 14) },
        { IDC_PAGE_APPLY_ALL, ControlKind::CheckBox, "全てのページに設定する", Units(7, 94, 120, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(287, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(287, 24, 50, 14) },
    };
    return dialog;
}

} // namespace

CPageSetDlg::CPageSetDlg(int page, win::CView* view, win::CWnd* parent)
    : CDialog(PageSetTemplate(), parent != nullptr ? parent : view)
    , m_page(page)
    , m_view(view)
{
}

CGraphLayout* CPageSetDlg::Layout()
{
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? app->GetCurrentLayout() : nullptr;
}

SIZE CPageSetDlg::ClientSizeOfOwner() const
{
    const win::CWnd* owner = m_view != nullptr ? m_view : GetParent();
    RECT client {};
    if (owner != nullptr)
        owner->GetClientRect(&client);
    return SIZE { client.right - client.left, client.bottom - client.top };
}

BOOL CPageSetDlg::OnInitDialog()
{
    for (const int id : { IDC_PAGE_GROUP_LABEL, IDC_PAGE_GROUP }) {
        if (win::CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    }
    if (const CGraphLayout* layout = Layout()) {
        m_title = layout->GetPageTitle(m_page);
        const SIZE size = layout->GetPageSize(m_page);
        m_width = int(size.cx);
        m_height = int(size.cy);
        const SIZE client = ClientSizeOfOwner();
        if (m_height == 0)
            m_height = int(client.cy);
        if (m_width == 0)
            m_width = int(client.cx);
        m_orientation = layout->GetPaperType(m_page);
        m_sizeFix = layout->GetPrintSizeFix(m_page);
    }
    return CDialog::OnInitDialog();
}

void CPageSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_PAGE_TITLE, m_title);
    win::DDX_Text(pDX, IDC_PAGE_WIDTH, m_width);
    win::DDV_MinMaxInt(pDX, m_width, kMinSide, kMaxSide);
    win::DDX_Text(pDX, IDC_PAGE_HEIGHT, m_height);
    win::DDV_MinMaxInt(pDX, m_height, kMinSide, kMaxSide);
    win::DDX_Radio(pDX, IDC_PAGE_LANDSCAPE, m_orientation);
    win::DDX_Check(pDX, IDC_PAGE_SIZE_FIX, m_sizeFix);
    win::DDX_Check(pDX, IDC_PAGE_APPLY_ALL, m_applyToAll);
}

BOOL CPageSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PAGE_FIT_PAPER && HIWORD(wParam) == BN_CLICKED) {
        FitToPaper();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPageSetDlg::FitToPaper()
{
    if (!UpdateData(TRUE))
        return;
    if (m_orientation == 0)
        m_height = int(m_width * kPaperRatio + 0.5);
    else if (m_orientation == 1)
        m_width = int(m_height * kPaperRatio + 0.5);
    UpdateData(FALSE);
}

void CPageSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CGraphLayout* layout = Layout()) {
        layout->SetPageTitle(m_page, m_title);
        layout->SetPageSize(m_page, SIZE { LONG(m_width), LONG(m_height) });
        layout->SetPaperType(m_page, m_orientation);
        layout->SetPrintSizeFix(m_page, m_sizeFix);
    }
    EndDialog(IDOK);
}
