/*
 * Runs the rectangle's setting dialog on a working copy. OnInitDialog loads the copy's settings
 * into members, the base class shows them through DoDataExchange, and the four Apply methods then
 * grey, hide or recolour dependent controls. OnCommand repeats the matching Apply method when its
 * switch is clicked, and keeps picked colours in members. OnOK goes the other way, from controls
 * to members to copy, and ends by assigning the copy to the rectangle. Cancelling therefore drops
 * edits to the levels too.
 */
#include "objects/shapes/CRectDispSetDlg.h"

#include "objects/shapes/CRectObject.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeDialogs.h"
#include "objects/shapes/ShapeLevels.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"

namespace {

// Includes the animation switch itself, because the startup page hides the whole group;
// ApplyAnimation has to skip that entry.
constexpr int kAnimationControls[] = { IDC_RECT_SET_ANIMATION, IDC_RECT_SET_RIGHTWARDS, IDC_RECT_SET_LEFTWARDS,
    IDC_RECT_SET_UPWARDS, IDC_RECT_SET_DOWNWARDS, IDC_RECT_SET_STOP_UNMATCHED };

win::DialogTemplate RectSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_RECT_DISP_SET;
    dialog.caption = "矩形表示";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 260;
    dialog.cy = 214;
    // The order of the entries matters. WS_GROUP opens a radio group that lasts until the next
    // WS_GROUP, and DDX_Radio numbers the buttons by position: the inside modes are 0 to 2 and the
    // arrows 0 to 3. The swatch after the modes and the check box after the arrows carry WS_GROUP
    // to close those groups.
    dialog.items = {
        { 0, ControlKind::Static, "線種", Units(7, 9, 30, 8) },
        { IDC_SHAPE_LINE_TYPE, ControlKind::ComboBox, "", Units(40, 7, 80, 100), kShapeLineComboStyle },
        { IDC_SHAPE_LINE_COLOR, ControlKind::OwnerDrawButton, "線色", Units(128, 6, 65, 14) },
        { 0, ControlKind::GroupBox, "内部表示", Units(7, 26, 246, 66) },
        { IDC_RECT_SET_FILLED, ControlKind::RadioButton, "塗りつぶし", Units(14, 38, 60, 10), WS_GROUP },
        { IDC_RECT_SET_TRANSPARENT, ControlKind::RadioButton, "透過", Units(14, 54, 60, 10) },
        { IDC_RECT_SET_COLOUR_TABLE, ControlKind::RadioButton, "RGBグラデーション", Units(14, 70, 80, 10) },
        { IDC_SHAPE_IN_COLOR, ControlKind::OwnerDrawButton, "", Units(100, 36, 65, 14), WS_GROUP },
        { IDC_SHAPE_GRADATION, ControlKind::CheckBox, "グラデーション", Units(172, 38, 76, 10) },
        { IDC_RECT_SET_CHANGE_COLOR, ControlKind::OwnerDrawButton, "変化色", Units(100, 54, 65, 14) },
        { IDC_RECT_SET_VERTICAL, ControlKind::CheckBox, "縦方向", Units(172, 56, 60, 10) },
        { IDC_RECT_SET_ANIMATION, ControlKind::CheckBox, "アニメーション", Units(7, 100, 80, 10) },
        { IDC_RECT_SET_RIGHTWARDS, ControlKind::RadioButton, "→", Units(90, 100, 30, 10), WS_GROUP },
        { IDC_RECT_SET_LEFTWARDS, ControlKind::RadioButton, "←", Units(124, 100, 30, 10) },
        { IDC_RECT_SET_UPWARDS, ControlKind::RadioButton, "↑", Units(158, 100, 30, 10) },
        { IDC_RECT_SET_DOWNWARDS, ControlKind::RadioButton, "↓", Units(192, 100, 30, 10) },
        { IDC_RECT_SET_STOP_UNMATCHED, ControlKind::CheckBox, "表示条件に該当しない場合はアニメーションを停止する。",
            Units(14, 116, 239, 10), WS_GROUP },
        { IDC_RECT_SET_ROUNDED, ControlKind::CheckBox, "角を丸くする", Units(7, 136, 70, 10) },
        { 0, ControlKind::Static, "R=", Units(90, 137, 12, 8) },
        { IDC_RECT_SET_RADIUS, ControlKind::Edit, "", Units(104, 135, 40, 12), ES_AUTOHSCROLL },
        { IDC_SHAPE_LEVELS, ControlKind::PushButton, "表示条件設定", Units(7, 158, 80, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(143, 194, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(201, 194, 52, 14) },
    };
    return dialog;
}

} // namespace

CRectDispSetDlg::CRectDispSetDlg(CRectObject& rectangle, win::CWnd* parent)
    : CDialog(RectSetTemplate(), parent)
    , m_rectangle(rectangle)
    , m_copy(MakeObjectWorkingCopy(rectangle))
{
}

// Defined here, where CRectObject is a complete type, because the unique_ptr member needs that to
// delete the copy.
CRectDispSetDlg::~CRectDispSetDlg() = default;

void CRectDispSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SHAPE_LINE_TYPE, m_lineType);
    win::DDX_Control(pDX, IDC_SHAPE_LINE_COLOR, m_lineColorButton);
    win::DDX_Control(pDX, IDC_SHAPE_IN_COLOR, m_inColorButton);
    win::DDX_Control(pDX, IDC_RECT_SET_CHANGE_COLOR, m_changeColorButton);
    // Names the first button of the group and exchanges the position of the checked one; with none
    // checked the value read is -1, which OnOK tests for.
    win::DDX_Radio(pDX, IDC_RECT_SET_FILLED, m_inMode);
    win::DDX_Check(pDX, IDC_SHAPE_GRADATION, m_gradation);
    win::DDX_Check(pDX, IDC_RECT_SET_VERTICAL, m_vertical);
    win::DDX_Check(pDX, IDC_RECT_SET_ANIMATION, m_animation);
    win::DDX_Radio(pDX, IDC_RECT_SET_RIGHTWARDS, m_direction);
    win::DDX_Check(pDX, IDC_RECT_SET_STOP_UNMATCHED, m_stopUnmatched);
    win::DDX_Check(pDX, IDC_RECT_SET_ROUNDED, m_rounded);
    // Text that is not a whole number makes the exchange fail, and OnOK then stays in the dialog.
    win::DDX_Text(pDX, IDC_RECT_SET_RADIUS, m_radius);
}

BOOL CRectDispSetDlg::OnInitDialog()
{
    // Reads the copy, not the rectangle, since the copy is what the dialog edits.
    const CRectObject& copy = *m_copy;
    m_lineColor = copy.LineColor;
    m_inColor = copy.InColor;
    m_changeColor = copy.InColor2;
    m_inMode = copy.InMode;
    m_gradation = copy.Gradatin;
    m_vertical = copy.GradationTate;
    m_animation = copy.Animation;
    m_direction = copy.AnimationType;
    m_stopUnmatched = copy.AnimeStdStop;
    m_rounded = copy.Kadomaru;
    m_radius = copy.KadoR;
    // Binds the buttons and shows the members set above. The calls below need the bound controls,
    // and the Apply methods read the check states this puts in place.
    CDialog::OnInitDialog();
    // Hidden controls still take part in the data exchange, so OK keeps the animation settings as
    // they were.
    if (shape_access::IsMakingStartupPage()) {
        shape_dialogs::ShowControl(*this, IDC_SHAPE_LEVELS, false);
        for (const int id : kAnimationControls)
            shape_dialogs::ShowControl(*this, id, false);
    }
    m_lineType.FillItems();
    m_lineType.SetCurSel(copy.LineType);
    m_lineColorButton.SetColor(m_lineColor);
    // Also gives the two inside swatches their first colours, which is why only the line's swatch
    // is set above.
    ApplyInsideMode();
    ApplyRoundedCorners();
    ApplyGradation();
    ApplyAnimation();
    return TRUE;
}

// Asks the control directly, without UpdateData, so a half-typed radius cannot get in the way of a
// click. The matching members stay at their old values until OnOK.
bool CRectDispSetDlg::IsChecked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

// A mode other than filling leaves the inside's colours and gradient unused.
void CRectDispSetDlg::ApplyInsideMode()
{
    const bool filled = IsChecked(IDC_RECT_SET_FILLED);
    // Only the swatch turns grey. m_inColor and m_changeColor keep the chosen colours, so going
    // back to filling shows them again.
    m_inColorButton.SetColor(filled ? m_inColor : kUnusedSwatch);
    m_changeColorButton.SetColor(filled ? m_changeColor : kUnusedSwatch);
    for (const int id : { IDC_SHAPE_IN_COLOR, IDC_RECT_SET_CHANGE_COLOR, IDC_SHAPE_GRADATION, IDC_RECT_SET_VERTICAL })
        shape_dialogs::EnableControl(*this, id, filled);
}

void CRectDispSetDlg::ApplyRoundedCorners()
{
    shape_dialogs::EnableControl(*this, IDC_RECT_SET_RADIUS, IsChecked(IDC_RECT_SET_ROUNDED));
}

// Works by showing and hiding, while ApplyInsideMode enables and disables the same two controls.
// Neither undoes the other, so their order does not matter.
void CRectDispSetDlg::ApplyGradation()
{
    const bool gradation = IsChecked(IDC_SHAPE_GRADATION);
    shape_dialogs::ShowControl(*this, IDC_RECT_SET_CHANGE_COLOR, gradation);
    shape_dialogs::ShowControl(*this, IDC_RECT_SET_VERTICAL, gradation);
}

void CRectDispSetDlg::ApplyAnimation()
{
    const bool animation = IsChecked(IDC_RECT_SET_ANIMATION);
    for (const int id : kAnimationControls) {
        // The switch stays enabled; greyed along with the rest, it could not be ticked again.
        if (id != IDC_RECT_SET_ANIMATION)
            shape_dialogs::EnableControl(*this, id, animation);
    }
}

BOOL CRectDispSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_RECT_SET_FILLED:
    case IDC_RECT_SET_TRANSPARENT:
    case IDC_RECT_SET_COLOUR_TABLE:
        ApplyInsideMode();
        return TRUE;
    case IDC_RECT_SET_ROUNDED:
        ApplyRoundedCorners();
        return TRUE;
    case IDC_SHAPE_GRADATION:
        ApplyGradation();
        return TRUE;
    case IDC_RECT_SET_ANIMATION:
        ApplyAnimation();
        return TRUE;
    case IDC_SHAPE_LINE_COLOR:
        // The choice goes to a member and the swatch; the copy gets it in OnOK.
        shape_dialogs::ChooseSwatchColour(*this, m_lineColorButton, m_lineColor);
        return TRUE;
    case IDC_SHAPE_IN_COLOR:
        shape_dialogs::ChooseSwatchColour(*this, m_inColorButton, m_inColor);
        return TRUE;
    case IDC_RECT_SET_CHANGE_COLOR:
        shape_dialogs::ChooseSwatchColour(*this, m_changeColorButton, m_changeColor);
        return TRUE;
    case IDC_SHAPE_LEVELS: {
        // Takes the gradient state from the check box, as m_gradation is still the value from
        // before the last click. With the box ticked the level dialog gets three flags, otherwise
        // two.
        const UINT flags
            = kLevelGradation | kLevelBlink | (IsChecked(IDC_SHAPE_GRADATION) ? kLevelStartEndColours : 0);
        // Edits the copy's levels, so they reach the rectangle only through Assign in OnOK.
        shape_levels::EditList(m_copy->Levels, flags, this);
        return TRUE;
    }
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

// A choice the controls do not show (a stored value out of their range) stays as it was.
void CRectDispSetDlg::OnOK()
{
    // On failure the dialog stays open, with neither the copy nor the rectangle changed by this
    // method.
    if (!UpdateData(TRUE))
        return;
    CRectObject& copy = *m_copy;
    if (m_lineType.GetCurSel() >= 0)
        copy.LineType = m_lineType.GetCurSel();
    copy.LineColor = m_lineColor;
    // With no button checked m_inMode is -1, and the copy keeps its earlier mode; the direction
    // below follows the same rule.
    if (m_inMode >= 0)
        copy.InMode = m_inMode;
    copy.InColor = m_inColor;
    copy.InColor2 = m_changeColor;
    copy.Gradatin = m_gradation;
    copy.GradationTate = m_vertical;
    copy.Animation = m_animation;
    if (m_direction >= 0)
        copy.AnimationType = m_direction;
    copy.AnimeStdStop = m_stopUnmatched;
    copy.Kadomaru = m_rounded;
    copy.KadoR = m_radius;
    // The rectangle object stays the same one and takes over the values, so references to it
    // remain valid.
    m_rectangle.Assign(copy);
    EndDialog(IDOK);
}
