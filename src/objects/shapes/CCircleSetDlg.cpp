/*
 * Edits a circle through a working copy, so that Cancel leaves the circle as it was. OnInitDialog
 * loads the copy's settings into dialog members and controls, and the commands change those
 * members, except that the level list is edited in the copy itself. OnOK gathers the members into
 * the copy and assigns the whole copy to the circle.
 */
#include "objects/shapes/CCircleSetDlg.h"

#include "objects/shapes/CCircleObject.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"

namespace {

win::DialogTemplate CircleSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_CIRCLE_SET;
    dialog.caption = "円表示";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 200;
    dialog.cy = 118;
    dialog.items = {
        { 0, ControlKind::Static, "線種", Units(7, 9, 30, 8) },
        { IDC_SHAPE_LINE_TYPE, ControlKind::ComboBox, "", Units(40, 7, 80, 100), kShapeLineComboStyle },
        { IDC_SHAPE_LINE_COLOR, ControlKind::OwnerDrawButton, "線の色", Units(128, 6, 65, 14) },
        { 0, ControlKind::GroupBox, "塗りつぶし", Units(7, 26, 186, 46) },
        { IDC_SHAPE_IN_COLOR, ControlKind::OwnerDrawButton, "色", Units(14, 38, 65, 14) },
        { IDC_CIRCLE_SET_TOUKA, ControlKind::CheckBox, "透過", Units(90, 40, 40, 10) },
        { IDC_SHAPE_GRADATION, ControlKind::CheckBox, "グラデーション", Units(90, 56, 80, 10) },
        { IDC_SHAPE_LEVELS, ControlKind::PushButton, "表示条件設定", Units(7, 78, 80, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(83, 98, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(141, 98, 52, 14) },
    };
    return dialog;
}

} // namespace

CCircleSetDlg::CCircleSetDlg(CCircleObject& circle, win::CWnd* parent)
    : CDialog(CircleSetTemplate(), parent)
    , m_circle(circle)
    , m_copy(MakeObjectWorkingCopy(circle))
{
}

// Defined here because the header only declares CCircleObject, and the unique_ptr needs the
// complete type to delete it.
CCircleSetDlg::~CCircleSetDlg() = default;

void CCircleSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SHAPE_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_SHAPE_LINE_COLOR, m_lineColorButton);
    win::DDX_Control(pDX, IDC_SHAPE_IN_COLOR, m_inColorButton);
    win::DDX_Check(pDX, IDC_CIRCLE_SET_TOUKA, m_touka);
    win::DDX_Check(pDX, IDC_SHAPE_GRADATION, m_gradation);
}

BOOL CCircleSetDlg::OnInitDialog()
{
    // These members must be set before the base call, whose data exchange ticks the check boxes
    // from them. The combo box and swatches are filled after it, once the exchange has attached
    // them to their windows.
    m_lineColor = m_copy->LineColor;
    m_inColor = m_copy->InColor;
    m_touka = m_copy->Touka;
    m_gradation = m_copy->Gradation;
    CDialog::OnInitDialog();
    // While the startup page is being made, the level button is hidden, so levels cannot be edited
    // from here.
    if (shape_access::IsMakingStartupPage())
        shape_dialogs::ShowControl(*this, IDC_SHAPE_LEVELS, false);
    m_lineType.FillItems();
    // The list index is the line-type code itself, so the order of the items must match the codes;
    // OnOK stores the index back unchanged.
    m_lineType.SetCurSel(m_copy->LineType);
    m_lineColorButton.SetColor(m_lineColor);
    m_inColorButton.SetColor(m_inColor);
    return TRUE;
}

BOOL CCircleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_SHAPE_LINE_COLOR:
        // The picked colour stays in the dialog member and reaches the copy only in OnOK.
        shape_dialogs::ChooseSwatchColour(*this, m_lineColorButton, m_lineColor);
        return TRUE;
    case IDC_SHAPE_IN_COLOR:
        shape_dialogs::ChooseSwatchColour(*this, m_inColorButton, m_inColor);
        return TRUE;
    case IDC_SHAPE_LEVELS:
        // The list is changed directly in the copy, so Cancel discards it together with the copy.
        shape_levels::EditList(m_copy->Levels, kLevelGradation | kLevelBlink, this);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CCircleSetDlg::OnOK()
{
    // A failed exchange keeps the dialog open and the circle untouched.
    if (!UpdateData(TRUE))
        return;
    m_copy->LineColor = m_lineColor;
    m_copy->InColor = m_inColor;
    // With nothing selected GetCurSel gives -1, and the copy keeps the line type it had.
    if (m_lineType.GetCurSel() >= 0)
        m_copy->LineType = m_lineType.GetCurSel();
    m_copy->Touka = m_touka;
    m_copy->Gradation = m_gradation;
    m_circle.Assign(*m_copy);
    EndDialog(IDOK);
}
