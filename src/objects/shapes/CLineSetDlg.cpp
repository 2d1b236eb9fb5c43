/*
 * Builds the straight line's setting dialog from an in-memory template and moves values between
 * its controls and the line. OnInitDialog loads the colour and the check state into members, lets
 * the base class run DoDataExchange, and then fills the boxes and selects the stored entries. A
 * picked colour waits in m_color until OnOK writes it to the line along with the box selections.
 * The level list takes another path: it is edited directly in the line.
 */
#include "objects/shapes/CLineSetDlg.h"

#include "objects/shapes/CLineDisp.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeLevels.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"

namespace {

// The line stores the position in this list, not the number shown: picking "3" stores a LineWidth
// of 2. The arrow kinds below work the same way, with 0 for the plain line, so reordering either
// list would change the meaning of stored lines.
constexpr const char* kWidths[] = { "1", "2", "3", "4", "5", "6" };
constexpr const char* kArrowKinds[] = { "直線", "矢印（片方）", "矢印（両方）" };
constexpr UINT kNoLevelOptions = 0;

win::DialogTemplate LineSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_LINE_SET;
    dialog.caption = "ライン表示";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 200;
    dialog.cy = 110;
    dialog.items = {
        { 0, ControlKind::Static, "線種", Units(7, 9, 30, 8) },
        { IDC_SHAPE_LINE_TYPE, ControlKind::ComboBox, "", Units(40, 7, 80, 100), kShapeLineComboStyle },
        { 0, ControlKind::Static, "太さ", Units(7, 27, 30, 8) },
        { IDC_LINE_SET_WIDTH, ControlKind::ComboBox, "", Units(40, 25, 40, 100), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_SHAPE_LINE_COLOR, ControlKind::OwnerDrawButton, "色", Units(128, 6, 65, 14) },
        { IDC_LINE_SET_ARROWS, ControlKind::ComboBox, "", Units(40, 43, 80, 100), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_LINE_SET_ALL_TIME, ControlKind::CheckBox, "常に表示更新", Units(7, 62, 80, 10) },
        { IDC_SHAPE_LEVELS, ControlKind::PushButton, "表示条件設定", Units(113, 60, 80, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(83, 90, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(141, 90, 52, 14) },
    };
    return dialog;
}

} // namespace

CLineSetDlg::CLineSetDlg(CLineDisp& line, win::CWnd* parent)
    : CDialog(LineSetTemplate(), parent)
    , m_line(line)
{
}

void CLineSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SHAPE_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_SHAPE_LINE_COLOR, m_colorButton);
    win::DDX_Control(pDX, IDC_LINE_SET_WIDTH, m_widthBox);
    win::DDX_Control(pDX, IDC_LINE_SET_ARROWS, m_arrowBox);
    win::DDX_Check(pDX, IDC_LINE_SET_ALL_TIME, m_allTime);
}

BOOL CLineSetDlg::OnInitDialog()
{
    // Both members are set before the base call, whose data exchange copies m_allTime into its
    // check box; set later, the box would show the initial 0.
    m_color = m_line.LineColor;
    m_allTime = m_line.AllTime;
    CDialog::OnInitDialog();
    for (const char* width : kWidths)
        m_widthBox.AddString(width);
    for (const char* kind : kArrowKinds)
        m_arrowBox.AddString(kind);
    // A stored value past the end of the list, such as 9, leaves the box without a selection;
    // GetCurSel then gives -1, which OnOK tests for.
    m_widthBox.SetCurSel(m_line.LineWidth);
    m_arrowBox.SetCurSel(m_line.ArrowDisp);
    // The check box is only hidden and still takes part in the data exchange, so OK writes the
    // AllTime value back as it was.
    if (shape_access::IsMakingStartupPage()) {
        shape_dialogs::ShowControl(*this, IDC_SHAPE_LEVELS, false);
        shape_dialogs::ShowControl(*this, IDC_LINE_SET_ALL_TIME, false);
    }
    m_lineType.FillItems();
    m_lineType.SetCurSel(m_line.LineType);
    m_colorButton.SetColor(m_color);
    return TRUE;
}

BOOL CLineSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SHAPE_LINE_COLOR:
        shape_dialogs::ChooseSwatchColour(*this, m_colorButton, m_color);
        return TRUE;
    case IDC_SHAPE_LEVELS:
        shape_levels::EditList(m_line.Levels, kNoLevelOptions, this);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// A choice the boxes do not show (a stored value out of their range) stays as it was.
void CLineSetDlg::OnOK()
{
    // If the exchange fails, the dialog stays open and the line is not yet touched.
    if (!UpdateData(TRUE))
        return;
    m_line.LineColor = m_color;
    if (m_lineType.GetCurSel() >= 0)
        m_line.LineType = m_lineType.GetCurSel();
    m_line.AllTime = m_allTime;
    if (m_arrowBox.GetCurSel() >= 0)
        m_line.ArrowDisp = m_arrowBox.GetCurSel();
    if (m_widthBox.GetCurSel() >= 0)
        m_line.LineWidth = m_widthBox.GetCurSel();
    EndDialog(IDOK);
}
