/*
 * Lets the user edit a trend's time axis on a working copy that the caller fetches afterwards.
 * LoadControls spreads the copy's seconds over the edits. While the user types, OnCommand and
 * OnNotify keep the two forms of the width and the three forms of the start position in step,
 * mostly when an edit loses the focus. OnOK first applies the rule of the edit still focused, then
 * StoreControls checks the values and writes them back, and the dialog closes only if none is
 * refused.
 */
#include "objects/trend/CTrendV4TScaleSetDlg.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

using win::ControlKind;
using win::Units;

// A measurement this fast shows at most this many seconds.
constexpr int kFastIntervalMs = 10;
// In seconds, like XTimeWidth: 600 is the ten minutes named in the refusal text.
constexpr long long kFastMaxWidth = 600;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;

// The item order matters for the tick mode: the two radio buttons follow each other, and WS_GROUP
// on the first and on the step edit marks where their group starts and ends. DDX_Radio counts
// inside that group.
win::DialogTemplate TimeScaleTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_TREND_TSCALE_SET;
    dialog.caption = "時間軸設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 220;
    dialog.cy = 196;
    dialog.items = {
        { 0, ControlKind::GroupBox, "表示幅", Units(7, 7, 206, 48) },
        { IDC_TSCALE_SET_WIDTH_MINUTES, ControlKind::Edit, "", Units(14, 19, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "分", Units(57, 21, 12, 8) },
        { IDC_TSCALE_SET_HOURS, ControlKind::Edit, "", Units(14, 36, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "時", Units(45, 38, 10, 8) },
        { IDC_TSCALE_SET_MINUTES, ControlKind::Edit, "", Units(58, 36, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "分", Units(89, 38, 10, 8) },
        { IDC_TSCALE_SET_SECONDS, ControlKind::Edit, "", Units(102, 36, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "秒", Units(133, 38, 10, 8) },
        { 0, ControlKind::GroupBox, "目盛", Units(7, 59, 206, 30) },
        { IDC_TSCALE_SET_TICK_AUTO, ControlKind::RadioButton, "自動", Units(14, 72, 36, 10), WS_GROUP },
        { IDC_TSCALE_SET_TICK_FIXED, ControlKind::RadioButton, "任意", Units(52, 72, 36, 10) },
        { IDC_TSCALE_SET_STEP, ControlKind::Edit, "", Units(92, 70, 36, 12), ES_AUTOHSCROLL | WS_GROUP },
        { 0, ControlKind::Static, "秒刻み", Units(131, 72, 30, 8) },
        { IDC_TSCALE_SET_SEC_NONE, ControlKind::CheckBox, "秒表示なし", Units(7, 95, 80, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(103, 110, 52, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(161, 110, 52, 14) },
        { IDC_TSCALE_SET_START_GROUP, ControlKind::GroupBox, "開始位置", Units(7, 132, 206, 58) },
        { IDC_TSCALE_SET_START_MINUTES, ControlKind::Edit, "", Units(14, 144, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "分", Units(57, 146, 12, 8) },
        { 0, ControlKind::Static, "(経過時間)", Units(72, 146, 50, 8) },
        { IDC_TSCALE_SET_START_HOUR, ControlKind::Edit, "", Units(14, 159, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "時", Units(45, 161, 10, 8) },
        { IDC_TSCALE_SET_START_MINUTE, ControlKind::Edit, "", Units(58, 159, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "分", Units(89, 161, 10, 8) },
        { IDC_TSCALE_SET_START_SECOND, ControlKind::Edit, "", Units(102, 159, 28, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "秒", Units(133, 161, 10, 8) },
        { 0, ControlKind::Static, "(経過時間)", Units(146, 161, 50, 8) },
        { IDC_TSCALE_SET_START_TIME, ControlKind::DateTime, "", Units(14, 174, 110, 12), DTS_UPDOWN },
        { 0, ControlKind::Static, "(実時間)", Units(128, 176, 40, 8) },
    };
    return dialog;
}

// The leading integer of a typed text, as a C reader takes it: other text is
// 0. Kept to the int range, so sums of hours, minutes and seconds cannot overflow.
long long LeadingInteger(const std::string& text)
{
    // On overflow strtoll returns the nearest long long limit, which the clamp then narrows.
    // "12abc" gives 12, and a text without a leading number gives 0.
    return std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT_MIN, INT_MAX);
}

std::string Number(long long value)
{
    return FormatText("%lld", value);
}

} // namespace

// All edits go to m_work, so the trend passed in is not changed by this dialog.
CTrendV4TScaleSetDlg::CTrendV4TScaleSetDlg(const CTrendV4Object& trend, win::CWnd* parent)
    : CDialog(TimeScaleTemplate(), parent)
    , m_work(MakeObjectWorkingCopy(trend))
{
}

// Defined here because the header only declares CTrendV4Object, and the unique_ptr needs the
// complete type to delete it.
CTrendV4TScaleSetDlg::~CTrendV4TScaleSetDlg() = default;

// The dialog keeps ownership, so the pointer is valid only while the dialog object lives.
CTrendV4Object* CTrendV4TScaleSetDlg::GetEditedObject()
{
    return m_work.get();
}

// Only the picker, the tick mode and the check box are exchanged. The number edits are read and
// written as text elsewhere. The radio index equals kAutoTicks or kFixedTicks.
void CTrendV4TScaleSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_TSCALE_SET_START_TIME, m_startTime);
    win::DDX_Radio(pDX, IDC_TSCALE_SET_TICK_AUTO, m_tickMode);
    win::DDX_Check(pDX, IDC_TSCALE_SET_SEC_NONE, m_secNoDisp);
}

BOOL CTrendV4TScaleSetDlg::OnInitDialog()
{
    // The base call comes first: m_startTime must be attached to its control before its format and
    // time can be set.
    CDialog::OnInitDialog();
    m_startTime.SetFormat("yyyy/MM/dd HH:mm:ss");
    LoadControls();
    // The viewer keeps the start position: its axis is set by hand.
    if (!CTrendV4Object::InViewer())
        CutAtStartPosition();
    return TRUE;
}

// The hour edit goes first: its change rule clears the minute and second edits.
void CTrendV4TScaleSetDlg::LoadControls()
{
    const long long width = m_work->XTimeWidth;
    // A width of 5430 seconds shows as 1 hour, 30 minutes, 30 seconds, and as 90 in the
    // whole-minutes edit, which drops the remaining seconds.
    SetDlgItemText(IDC_TSCALE_SET_HOURS, Number(width / kSecondsPerHour));
    SetDlgItemText(IDC_TSCALE_SET_MINUTES, Number(width / kSecondsPerMinute % 60));
    SetDlgItemText(IDC_TSCALE_SET_SECONDS, Number(width % kSecondsPerMinute));
    SetDlgItemText(IDC_TSCALE_SET_WIDTH_MINUTES, Number(width / kSecondsPerMinute));
    m_tickMode = m_work->XAutoScale != 0 ? kAutoTicks : kFixedTicks;
    SetDlgItemText(IDC_TSCALE_SET_STEP, Number(m_work->XGridWidth));
    m_secNoDisp = m_work->XSecNoDisp;
    ShowStartPosition(m_work->ScrollTime);
    // Moves m_tickMode and m_secNoDisp, set above, into the radio buttons and the check box.
    UpdateData(FALSE);
}

// The window ends where the start-position group begins, so that group is never seen.
void CTrendV4TScaleSetDlg::CutAtStartPosition()
{
    RECT group {};
    RECT window {};
    GetDlgItem(IDC_TSCALE_SET_START_GROUP)->GetWindowRect(&group);
    GetWindowRect(&window);
    // Both rectangles are in screen coordinates, so the difference of their tops is the new
    // height, caption included. Width, place and stacking order stay.
    SetWindowPos(nullptr, 0, 0, window.right - window.left, group.top - window.top, SWP_NOMOVE | SWP_NOZORDER);
}

// Writes one moment in its three forms: elapsed minutes, elapsed hour, minute and second, and
// local clock time. With 3725 seconds since ElapsedOrigin the edits show 62, then 1, 2 and 5. The
// picker matters most, as StoreControls takes ScrollTime from it.
void CTrendV4TScaleSetDlg::ShowStartPosition(INT64 time)
{
    const long long elapsed = time - m_work->ElapsedOrigin;
    SetDlgItemText(IDC_TSCALE_SET_START_MINUTES, Number(elapsed / kSecondsPerMinute));
    SetDlgItemText(IDC_TSCALE_SET_START_HOUR, Number(elapsed / kSecondsPerHour));
    SetDlgItemText(IDC_TSCALE_SET_START_MINUTE, Number(elapsed / kSecondsPerMinute % 60));
    SetDlgItemText(IDC_TSCALE_SET_START_SECOND, Number(elapsed % kSecondsPerMinute));
    m_startTime.SetTime(LocalSystemTimeOf(time));
}

// Runs on each change of the hour edit, whether typed or set by code, so a new hour starts as a
// full hour. Code that sets the hours must write minutes and seconds after it.
void CTrendV4TScaleSetDlg::OnHoursChanged()
{
    SetDlgItemText(IDC_TSCALE_SET_MINUTES, "0");
    SetDlgItemText(IDC_TSCALE_SET_SECONDS, "0");
    ShowWidthMinutes();
}

void CTrendV4TScaleSetDlg::ShowWidthMinutes()
{
    SetDlgItemText(IDC_TSCALE_SET_WIDTH_MINUTES, Number(TypedWidth() / kSecondsPerMinute));
}

// Setting the hour edit reset the minutes field to whole hours; it shows
// the spread width again afterwards.
void CTrendV4TScaleSetDlg::SpreadWidthMinutes()
{
    // 150 typed minutes make 9000 seconds, shown as 2 hours and 30 minutes. The seconds come out
    // as 0, because the typed width is in whole minutes.
    const long long width = kSecondsPerMinute * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_WIDTH_MINUTES));
    SetDlgItemText(IDC_TSCALE_SET_HOURS, Number(width / kSecondsPerHour));
    SetDlgItemText(IDC_TSCALE_SET_MINUTES, Number(width / kSecondsPerMinute % 60));
    SetDlgItemText(IDC_TSCALE_SET_SECONDS, Number(width % kSecondsPerMinute));
    ShowWidthMinutes();
}

// The hour, minute and second edits are the only source of the stored width. Minutes or seconds
// above 59 are simply added: 1 hour and 90 minutes give 9000.
long long CTrendV4TScaleSetDlg::TypedWidth() const
{
    return kSecondsPerHour * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_HOURS))
        + kSecondsPerMinute * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_MINUTES))
        + LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_SECONDS));
}

// Brings the other forms of a value in line with the edit just left. OnOK calls it as well, with
// the id of whatever control has the focus.
void CTrendV4TScaleSetDlg::OnLeave(int id)
{
    switch (id) {
    case IDC_TSCALE_SET_WIDTH_MINUTES:
        SpreadWidthMinutes();
        break;
    case IDC_TSCALE_SET_HOURS:
    case IDC_TSCALE_SET_MINUTES:
    case IDC_TSCALE_SET_SECONDS:
        ShowWidthMinutes();
        break;
    case IDC_TSCALE_SET_START_MINUTES:
        ShowStartPosition(
            m_work->ElapsedOrigin + kSecondsPerMinute * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_START_MINUTES)));
        break;
    // Going through the total also normalises the fields: hour 0 and minute 90 come back as 1 and
    // 30.
    case IDC_TSCALE_SET_START_HOUR:
    case IDC_TSCALE_SET_START_MINUTE:
    case IDC_TSCALE_SET_START_SECOND:
        ShowStartPosition(m_work->ElapsedOrigin
            + kSecondsPerHour * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_START_HOUR))
            + kSecondsPerMinute * LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_START_MINUTE))
            + LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_START_SECOND)));
        break;
    default:
        break;
    }
}

// Turns the picker's date and clock fields into the seconds that ScrollTime and ElapsedOrigin are
// counted in.
INT64 CTrendV4TScaleSetDlg::PickedTime() const
{
    SYSTEMTIME picked {};
    m_startTime.GetTime(picked);
    return MakeTime64(picked.wYear, picked.wMonth, picked.wDay, picked.wHour, picked.wMinute, picked.wSecond);
}

BOOL CTrendV4TScaleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    switch (HIWORD(wParam)) {
    // Only the hour edit has a change rule. A rule on the edits that OnHoursChanged writes would
    // run again from inside it.
    case EN_CHANGE:
        if (id != IDC_TSCALE_SET_HOURS)
            break;
        OnHoursChanged();
        return TRUE;
    case EN_KILLFOCUS:
        OnLeave(id);
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CTrendV4TScaleSetDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    // A new time in the picker is passed back through ShowStartPosition, so the elapsed edits
    // follow it.
    if (header != nullptr && header->idFrom == IDC_TSCALE_SET_START_TIME && header->code == DTN_DATETIMECHANGE) {
        ShowStartPosition(PickedTime());
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Enter leaves the focused edit without its leave rule; it runs here so a
// number typed there counts.
void CTrendV4TScaleSetDlg::OnOK()
{
    // The parent test keeps a focus in some other window from being taken for one of this dialog's
    // ids.
    const win::CWnd* focus = win::CWnd::GetFocus();
    if (focus != nullptr && focus->GetParent() == this)
        OnLeave(static_cast<int>(focus->GetDlgCtrlID()));
    if (StoreControls())
        EndDialog(IDOK);
}

// Values are written to m_work as the checks go along, so a refusal can leave some of them stored.
// The dialog stays open then, and the next OK writes them again.
bool CTrendV4TScaleSetDlg::StoreControls()
{
    if (!UpdateData(TRUE))
        return false;
    // A width beyond the int range is refused like an empty one.
    const long long width = TypedWidth();
    if (width < 1 || width > INT_MAX)
        return Fail(IDC_TSCALE_SET_HOURS, "時間幅を設定してください。");
    m_work->XTimeWidth = static_cast<int>(width);
    // Applies outside the viewer when the scan interval is 10 ms or less: 600 seconds pass, 601
    // are refused.
    if (!CTrendV4Object::InViewer() && trend_condition::ScanInterval() <= kFastIntervalMs && width > kFastMaxWidth)
        return Fail(IDC_TSCALE_SET_MINUTES, "10ms 計測の場合、最大時間幅は10分です。");
    const bool fixed = m_tickMode == kFixedTicks;
    m_work->XAutoScale = fixed ? 0 : 1;
    // The step is stored in automatic mode too, but checked only for fixed ticks. The cast keeps
    // the value, since LeadingInteger stays within int.
    m_work->XGridWidth = static_cast<int>(LeadingInteger(GetDlgItemText(IDC_TSCALE_SET_STEP)));
    // A negative step would give the time axis a negative number of divisions.
    if (fixed && m_work->XGridWidth <= 0)
        return Fail(IDC_TSCALE_SET_STEP, "任意目盛りを設定してください。");
    // The check above has already excluded 0 as divisor. A width of 600 accepts a step of 60 and
    // refuses 7, which leaves 5.
    if (fixed && m_work->XTimeWidth % m_work->XGridWidth != 0)
        return Fail(IDC_TSCALE_SET_STEP, "任意目盛りは、時間幅を割り切れる時刻を指定してください。");
    m_work->XSecNoDisp = m_secNoDisp;
    m_work->ScrollTime = PickedTime();
    return true;
}

// Moves the focus before the message box opens, so the user is back in the refused edit once it
// closes. The result is always false, which lets StoreControls return it directly.
bool CTrendV4TScaleSetDlg::Fail(int focusId, const char* text)
{
    GotoDlgCtrl(GetDlgItem(focusId));
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
    return false;
}
