#include "objects/shapes/CInsideInfoSelDlg.h"

#include "app/SYSINFO_ITEM.h"
#include "core/ControlUtility.h"
#include "objects/shapes/CInsideDisp.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::ControlKind;
using win::Units;

// The item whose patterns show while none is chosen.
constexpr int kFallbackItem = 1;

win::DialogTemplate InsideInfoSelTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_INSIDE_INFO_SEL;
    dialog.caption = "システム情報表示";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 212;
    dialog.cy = 150;
    dialog.items = {
        { 0, ControlKind::Static, "項目", Units(7, 9, 40, 8) },
        { IDC_INSIDE_INFO_ITEM, ControlKind::ComboBox, "", Units(51, 7, 154, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "表示パターン", Units(7, 27, 44, 8) },
        { IDC_INSIDE_INFO_PATTERN, ControlKind::ComboBox, "", Units(51, 25, 154, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
    };
    TextBoxControls::AddItems(dialog, 7, 45);
    dialog.items.insert(dialog.items.end(),
        {
            { IDOK, ControlKind::PushButton, "OK", Units(95, 129, 52, 14), BS_DEFPUSHBUTTON },
            { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(153, 129, 52, 14) },
        });
    return dialog;
}

} // namespace

CInsideInfoSelDlg::CInsideInfoSelDlg(CInsideDisp& box, win::CWnd* parent)
    : CDialog(InsideInfoSelTemplate(), parent)
    , m_box(box)
    , m_copy(MakeObjectWorkingCopy(box))
    , m_controls(*this, *m_copy)
{
}

CInsideInfoSelDlg::~CInsideInfoSelDlg() = default;

void CInsideInfoSelDlg::DoDataExchange(win::CDataExchange* pDX)
{
    m_controls.Bind(pDX);
    win::DDX_Control(pDX, IDC_INSIDE_INFO_ITEM, m_item);
    win::DDX_Control(pDX, IDC_INSIDE_INFO_PATTERN, m_pattern);
}

BOOL CInsideInfoSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillItems();
    const int selected = m_item.GetCurSel();
    FillPatterns(selected >= 0 ? static_cast<int>(m_item.GetItemData(selected)) : kFallbackItem);
    if (m_pattern.GetCount() > 0)
        m_pattern.SetCurSel(m_copy->DispType);
    m_controls.Show();
    return TRUE;
}

void CInsideInfoSelDlg::FillItems()
{
    if (const std::vector<SYSINFO_ITEM>* items = CurrentSystemInfoItems())
        m_items = *items;
    for (const SYSINFO_ITEM& item : m_items)
        m_item.SetItemData(m_item.AddString(item.Name), static_cast<DWORD_PTR>(item.Type));
    SelectComboByDataOr(&m_item, static_cast<DWORD_PTR>(m_copy->ID), 0);
}

void CInsideInfoSelDlg::FillPatterns(int id)
{
    m_pattern.ResetContent();
    const auto item
        = std::find_if(m_items.begin(), m_items.end(), [id](const SYSINFO_ITEM& i) { return i.Type == id; });
    if (item != m_items.end()) {
        for (const std::string& pattern : item->Formats)
            m_pattern.AddString(pattern);
    }
    shape_dialogs::EnableControl(*this, IDC_INSIDE_INFO_PATTERN, m_pattern.GetCount() > 0);
}

void CInsideInfoSelDlg::WarnNoItem()
{
    win::MessageBox(GetSafeHwnd(), "項目を選択してください。", "警告", MB_OK | MB_ICONWARNING);
}

void CInsideInfoSelDlg::OnItemChanged()
{
    const int selected = m_item.GetCurSel();
    if (selected < 0) {
        WarnNoItem();
        return;
    }
    FillPatterns(static_cast<int>(m_item.GetItemData(selected)));
    m_pattern.SetCurSel(0);
}

BOOL CInsideInfoSelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_INSIDE_INFO_ITEM && HIWORD(wParam) == CBN_SELCHANGE) {
        OnItemChanged();
        return TRUE;
    }
    if (m_controls.OnCommand(wParam))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// An alignment that cannot be read is reported, but does not keep the dialog open.
void CInsideInfoSelDlg::OnOK()
{
    const int selected = m_item.GetCurSel();
    if (selected < 0) {
        WarnNoItem();
        return;
    }
    CInsideDisp& copy = *m_copy;
    copy.ID = static_cast<int>(m_item.GetItemData(selected));
    copy.DispType = std::max(m_pattern.GetCurSel(), 0);
    m_controls.TakeFrame();
    copy.Scroll = 0;
    if (!m_controls.TakeAlignment())
        win::MessageBox(GetSafeHwnd(), "テキスト配置の取得に失敗しました。", "エラー", MB_OK | MB_ICONERROR);
    m_box.Assign(copy);
    EndDialog(IDOK);
}
