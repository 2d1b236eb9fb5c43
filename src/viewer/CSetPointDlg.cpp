#include "viewer/CSetPointDlg.h"

#include "acquisition/files/CDataMem.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "win/controls/DateTimeMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

constexpr char kSetPointDlgTimeFormat[] = "yyyy/MM/dd HH:mm:ss";
constexpr char kElapsedFormat[] = "X':'mm':'ss";
constexpr char kRangeMark[] = "～";
constexpr int kStaticId = -1;

win::DialogTemplate SetPointTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_SET_POINT;
    dialog.caption = "表示ポイント指定";
    dialog.cx = 220;
    dialog.cy = 86;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { kStaticId, ControlKind::Static, "ポイント", Units(7, 9, 44, 8) },
        { IDC_SET_POINT_NUMBER, ControlKind::Edit, "", Units(55, 7, 70, 12), ES_AUTOHSCROLL },
        { IDC_SET_POINT_SPIN, ControlKind::Spin, "", Units(125, 7, 10, 12),
            UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_NOTHOUSANDS },
        { kStaticId, ControlKind::Static, "絶対時刻", Units(7, 27, 44, 8) },
        { IDC_SET_POINT_TIME, ControlKind::DateTime, "", Units(55, 25, 100, 12), DTS_UPDOWN },
        { IDC_SET_POINT_TIME_MS, ControlKind::Edit, "", Units(159, 25, 26, 12), ES_AUTOHSCROLL },
        { IDC_SET_POINT_TIME_MS_LABEL, ControlKind::Static, "ミリ秒", Units(188, 27, 26, 8) },
        { kStaticId, ControlKind::Static, "経過時間", Units(7, 45, 44, 8) },
        { IDC_SET_POINT_ELAPSED, ControlKind::DateTime, "", Units(55, 43, 100, 12), DTS_UPDOWN },
        { IDC_SET_POINT_ELAPSED_MS, ControlKind::Edit, "", Units(159, 43, 26, 12), ES_AUTOHSCROLL },
        { IDC_SET_POINT_ELAPSED_MS_LABEL, ControlKind::Static, "ミリ秒", Units(188, 45, 26, 8) },
        { IDOK, ControlKind::PushButton, "OK", Units(105, 66, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(163, 66, 50, 14) },
    };
    return dialog;
}

// Sets a guard to 0 while the dialog writes into the controls it guards.
class GuardOff {
public:
    explicit GuardOff(int& guard)
        : m_guard(guard)
    {
        m_guard = 0;
    }
    ~GuardOff() { m_guard = 1; }
    GuardOff(const GuardOff&) = delete;
    GuardOff& operator=(const GuardOff&) = delete;

private:
    int& m_guard;
};

std::string CalendarText(INT64 seconds)
{
    const std::tm parts = LocalTimeOf(seconds);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

INT64 SecondsOf(const win::CDateTimeCtrl& picker)
{
    SYSTEMTIME time;
    picker.GetTime(time);
    return MakeTime64(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

} // namespace

CSetPointDlg::CSetPointDlg(CDataMem& store, win::CWnd* parent)
    : CDialog(SetPointTemplate(), parent)
    , m_store(store)
    , m_first(TimeOfRecord(0))
    , m_last(TimeOfRecord(-1))
{
}

CSetPointDlg::RecordTime CSetPointDlg::TimeOfRecord(INT64 index) const
{
    RecordTime time;
    time.seconds = m_store.GetRecordTime(index, &time.milliseconds);
    time.combined = time.seconds * 1000 + time.milliseconds;
    return time;
}

INT64 CSetPointDlg::RecordAt(INT64 timeMs) const
{
    return m_store.FindRecordByTime64(timeMs / 1000, int(timeMs % 1000), 0);
}

BOOL CSetPointDlg::IsWholeSeconds() const
{
    return m_wholeSeconds;
}

void CSetPointDlg::SetWholeSeconds(BOOL wholeSeconds)
{
    m_wholeSeconds = wholeSeconds;
}

INT64 CSetPointDlg::GetPoint() const
{
    return m_point;
}

void CSetPointDlg::SetPoint(INT64 point)
{
    m_point = point;
}

void CSetPointDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_SET_POINT_SPIN, m_spin);
    win::DDX_Control(pDX, IDC_SET_POINT_TIME, m_timePicker);
    win::DDX_Control(pDX, IDC_SET_POINT_ELAPSED, m_elapsed);
}

BOOL CSetPointDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitControls();
    RefreshAll();
    return TRUE;
}

void CSetPointDlg::InitControls()
{
    const INT64 count = m_store.GetRecordCount();
    SetWindowText(GetWindowText() + FormatText(" [1 - %lld]", static_cast<long long>(count)));
    m_spin.SetRange32(1, int(count));
    const int show = m_wholeSeconds ? SW_HIDE : SW_SHOW;
    for (const int id : { IDC_SET_POINT_TIME_MS, IDC_SET_POINT_ELAPSED_MS, IDC_SET_POINT_TIME_MS_LABEL,
             IDC_SET_POINT_ELAPSED_MS_LABEL })
        GetDlgItem(id)->ShowWindow(show);
    m_timePicker.SetFormat(kSetPointDlgTimeFormat);
    m_elapsed.SetFormat(m_elapsed.GetHourWidth(), kElapsedFormat);
}

void CSetPointDlg::RefreshAll()
{
    ShowPointNumber();
    ShowDateTime();
    ShowElapsedTime();
}

void CSetPointDlg::ShowPointNumber()
{
    const GuardOff guard(m_numberGuard);
    m_spin.SetPos32(int(m_point + 1));
}

std::string CSetPointDlg::MillisecondText(INT64 milliseconds) const
{
    return m_wholeSeconds ? std::string() : FormatText("%lld", static_cast<long long>(milliseconds));
}

void CSetPointDlg::ShowDateTime()
{
    const GuardOff guard(m_dateTimeGuard);
    const RecordTime time = TimeOfRecord(m_point);
    m_timePicker.SetTime(LocalSystemTimeOf(time.seconds));
    SetDlgItemText(IDC_SET_POINT_TIME_MS, MillisecondText(time.milliseconds));
}

void CSetPointDlg::ShowElapsedTime()
{
    const GuardOff guard(m_elapsedGuard);
    const INT64 elapsed = TimeOfRecord(m_point).combined - m_first.combined;
    m_elapsed.SetElapsedSeconds(elapsed / 1000);
    SetDlgItemText(IDC_SET_POINT_ELAPSED_MS, MillisecondText(elapsed % 1000));
}

void CSetPointDlg::Warn(int focusId, const std::string& text)
{
    GetDlgItem(focusId)->SetFocus();
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
}

BOOL CSetPointDlg::ValidatePoint()
{
    const INT64 count = m_store.GetRecordCount();
    if (m_point >= 0 && m_point < count)
        return TRUE;
    Warn(IDC_SET_POINT_NUMBER, FormatText("ポイントが範囲外です。 1 ～ %lld", static_cast<long long>(count)));
    return FALSE;
}

INT64 CSetPointDlg::NumberIn(int id) const
{
    return std::strtoll(GetDlgItemText(id).c_str(), nullptr, 10);
}

BOOL CSetPointDlg::PointFromNumber(BOOL strict)
{
    const INT64 count = m_store.GetRecordCount();
    const INT64 typed = NumberIn(IDC_SET_POINT_NUMBER) - 1;
    const bool outside = typed < 0 || typed >= count;
    if (outside && strict) {
        Warn(IDC_SET_POINT_NUMBER, FormatText("ポイントが範囲外です。 1 ～ %lld", static_cast<long long>(count)));
        return FALSE;
    }
    m_point = std::clamp<INT64>(typed, 0, count - 1);
    if (outside)
        ShowPointNumber();
    return TRUE;
}

std::string CSetPointDlg::TimeRangeText() const
{
    const std::string first = CalendarText(m_first.seconds);
    const std::string last = CalendarText(m_last.seconds);
    if (m_wholeSeconds)
        return FormatText("%s %s %s", first.c_str(), kRangeMark, last.c_str());
    return FormatText(
        "%s.%03d %s %s.%03d", first.c_str(), m_first.milliseconds, kRangeMark, last.c_str(), m_last.milliseconds);
}

BOOL CSetPointDlg::PointFromDateTime(BOOL strict)
{
    const INT64 typed = SecondsOf(m_timePicker) * 1000 + NumberIn(IDC_SET_POINT_TIME_MS);
    const bool outside = typed < m_first.combined || typed > m_last.combined;
    if (outside && strict) {
        Warn(IDC_SET_POINT_TIME, FormatText("時刻が範囲外です。 %s", TimeRangeText().c_str()));
        return FALSE;
    }
    m_point = RecordAt(std::clamp(typed, m_first.combined, m_last.combined));
    if (outside)
        ShowDateTime();
    return TRUE;
}

std::string CSetPointDlg::ElapsedRangeText() const
{
    const long long span = m_last.combined - m_first.combined;
    const long long seconds = span / 1000;
    if (m_wholeSeconds)
        return FormatText(
            "0:00:00 %s %lld:%02lld:%02lld", kRangeMark, seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return FormatText("0:00:00.000 %s %lld:%02lld:%02lld.%03lld", kRangeMark, seconds / 3600, (seconds / 60) % 60,
        seconds % 60, span % 1000);
}

BOOL CSetPointDlg::PointFromElapsedTime(BOOL strict)
{
    const INT64 span = m_last.combined - m_first.combined;
    const INT64 typed = m_elapsed.GetElapsedSeconds() * 1000 + NumberIn(IDC_SET_POINT_ELAPSED_MS);
    const bool outside = typed < 0 || typed > span;
    if (outside && strict) {
        Warn(IDC_SET_POINT_ELAPSED, FormatText("経過時間が範囲外です。 %s", ElapsedRangeText().c_str()));
        return FALSE;
    }
    m_point = RecordAt(m_first.combined + std::clamp<INT64>(typed, 0, span));
    if (outside)
        ShowElapsedTime();
    return TRUE;
}

void CSetPointDlg::OnOK()
{
    if (ValidatePoint())
        CDialog::OnOK();
}

bool CSetPointDlg::ControlExists(int id) const
{
    return GetDlgItem(id) != nullptr;
}

void CSetPointDlg::OnNumberChanged()
{
    if (PointFromNumber(FALSE)) {
        ShowDateTime();
        ShowElapsedTime();
    }
}

void CSetPointDlg::OnDateTimeChanged()
{
    if (PointFromDateTime(FALSE)) {
        ShowPointNumber();
        ShowElapsedTime();
    }
}

void CSetPointDlg::OnElapsedTimeChanged()
{
    if (PointFromElapsedTime(FALSE)) {
        ShowPointNumber();
        ShowDateTime();
    }
}

BOOL CSetPointDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_UPDATE && ControlExists(id)) {
        if (id == IDC_SET_POINT_NUMBER && m_numberGuard == 1)
            OnNumberChanged();
        else if (id == IDC_SET_POINT_TIME_MS && m_dateTimeGuard == 1)
            OnDateTimeChanged();
        else if (id == IDC_SET_POINT_ELAPSED_MS && m_elapsedGuard == 1)
            OnElapsedTimeChanged();
        return TRUE;
    }
    // Leaving a milliseconds box shows all three views of the point again.
    if (code == EN_KILLFOCUS && id == IDC_SET_POINT_TIME_MS) {
        if (PointFromDateTime(FALSE))
            RefreshAll();
        return TRUE;
    }
    if (code == EN_KILLFOCUS && id == IDC_SET_POINT_ELAPSED_MS) {
        if (PointFromElapsedTime(FALSE))
            RefreshAll();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CSetPointDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header->code != DTN_DATETIMECHANGE || !ControlExists(int(wParam)))
        return CDialog::OnNotify(wParam, lParam, result);
    if (wParam == IDC_SET_POINT_TIME && m_dateTimeGuard == 1)
        OnDateTimeChanged();
    else if (wParam == IDC_SET_POINT_ELAPSED && m_elapsedGuard == 1)
        OnElapsedTimeChanged();
    *result = 0;
    return TRUE;
}
