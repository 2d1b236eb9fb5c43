/*
 * Asks for the settings of a manual start and collects them in one working record, m_info. Opening
 * fills the controls from that record, the clock and the chosen condition, which is loaded from
 * its file to get its remarks and sampling interval. Changing the condition loads it again and may
 * rule out the hour cycle. OK runs Validate, which reads the controls back into the record, stops
 * at the first bad entry, and only at the end writes the remarks into the condition and the chosen
 * name into the caller's string. The division mode alone travels through UpdateData; the other
 * controls are read and written directly.
 */
#include "ui/frame/measure/CSamplingStartDlg.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using win::Cell;
using win::ControlKind;

// Group boxes hold the grid of their controls; the ids only tie them together.
constexpr int kStartTimeGroup = -2;
constexpr int kDivisionGroup = -3;
// The dialog shows whole minutes, so the seconds of the proposed time are dropped. With 75 seconds
// added, the shown start still lies 16 to 75 seconds ahead: 10:00:44 gives 10:01:59, shown as
// 10:01, and 10:00:45 gives 10:02.
constexpr INT64 kStartDelaySeconds = 75;
// One byte of each record field is kept for the terminating zero.
constexpr std::size_t kFileNameLimit = sizeof(SAMPLING_START_INFO::FileName) - 1;
constexpr std::size_t kRemarksLimit = sizeof(SAMPLING_START_INFO::Bikou) - 1;
constexpr int kDefaultCycleHours = 4;
// This is a position in kCycleHours, not a number of hours; position 4 is the 6-hour entry.
constexpr int kNoSelectionCycleItem = 4;
const char* const kCaption = "警告";
const char* const kForbiddenFileNameCharacters = "\\:/\"'?*";

const int kDivisionRadios[] = { IDC_SAMPLING_NO_DIVISION, IDC_SAMPLING_DAILY, IDC_SAMPLING_SET_TIME,
    IDC_SAMPLING_DAY_CYCLE, IDC_SAMPLING_HOUR_CYCLE };

struct CycleHoursItem {
    const char* text;
    int hours;
};
// The hours travel as item data of the combo box, so the texts can change without touching the
// code that reads the choice. Each value divides 24.
const CycleHoursItem kCycleHours[] = { { "1時間", 1 }, { "2時間", 2 }, { "3時間", 3 }, { "4時間", 4 }, { "6時間", 6 },
    { "8時間", 8 }, { "12時間", 12 } };

win::DialogTemplate SamplingStartTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_SAMPLING_START;
    dialog.caption = "計測開始";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    const int time = kStartTimeGroup;
    const int division = kDivisionGroup;
    // The five division radios must stay in the order of the mode constants, because the data
    // exchange turns a radio's position into m_mode. WS_GROUP on the first radio starts their
    // group, and WS_GROUP on the file name label after them ends it.
    dialog.items = {
        { 0, ControlKind::Static, "計測条件", Cell(0, 0) },
        { IDC_SAMPLING_CONDITION, ControlKind::ComboBox, "", Cell(0, 1, 1, 3), CBS_DROPDOWNLIST | WS_VSCROLL },
        { time, ControlKind::GroupBox, "計測開始時間", Cell(1, 0, 1, 4) },
        { IDC_SAMPLING_YEAR, ControlKind::Edit, "", Cell(0, 0), ES_NUMBER, time },
        { 0, ControlKind::Static, "年", Cell(0, 1), 0, time },
        { IDC_SAMPLING_MONTH, ControlKind::Edit, "", Cell(0, 2), ES_NUMBER, time },
        { 0, ControlKind::Static, "月", Cell(0, 3), 0, time },
        { IDC_SAMPLING_DAY, ControlKind::Edit, "", Cell(0, 4), ES_NUMBER, time },
        { 0, ControlKind::Static, "日", Cell(0, 5), 0, time },
        { IDC_SAMPLING_HOUR, ControlKind::Edit, "", Cell(0, 6), ES_NUMBER, time },
        { 0, ControlKind::Static, "時", Cell(0, 7), 0, time },
        { IDC_SAMPLING_MINUTE, ControlKind::Edit, "", Cell(0, 8), ES_NUMBER, time },
        { 0, ControlKind::Static, "分", Cell(0, 9), 0, time },
        { division, ControlKind::GroupBox, "ファイル分割方法", Cell(2, 0, 1, 4) },
        { IDC_SAMPLING_NO_DIVISION, ControlKind::RadioButton, "ファイル分割なし", Cell(0, 0), WS_GROUP, division },
        { 0, ControlKind::Static, "（終了指示があるまで）", Cell(0, 1, 1, 4), 0, division },
        { IDC_SAMPLING_DAILY, ControlKind::RadioButton, "日単位", Cell(1, 0), 0, division },
        { IDC_SAMPLING_DAILY_START_HOUR, ControlKind::Edit, "", Cell(1, 1), ES_NUMBER, division },
        { 0, ControlKind::Static, "時", Cell(1, 2), 0, division },
        { IDC_SAMPLING_DAILY_START_MINUTE, ControlKind::Edit, "", Cell(1, 3), ES_NUMBER, division },
        { 0, ControlKind::Static, "分～", Cell(1, 4), 0, division },
        { IDC_SAMPLING_DAILY_END_HOUR, ControlKind::Edit, "", Cell(1, 5), ES_NUMBER, division },
        { 0, ControlKind::Static, "時", Cell(1, 6), 0, division },
        { IDC_SAMPLING_DAILY_END_MINUTE, ControlKind::Edit, "", Cell(1, 7), ES_NUMBER, division },
        { 0, ControlKind::Static, "分まで", Cell(1, 8), 0, division },
        { IDC_SAMPLING_SET_TIME, ControlKind::RadioButton, "指定時間", Cell(2, 0), 0, division },
        { IDC_SAMPLING_SET_HOURS, ControlKind::Edit, "", Cell(2, 1), 0, division },
        { 0, ControlKind::Static, "時間で終了", Cell(2, 2, 1, 3), 0, division },
        { IDC_SAMPLING_DAY_CYCLE, ControlKind::RadioButton, "ｎ日周期", Cell(3, 0), 0, division },
        { IDC_SAMPLING_CYCLE_DAYS, ControlKind::Edit, "", Cell(3, 1), ES_NUMBER, division },
        { 0, ControlKind::Static, "日周期でﾌｧｲﾙ切替", Cell(3, 2, 1, 3), 0, division },
        { IDC_SAMPLING_CYCLE_FROM_NOW, ControlKind::CheckBox, "現時刻から", Cell(3, 5, 1, 3), 0, division },
        { IDC_SAMPLING_HOUR_CYCLE, ControlKind::RadioButton, "時間周期", Cell(4, 0), 0, division },
        { IDC_SAMPLING_CYCLE_HOURS, ControlKind::ComboBox, "", Cell(4, 1, 1, 2), CBS_DROPDOWNLIST | WS_VSCROLL,
            division },
        { 0, ControlKind::Static, "（正時に切替、間隔１秒以下のみ）", Cell(4, 3, 1, 6), 0, division },
        { 0, ControlKind::Static, "いずれも途中停止可能", Cell(5, 0, 1, 4), 0, division },
        { 0, ControlKind::Static, "ファイル名", Cell(3, 0), WS_GROUP },
        { IDC_SAMPLING_FILE_NAME, ControlKind::Edit, "", Cell(3, 1, 1, 3), ES_AUTOHSCROLL },
        { IDC_SAMPLING_MONITOR, ControlKind::CheckBox, "ﾓﾆﾀｰﾓｰﾄﾞ（保存なし）", Cell(4, 1, 1, 3) },
        { 0, ControlKind::Static, "備考", Cell(5, 0) },
        { IDC_SAMPLING_REMARKS, ControlKind::Edit, "", Cell(5, 1, 1, 3), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL },
        { IDOK, ControlKind::PushButton, "開始", Cell(6, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(6, 3) },
    };
    return dialog;
}

// Every CR LF to LF first, so that lone LFs and CR LFs both end as CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a CR LF pair is dropped; a lone CR stays. "a\r\nb\nc" becomes "a\nb\nc"
        // here and "a\r\nb\r\nc" below, and a second pass would change nothing.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        plain += text[i];
    }
    std::string result;
    result.reserve(plain.size() + plain.size() / 8);
    for (char c : plain) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

// Whole characters only, so the record keeps its terminating zero.
void CopyText(char* field, std::size_t size, const std::string& text)
{
    const std::string cut = win::TruncateBytes(text, size - 1);
    // Clearing the whole field first removes the tail of a longer earlier text. The size must be
    // at least 1, since size - 1 would wrap at 0.
    std::memset(field, 0, size);
    std::memcpy(field, cut.data(), cut.size());
}

// The read is bounded by the field size, so a field filled to its last byte without a zero is
// still read correctly.
std::string FieldText(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

std::string ForbiddenCharacterList()
{
    std::string list;
    for (const char* c = kForbiddenFileNameCharacters; *c != '\0'; ++c) {
        if (!list.empty())
            list += ' ';
        list += *c;
    }
    return list;
}

// Clamped, so that a huge entry stays out of range instead of wrapping into it.
std::int16_t ToShort(int value)
{
    // Typing 65544 as an hour would wrap to a valid 8; clamped, it becomes 32767, which the range
    // check refuses.
    return static_cast<std::int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
}

// Checks the ranges first, then converts to a time and back. 30 February passes the range check,
// but no local time reads back as 30 February, so the comparison refuses it. Hour and minute are
// not compared.
bool IsValidLocalTime(int year, int month, int day, int hour, int minute)
{
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0
        || minute > 59)
        return false;
    const INT64 time = MakeTime64(year, month, day, hour, minute, 0);
    // Times before the epoch are refused, which in zones east of UTC includes the first hours of 1
    // January 1970.
    if (time < 0)
        return false;
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    return local.tm_year + 1900 == year && local.tm_mon + 1 == month && local.tm_mday == day;
}

} // namespace

// The names and the start record are copied, but conditionName is kept as a reference, so the
// caller's string must outlive the dialog.
CSamplingStartDlg::CSamplingStartDlg(const std::vector<std::string>& names, const SAMPLING_START_INFO* info,
    std::string& conditionName, win::CWnd* parent)
    : CDialog(SamplingStartTemplate(), parent)
    , m_names(names)
    , m_callerName(conditionName)
    , m_condition(CreateConditionSet())
{
    if (info != nullptr)
        m_info = *info;
    else
        InitSamplingStartDefaults(m_info);
    // The folder must be set before the first load, which InitControls makes.
    if (const CMeasurementHost* host = GetMeasurementHost(); host != nullptr && m_condition != nullptr)
        m_condition->SetFolder(host->GetProgramFolder());
}

// Defined here because the header only forward-declares CConditionInfoAll, and the unique_ptr
// needs the complete type to delete it.
CSamplingStartDlg::~CSamplingStartDlg() = default;

// Copies the working record whatever way the dialog ended. Validate fills it step by step, so
// after a refused entry and a cancel it can hold unchecked values; read it only after IDOK.
void CSamplingStartDlg::GetSamplingInfo(SAMPLING_START_INFO& info) const
{
    info = m_info;
}

// Follows each selection in the combo box, even if the dialog is then cancelled; the caller's own
// string changes only on OK.
std::string CSamplingStartDlg::GetConditionName() const
{
    return m_chosenName;
}

BOOL CSamplingStartDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!InitControls())
        EndDialog(IDCANCEL);
    return TRUE;
}

// Fills the controls in an order that matters: the chosen name before the condition is loaded, the
// start time before the file name is made from it, and the final mode before UpdateData shows it.
BOOL CSamplingStartDlg::InitControls()
{
    if (m_names.empty()) {
        ShowMessageBox(this, "計測条件が登録されていません。", kCaption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_SAMPLING_CONDITION));
    int chosen = -1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        combo->AddString(m_names[i]);
        // The first name that matches without regard to case wins; if none does, the first entry
        // is selected. The combo box is created without CBS_SORT, so its positions match those in
        // m_names.
        if (chosen < 0 && win::CompareMultibyteNoCase(m_names[i], m_callerName) == 0)
            chosen = static_cast<int>(i);
    }
    if (chosen < 0)
        chosen = 0;
    combo->SetCurSel(chosen);
    m_chosenName = m_names[static_cast<std::size_t>(chosen)];

    m_startTime = CAcquisitionClock::Current().NowSeconds() + kStartDelaySeconds;
    const std::time_t seconds = static_cast<std::time_t>(m_startTime);
    std::tm local {};
    localtime_r(&seconds, &local);
    SetDlgItemText(IDC_SAMPLING_YEAR, FormatText("%d", local.tm_year + 1900));
    SetDlgItemText(IDC_SAMPLING_MONTH, FormatText("%d", local.tm_mon + 1));
    SetDlgItemText(IDC_SAMPLING_DAY, FormatText("%d", local.tm_mday));
    SetDlgItemText(IDC_SAMPLING_HOUR, FormatText("%d", local.tm_hour));
    SetDlgItemText(IDC_SAMPLING_MINUTE, FormatText("%d", local.tm_min));

    // The mode is only held here; the radios show it at the closing UpdateData, after the interval
    // check may have changed it.
    m_mode = m_info.Type;
    SetDlgItemText(IDC_SAMPLING_DAILY_START_HOUR, FormatText("%d", m_info.Type2StartHour));
    SetDlgItemText(IDC_SAMPLING_DAILY_START_MINUTE, FormatText("%d", m_info.Type2StartMinute));
    SetDlgItemText(IDC_SAMPLING_DAILY_END_HOUR, FormatText("%d", m_info.Type2EndHour));
    SetDlgItemText(IDC_SAMPLING_DAILY_END_MINUTE, FormatText("%d", m_info.Type2EndMinute));
    SetDlgItemText(IDC_SAMPLING_SET_HOURS, FormatText("%g", m_info.Type3Width));
    SetDlgItemText(IDC_SAMPLING_CYCLE_DAYS, FormatText("%d", m_info.Type4Width));
    CheckDlgButton(IDC_SAMPLING_CYCLE_FROM_NOW, m_info.Type4NowStart != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SAMPLING_MONITOR, m_info.MonitorOnly != 0 ? BST_CHECKED : BST_UNCHECKED);

    static_cast<win::CEdit*>(GetDlgItem(IDC_SAMPLING_FILE_NAME))->SetLimitText(kFileNameLimit);
    const CMeasurementHost* host = GetMeasurementHost();
    // The proposed name comes from the proposed start time. Later edits of the time fields do not
    // change it.
    SetDlgItemText(IDC_SAMPLING_FILE_NAME, host != nullptr ? host->MakeDataFileName(m_startTime) : std::string());

    // The load comes first because the remarks and the interval below are both read from the
    // loaded condition.
    LoadChosenCondition();
    ShowRemarks();
    FillCycleHours();
    // An interval of exactly 1000 ms still allows the hour cycle. At 2000 ms its controls are
    // disabled, and a record that asked for it opens on daily division instead.
    if (ChosenInterval() > kHourCycleIntervalLimit) {
        EnableHourCycle(FALSE);
        if (m_mode == kHourCycle)
            m_mode = kDaily;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CSamplingStartDlg::OnConditionChanged()
{
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_SAMPLING_CONDITION));
    const int selected = combo->GetCurSel();
    // With no selection the first entry is taken.
    m_chosenName = combo->GetLBText(selected >= 0 ? selected : 0);
    LoadChosenCondition();
    ShowRemarks();
    if (ChosenInterval() <= kHourCycleIntervalLimit) {
        EnableHourCycle(TRUE);
        return;
    }
    // Reads the radios before the mode is changed, because m_mode may be older than the user's
    // last click. If the dialog opened on daily and the user has since picked the day cycle,
    // skipping this would make the UpdateData below put daily back.
    UpdateData(TRUE);
    if (m_mode == kHourCycle)
        m_mode = kDaily;
    EnableHourCycle(FALSE);
    UpdateData(FALSE);
}

// Loads the condition named by m_chosenName from its file. A failure is only logged, so opening
// the dialog and changing the selection carry on after it; saving the remarks stops.
BOOL CSamplingStartDlg::LoadChosenCondition()
{
    if (m_condition == nullptr || !m_condition->Load(m_chosenName, true, nullptr)) {
        WriteLog("計測条件を読み込めませんでした [%s]\n", m_chosenName.c_str());
        return FALSE;
    }
    return TRUE;
}

// Returns milliseconds, or 0 without a condition. As 0 lies under the limit, the hour cycle then
// stays available.
int CSamplingStartDlg::ChosenInterval() const
{
    const CConditionInfo* condition = m_condition != nullptr ? m_condition->GetCondition() : nullptr;
    return condition != nullptr ? condition->Interval : 0;
}

// Changes only whether the radio and its combo box can be used, not which mode is checked; a
// caller that disables them must also move m_mode off kHourCycle.
void CSamplingStartDlg::EnableHourCycle(BOOL enable)
{
    GetDlgItem(IDC_SAMPLING_HOUR_CYCLE)->EnableWindow(enable);
    GetDlgItem(IDC_SAMPLING_CYCLE_HOURS)->EnableWindow(enable);
}

// Passes the condition's comment through the fixed record field before showing it, so the user
// sees just what fits. This replaces the remarks of the record given at opening and, after a
// change of condition, any text already typed.
void CSamplingStartDlg::ShowRemarks()
{
    const CConditionInfo* condition = m_condition != nullptr ? m_condition->GetCondition() : nullptr;
    CopyText(m_info.Bikou, sizeof m_info.Bikou, WithCrLf(condition != nullptr ? condition->Comment : std::string()));
    SetDlgItemText(IDC_SAMPLING_REMARKS, FieldText(m_info.Bikou, sizeof m_info.Bikou));
}

// Selects the entry whose hours equal the record's FileSeparateHour. A value not in the list, such
// as 5, falls back to the 4-hour entry.
void CSamplingStartDlg::FillCycleHours()
{
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_SAMPLING_CYCLE_HOURS));
    int selected = -1;
    int fallback = 0;
    for (const CycleHoursItem& item : kCycleHours) {
        const int index = combo->AddString(item.text);
        combo->SetItemData(index, static_cast<DWORD_PTR>(item.hours));
        if (item.hours == m_info.FileSeparateHour)
            selected = index;
        if (item.hours == kDefaultCycleHours)
            fallback = index;
    }
    combo->SetCurSel(selected >= 0 ? selected : fallback);
}

void CSamplingStartDlg::DoDataExchange(win::CDataExchange* pDX)
{
    // Runs in both directions: UpdateData(TRUE) reads the checked radio's position into m_mode,
    // UpdateData(FALSE) checks the radio at that position.
    win::DDX_Radio(pDX, IDC_SAMPLING_NO_DIVISION, m_mode);
}

void CSamplingStartDlg::OnOK()
{
    if (Validate())
        EndDialog(IDOK);
}

// Takes over and checks the entries one by one, returning at the first refusal. The steps that
// reach outside the dialog, saving the remarks and setting the caller's name, come last, so a
// refused entry leaves both the condition file and the caller untouched.
BOOL CSamplingStartDlg::Validate()
{
    // Must come first: TakeDivision copies m_mode into the record and would otherwise store an
    // outdated mode.
    if (!UpdateData(TRUE))
        return FALSE;
    if (m_chosenName.empty() || static_cast<win::CComboBox*>(GetDlgItem(IDC_SAMPLING_CONDITION))->GetCurSel() < 0)
        return Refuse("計測条件を選択してください。", IDC_SAMPLING_CONDITION);
    if (!TakeStartTime())
        return Refuse("計測開始時間の指定が不正です。", IDC_SAMPLING_YEAR);
    TakeDivision();
    // Only the fields of the chosen mode are checked, so a bad daily window does not block a start
    // with another mode. The hour cycle needs no check, as its value comes from a fixed list.
    if (m_info.Type == kDaily && !CheckDailyWindow())
        return FALSE;
    // The field accepts fractions, so 0.5 is half an hour. Empty or non-numeric text reads as 0
    // and is refused here.
    if (m_info.Type == kSetTime && m_info.Type3Width <= 0)
        return Refuse("計測時間を入力してください", IDC_SAMPLING_SET_HOURS);
    if (m_info.Type == kDayCycle && m_info.Type4Width < 1)
        return Refuse("周期日数を入力してください", IDC_SAMPLING_CYCLE_DAYS);
    if (!TakeFileName())
        return FALSE;
    TakeRemarks();
    // A failed save is logged and does not stop the start.
    SaveRemarksIntoCondition();
    m_callerName = m_chosenName;
    return TRUE;
}

// Returns FALSE in every case, so a check can report and fail in a single return statement.
BOOL CSamplingStartDlg::Refuse(const std::string& text, int focusId)
{
    ShowMessageBox(this, text, kCaption, MB_OK | MB_ICONWARNING);
    if (win::CWnd* control = GetDlgItem(focusId))
        GotoDlgCtrl(control);
    return FALSE;
}

// Empty or non-numeric text gives 0. An empty month is therefore refused later, while an empty
// hour counts as midnight. Where long is wider than int, the clamp keeps a huge entry from
// wrapping into a small one.
int CSamplingStartDlg::ItemInt(int id) const
{
    const long value = std::strtol(GetDlgItemText(id).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

BOOL CSamplingStartDlg::TakeStartTime()
{
    const int year = ItemInt(IDC_SAMPLING_YEAR);
    const int month = ItemInt(IDC_SAMPLING_MONTH);
    const int day = ItemInt(IDC_SAMPLING_DAY);
    const int hour = ItemInt(IDC_SAMPLING_HOUR);
    const int minute = ItemInt(IDC_SAMPLING_MINUTE);
    m_info.StartYear = ToShort(year);
    m_info.StartMonth = ToShort(month);
    m_info.StartDay = ToShort(day);
    m_info.StartHour = ToShort(hour);
    m_info.StartMinute = ToShort(minute);
    // The check uses the full int values, not the shortened copies. The record is written even
    // when the time is refused; the next OK overwrites it.
    return IsValidLocalTime(year, month, day, hour, minute) ? TRUE : FALSE;
}

// Stores the fields of every division mode, not just the chosen one, so the record also carries
// the values the user left in the others. Nothing is checked here; Validate does that afterwards.
void CSamplingStartDlg::TakeDivision()
{
    m_info.Type = static_cast<std::int16_t>(m_mode);
    m_info.Type2StartHour = ToShort(ItemInt(IDC_SAMPLING_DAILY_START_HOUR));
    m_info.Type2StartMinute = ToShort(ItemInt(IDC_SAMPLING_DAILY_START_MINUTE));
    m_info.Type2EndHour = ToShort(ItemInt(IDC_SAMPLING_DAILY_END_HOUR));
    m_info.Type2EndMinute = ToShort(ItemInt(IDC_SAMPLING_DAILY_END_MINUTE));
    m_info.Type3Width = std::strtod(GetDlgItemText(IDC_SAMPLING_SET_HOURS).c_str(), nullptr);
    m_info.Type4Width = ItemInt(IDC_SAMPLING_CYCLE_DAYS);
    m_info.Type4NowStart = IsDlgButtonChecked(IDC_SAMPLING_CYCLE_FROM_NOW) == BST_CHECKED ? 1 : 0;
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_SAMPLING_CYCLE_HOURS));
    const int selected = combo->GetCurSel();
    // The hours come from the item data that FillCycleHours attached, not from the visible text.
    m_info.FileSeparateHour
        = static_cast<std::int16_t>(combo->GetItemData(selected >= 0 ? selected : kNoSelectionCycleItem));
}

BOOL CSamplingStartDlg::CheckDailyWindow()
{
    const SAMPLING_START_INFO& info = m_info;
    if (info.Type2StartHour < 0 || info.Type2StartHour > 23)
        return Refuse("開始時は 0 ～ 23 で入力してください。", IDC_SAMPLING_DAILY_START_HOUR);
    if (info.Type2StartMinute < 0 || info.Type2StartMinute > 59)
        return Refuse("開始分は 0 ～ 59 で入力してください。", IDC_SAMPLING_DAILY_START_MINUTE);
    if (info.Type2EndHour < 0 || info.Type2EndHour > 23)
        return Refuse("終了時は 0 ～ 23 で入力してください。", IDC_SAMPLING_DAILY_END_HOUR);
    if (info.Type2EndMinute < 0 || info.Type2EndMinute > 59)
        return Refuse("終了分は 0 ～ 59 で入力してください。", IDC_SAMPLING_DAILY_END_MINUTE);
    // Compares minutes of the day: 8:30 to 17:00 is 510 to 1020 and passes, while 22:00 to 6:00 is
    // 1320 to 360 and is refused, so a window cannot cross midnight. Equal times are accepted.
    if (info.Type2EndHour * 60 + info.Type2EndMinute < info.Type2StartHour * 60 + info.Type2StartMinute)
        return Refuse("終了時刻は開始時刻以降を入力してください。", IDC_SAMPLING_DAILY_END_HOUR);
    return TRUE;
}

BOOL CSamplingStartDlg::TakeFileName()
{
    m_info.MonitorOnly = IsDlgButtonChecked(IDC_SAMPLING_MONITOR) == BST_CHECKED ? 1 : 0;
    // Nothing is stored in monitor mode, so the name is cleared and whatever stands in the edit
    // field is not checked.
    if (m_info.MonitorOnly != 0) {
        CopyText(m_info.FileName, sizeof m_info.FileName, std::string());
        return TRUE;
    }
    // Cut to the field's size before the checks, so that the name checked is the name stored.
    const std::string name = win::TruncateBytes(GetDlgItemText(IDC_SAMPLING_FILE_NAME), kFileNameLimit);
    if (name.empty())
        return Refuse("ファイル名を入力してください。", IDC_SAMPLING_FILE_NAME);
    // The same character list drives the search and the message, so the two cannot disagree.
    if (name.find_first_of(kForbiddenFileNameCharacters) != std::string::npos)
        return Refuse(FormatText("ファイル名に不正な文字が使用されています。 %s", ForbiddenCharacterList().c_str()),
            IDC_SAMPLING_FILE_NAME);
    CopyText(m_info.FileName, sizeof m_info.FileName, name);
    return TRUE;
}

// Uses the same line-end conversion and cut as ShowRemarks, so remarks that were shown and left
// alone come back identical. The cut follows the conversion because added CRs lengthen the text.
void CSamplingStartDlg::TakeRemarks()
{
    CopyText(m_info.Bikou, sizeof m_info.Bikou, WithCrLf(GetDlgItemText(IDC_SAMPLING_REMARKS)));
}

void CSamplingStartDlg::SaveRemarksIntoCondition()
{
    // Loads the condition again so that the remarks go into the file's present content. Success
    // also means that m_condition is not null.
    if (!LoadChosenCondition())
        return;
    CConditionInfo* condition = m_condition->GetCondition();
    const std::string remarks = FieldText(m_info.Bikou, sizeof m_info.Bikou);
    // Remarks that match apart from letter case count as unchanged, and the file is not written. A
    // comment stored with lone LFs differs from its CR LF form here, so it is saved even if the
    // user typed nothing.
    if (condition == nullptr || win::CompareMultibyteNoCase(condition->Comment, remarks) == 0)
        return;
    condition->Comment = remarks;
    if (!m_condition->Save(m_chosenName, nullptr))
        WriteLog("計測条件に備考を保存できませんでした [%s]\n", m_chosenName.c_str());
}

BOOL CSamplingStartDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // CBN_SELCHANGE is sent for the user's choices, not for SetCurSel, which is why InitControls
    // loads the first condition itself.
    if (LOWORD(wParam) == IDC_SAMPLING_CONDITION && HIWORD(wParam) == CBN_SELCHANGE) {
        OnConditionChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
