/*
 * Runs a modal dialog that edits one display condition on a private copy and writes it to the
 * caller's row once OK is accepted. A colour comes either from the colour dialog or from a screen
 * pick: StartPick starts the pointer hook, the hook's messages arrive in WindowProc, and
 * FinishPick reads the pixel under the pointer. Both routes meet in SetColour, which keeps the
 * copy, the brush and the swatch in step. A running pick replaces the system's arrow cursor, so
 * OK, Cancel and window destruction go through EndRunningPick to stop the hook and restore the
 * cursors.
 */
#include "objects/shapes/CBitMapLevelSetDlg.h"

#include "core/CZmColorDialog.h"
#include "core/ControlUtility.h"
#include "core/PointerHook.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/PictureObjectAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/CStatic.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SystemCursors.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/ScreenPixel.h"

#include <algorithm>
#include <cstdlib>

namespace {

using win::ControlKind;
using win::Units;

constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
// A button released or double-clicked anywhere ends a pick.
constexpr UINT kPickEndingMessages[] = { WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK,
    WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, WM_RBUTTONDBLCLK };

win::DialogTemplate BitMapLevelSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_BITMAP_LEVEL_SET;
    dialog.caption = "表示条件設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 250;
    dialog.cy = 150;
    dialog.items = {
        { 0, ControlKind::Static, "チャネル", Units(7, 9, 40, 8) },
        { IDC_BITMAP_LEVEL_CHANNEL, ControlKind::ComboBox, "", Units(50, 7, 193, 150),
            CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "最小値", Units(7, 27, 40, 8) },
        { IDC_BITMAP_LEVEL_MIN, ControlKind::Edit, "", Units(50, 25, 70, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最大値", Units(130, 27, 40, 8) },
        { IDC_BITMAP_LEVEL_MAX, ControlKind::Edit, "", Units(173, 25, 70, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::GroupBox, "処理モード", Units(7, 43, 236, 24) },
        { IDC_BITMAP_LEVEL_RECOLOUR, ControlKind::RadioButton, "色変換", Units(14, 53, 60, 10), WS_GROUP },
        { IDC_BITMAP_LEVEL_HIDE, ControlKind::RadioButton, "非表示", Units(80, 53, 60, 10) },
        { 0, ControlKind::Static, "オリジナル色", Units(7, 76, 50, 8) },
        { IDC_BITMAP_LEVEL_FROM, ControlKind::Static, "", Units(60, 73, 40, 14), WS_BORDER },
        { IDC_BITMAP_LEVEL_FROM_SET, ControlKind::PushButton, "設定", Units(106, 73, 40, 14) },
        { IDC_BITMAP_LEVEL_FROM_PICK, ControlKind::PushButton, "色取得", Units(150, 73, 40, 14) },
        { 0, ControlKind::Static, "変更後色", Units(7, 96, 50, 8) },
        { IDC_BITMAP_LEVEL_TO, ControlKind::Static, "", Units(60, 93, 40, 14), WS_BORDER },
        { IDC_BITMAP_LEVEL_TO_SET, ControlKind::PushButton, "設定", Units(106, 93, 40, 14) },
        { IDC_BITMAP_LEVEL_TO_PICK, ControlKind::PushButton, "色取得", Units(150, 93, 40, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(133, 126, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(191, 126, 52, 14) },
    };
    return dialog;
}

// The cross of the platform stands for the pick cursor resource.
win::HCURSOR LoadPickCursor()
{
    return win::LoadStandardCursor(win::IDC_CROSS);
}

// Moves and button presses are not in the list, so a pick that starts with a press goes on until
// the button comes up.
bool EndsPick(WPARAM mouseMessage)
{
    return std::find(std::begin(kPickEndingMessages), std::end(kPickEndingMessages), UINT(mouseMessage))
        != std::end(kPickEndingMessages);
}

// A library that offers no query function counts as not running, and EndRunningPick then leaves
// the end function uncalled.
bool HookRuns()
{
    const IsPointerHookFunction isHooked = GetIsPointerHook();
    return isHooked != nullptr && isHooked() != 0;
}

} // namespace

// The row is held by reference and must outlive the dialog. m_typeAhead is given m_channels, which
// is declared before it and so is already constructed, though it has no window until
// DoDataExchange binds it.
CBitMapLevelSetDlg::CBitMapLevelSetDlg(BitmapLevelInfo& row, win::CWnd* parent)
    : CDialog(BitMapLevelSetTemplate(), parent)
    , m_row(row)
    , m_copy(row)
    , m_typeAhead(m_channels)
{
}

CBitMapLevelSetDlg::~CBitMapLevelSetDlg() = default;

void CBitMapLevelSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_BITMAP_LEVEL_CHANNEL, m_channels);
}

BOOL CBitMapLevelSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Any replaced system cursor is put back before a pick can replace the arrow again.
    win::ReloadSystemCursors();
    m_pickCursor = LoadPickCursor();
    FillChannels();
    // Without the hook library the pick buttons are disabled; both colours can still be set
    // through the colour dialog.
    if (GetPointerHookStart() == nullptr) {
        GetDlgItem(IDC_BITMAP_LEVEL_FROM_PICK)->EnableWindow(FALSE);
        GetDlgItem(IDC_BITMAP_LEVEL_TO_PICK)->EnableWindow(FALSE);
    }
    // The item data holds the channel number, so the stored channel is looked up by data and not
    // by list position. A channel no longer listed falls back to the first entry; with an empty
    // list nothing is selected and TakeInput refuses OK.
    if (SelectComboByData(&m_channels, static_cast<DWORD_PTR>(m_copy.ChanIdx)) < 0)
        m_channels.SetCurSel(0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the stored range is shown here and
    // is not overwritten by the channel's own limits.
    ShowRange(m_copy.MinVal, m_copy.MaxVal);
    CheckDlgButton(IDC_BITMAP_LEVEL_RECOLOUR, m_copy.Mode != 0 ? 1 : 0);
    CheckDlgButton(IDC_BITMAP_LEVEL_HIDE, m_copy.Mode != 0 ? 0 : 1);
    // SwatchBrush lends these brushes out for painting, so they live as long as the dialog and
    // change only in SetColour.
    m_fromBrush.CreateSolidBrush(m_copy.M1Map.from);
    m_toBrush.CreateSolidBrush(m_copy.M1Map.to);
    m_typeAhead.Reset();
    return TRUE;
}

void CBitMapLevelSetDlg::FillChannels()
{
    // Without a host the list stays empty.
    m_channels.ResetContent();
    if (CDisplayObjectHost* host = GetDisplayObjectHost())
        host->FillChannelCombo(picture_access::CurrentCondition(), &m_channels, false);
}

void CBitMapLevelSetDlg::ShowRange(double minimum, double maximum)
{
    // %g keeps six significant digits and drops trailing zeros: 0.50 shows as 0.5, 1234567 as
    // 1.23457e+06.
    SetDlgItemText(IDC_BITMAP_LEVEL_MIN, FormatText("%g", minimum));
    SetDlgItemText(IDC_BITMAP_LEVEL_MAX, FormatText("%g", maximum));
}

// A newly chosen channel replaces whatever range was typed with that channel's own limits. Without
// a condition or a selection the fields keep their text.
void CBitMapLevelSetDlg::OnChannelChanged()
{
    const CConditionInfoAll* condition = picture_access::CurrentCondition();
    const int selected = m_channels.GetCurSel();
    if (condition == nullptr || selected < 0)
        return;
    const int channel = static_cast<int>(m_channels.GetItemData(selected));
    ShowRange(condition->GetMin(channel), condition->GetMax(channel));
}

BOOL CBitMapLevelSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_BITMAP_LEVEL_CHANNEL && code == CBN_SELCHANGE) {
        OnChannelChanged();
        return TRUE;
    }
    // The notification code is tested before the id, so other notifications from the same buttons
    // reach the base class.
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_BITMAP_LEVEL_FROM_SET:
            ChooseColour(kPickSource);
            return TRUE;
        case IDC_BITMAP_LEVEL_TO_SET:
            ChooseColour(kPickChanged);
            return TRUE;
        case IDC_BITMAP_LEVEL_FROM_PICK:
            StartPick(kPickSource);
            return TRUE;
        case IDC_BITMAP_LEVEL_TO_PICK:
            StartPick(kPickChanged);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CBitMapLevelSetDlg::PreTranslateMessage(win::MSG* msg)
{
    // The type-ahead sees each message first; one it takes must not be dispatched again, or the
    // list would handle the same character twice.
    if (m_typeAhead.OnMessage(*msg, picture_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CBitMapLevelSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The platform asks for a static control's background before painting it. Only the two
    // swatches get a brush here; labels keep the default.
    if (message == WM_CTLCOLORSTATIC) {
        if (win::CBrush* brush = SwatchBrush(reinterpret_cast<win::HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
    }
    // Hook messages count only while a pick has a target. FinishPick clears the target, so the
    // later events of the same click fall through to the base class.
    if (message == kPointerHookMessage && m_pickTarget != kNoPick && EndsPick(wParam)) {
        FinishPick();
        return 0;
    }
    // Covers a window that goes away without OnOK or OnCancel. After either of them this is a
    // harmless repeat, since the hook is asked whether it runs.
    if (message == WM_DESTROY)
        EndRunningPick();
    return CDialog::WindowProc(message, wParam, lParam);
}

win::CBrush* CBitMapLevelSetDlg::SwatchBrush(win::HWND control)
{
    const win::CWnd* from = GetDlgItem(IDC_BITMAP_LEVEL_FROM);
    const win::CWnd* to = GetDlgItem(IDC_BITMAP_LEVEL_TO);
    if (from != nullptr && from->GetSafeHwnd() == control)
        return &m_fromBrush;
    if (to != nullptr && to->GetSafeHwnd() == control)
        return &m_toBrush;
    return nullptr;
}

void CBitMapLevelSetDlg::ChooseColour(int target)
{
    CZmColorDialog dialog(target == kPickSource ? m_copy.M1Map.from : m_copy.M1Map.to, 0, this);
    if (dialog.DoModal() == IDOK)
        SetColour(target, dialog.GetColor());
}

// The old brush is deleted before the new one is created because a brush object holds one handle.
// Invalidating the swatch makes it ask for its background again, which brings the new brush in
// through WindowProc.
void CBitMapLevelSetDlg::SetColour(int target, COLORREF colour)
{
    COLORREF& field = target == kPickSource ? m_copy.M1Map.from : m_copy.M1Map.to;
    win::CBrush& brush = target == kPickSource ? m_fromBrush : m_toBrush;
    field = colour;
    brush.DeleteObject();
    brush.CreateSolidBrush(colour);
    if (win::CWnd* swatch = GetDlgItem(target == kPickSource ? IDC_BITMAP_LEVEL_FROM : IDC_BITMAP_LEVEL_TO))
        swatch->Invalidate();
}

void CBitMapLevelSetDlg::StartPick(int target)
{
    const PointerHookStartFunction start = GetPointerHookStart();
    if (start == nullptr)
        return;
    // The hook posts to this window. The target and the cursor change only after a successful
    // start, so a failure leaves nothing to undo.
    if (start(GetSafeHwnd()) == 0) {
        win::MessageBox(GetSafeHwnd(), "色取得処理開始に失敗しました。\n", "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    m_pickTarget = target;
    win::SetSystemCursor(m_pickCursor, OCR_NORMAL);
}

// The hook stops and the cursors return before the pixel is read. The target is saved before it is
// reset, as SetColour still needs it; if the position or the pixel cannot be read, the old colour
// stays.
void CBitMapLevelSetDlg::FinishPick()
{
    if (const PointerHookEndFunction end = GetPointerHookEnd())
        end();
    win::ReloadSystemCursors();
    const int target = m_pickTarget;
    m_pickTarget = kNoPick;
    POINT pointer {};
    COLORREF colour = 0;
    if (win::GetCursorPos(&pointer) && win::GetScreenPixel(pointer, &colour))
        SetColour(target, colour);
}

void CBitMapLevelSetDlg::EndRunningPick()
{
    if (HookRuns())
        GetPointerHookEnd()();
    m_pickTarget = kNoPick;
    win::ReloadSystemCursors();
}

// A focus id of 0 leaves the focus where it is.
void CBitMapLevelSetDlg::Warn(const char* text, int focusId)
{
    win::MessageBox(GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
    if (focusId != 0)
        GotoDlgCtrl(GetDlgItem(focusId));
}

// Fills m_copy field by field and stops at the first bad one, with the focus on it. Fields taken
// before the failure stay in m_copy, but the caller's row is untouched because OnOK copies only
// after success.
bool CBitMapLevelSetDlg::TakeInput()
{
    const int selected = m_channels.GetCurSel();
    if (selected < 0) {
        Warn("チャネルを選択してください。", IDC_BITMAP_LEVEL_CHANNEL);
        return false;
    }
    m_copy.ChanIdx = static_cast<int>(m_channels.GetItemData(selected));
    const CConditionInfoAll* condition = picture_access::CurrentCondition();
    // The tag is stored beside the channel number; CBitMapObject uses both to find the channel
    // again in RebindRows.
    m_copy.TagNo = condition != nullptr ? condition->GetTagOrName(m_copy.ChanIdx, true) : std::string();
    const std::string minimum = GetDlgItemText(IDC_BITMAP_LEVEL_MIN);
    if (minimum.empty()) {
        Warn("最小値を入力してください。", IDC_BITMAP_LEVEL_MIN);
        return false;
    }
    m_copy.MinVal = std::strtod(minimum.c_str(), nullptr);
    const std::string maximum = GetDlgItemText(IDC_BITMAP_LEVEL_MAX);
    if (maximum.empty()) {
        Warn("最大値を入力してください。", IDC_BITMAP_LEVEL_MAX);
        return false;
    }
    m_copy.MaxVal = std::strtod(maximum.c_str(), nullptr);
    // Equal limits pass: 5 to 5 is accepted, 6 to 5 is refused.
    if (m_copy.MinVal > m_copy.MaxVal) {
        Warn("最小値と最大値の大小が不正です。", IDC_BITMAP_LEVEL_MIN);
        return false;
    }
    m_copy.Mode = IsDlgButtonChecked(IDC_BITMAP_LEVEL_RECOLOUR) ? BitmapLevelInfo::kRecolour : BitmapLevelInfo::kHide;
    return true;
}

void CBitMapLevelSetDlg::OnOK()
{
    // Refused input returns with the dialog open and a running pick undisturbed.
    if (!UpdateData(TRUE) || !TakeInput())
        return;
    EndRunningPick();
    m_row = m_copy;
    EndDialog(IDOK);
}

void CBitMapLevelSetDlg::OnCancel()
{
    EndRunningPick();
    CDialog::OnCancel();
}
