/*
 * Edits the alarm levels of one channel in arrays that belong to the caller. The constructor finds
 * the channel's driver and, through it, the kinds to offer and a private range copy; OnInitDialog
 * fills the fields from the arrays. Limited holds a value to the range both when a value field
 * loses the focus and again in OnOK, which alone writes the arrays. The driver must outlive the
 * dialog, because the destructor returns the range copy to it.
 */
#include "app/services/CAlarmChangeValueDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CVexa95App.h"
#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

win::DialogTemplate ValueTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_ALARM_CHANGE_VALUE;
    dialog.caption = "警報値設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 260;
    dialog.cy = 190;
    dialog.items = {
        { 2894, ControlKind::Static, "チャネル名称", Units(7, 9, 50, 10) },
        { IDC_ALARM_VALUE_TITLE, ControlKind::Edit, "", Units(60, 7, 130, 12), ES_READONLY },
        { 2895, ControlKind::Static, "タグNo", Units(7, 25, 50, 10) },
        { IDC_ALARM_VALUE_TAG, ControlKind::Edit, "", Units(60, 23, 130, 12), ES_READONLY },
        { 2896, ControlKind::Static, "最小値", Units(7, 41, 50, 10) },
        { IDC_ALARM_VALUE_MIN, ControlKind::Edit, "", Units(60, 39, 60, 12), ES_READONLY },
        { 2897, ControlKind::Static, "最大値", Units(125, 41, 30, 10) },
        { IDC_ALARM_VALUE_MAX, ControlKind::Edit, "", Units(158, 39, 60, 12), ES_READONLY },
        { IDC_ALARM_VALUE_UNIT, ControlKind::Static, "", Units(222, 41, 30, 10) },
        { 2898, ControlKind::Static, "設定値", Units(110, 60, 60, 10) },
        { IDC_ALARM_VALUE_HYSTERESIS_LABEL, ControlKind::Static, "ヒステリシス", Units(175, 60, 60, 10) },
        { IDOK, ControlKind::PushButton, "OK", Units(143, 169, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(203, 169, 50, 14) },
    };
    // The control of a level is its first id plus the level, and the id blocks leave room for
    // exactly four: a fifth kind combo would get 2868 + 4 = 2872, the id of the first value field.
    // Rows are 20 units apart, at 73, 93, 113 and 133.
    for (int level = 0; level < CAlarmChangeValueDlg::kLevels; ++level) {
        const int y = 73 + level * 20;
        dialog.items.push_back(
            { 2899 + level, ControlKind::Static, FormatText("ｱﾗｰﾑ%d", level + 1), Units(7, y + 2, 30, 10) });
        // The height of 100 covers the opened drop-down list, not just the closed box.
        dialog.items.push_back({ IDC_ALARM_VALUE_KIND_FIRST + level, ControlKind::ComboBox, "", Units(40, y, 65, 100),
            CBS_DROPDOWNLIST | WS_VSCROLL });
        dialog.items.push_back({ IDC_ALARM_VALUE_VALUE_FIRST + level, ControlKind::Edit, "", Units(110, y, 60, 12) });
        dialog.items.push_back(
            { IDC_ALARM_VALUE_HYSTERESIS_FIRST + level, ControlKind::Edit, "", Units(175, y, 60, 12) });
    }
    return dialog;
}

win::CComboBox* Combo(win::CDialog& dialog, int level)
{
    return dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(IDC_ALARM_VALUE_KIND_FIRST + level));
}

} // namespace

// Keeps the three pointers without copying the arrays, so each must have room for kLevels entries
// and stay valid until the dialog has closed.
CAlarmChangeValueDlg::CAlarmChangeValueDlg(
    int channel, double* value, double* hysteresis, short* kind, win::CWnd* parent)
    : CDialog(ValueTemplate(), parent)
    , m_channel(channel)
    , m_value(value)
    , m_hysteresis(hysteresis)
    , m_kind(kind)
{
    CVexa95App* app = GetMeasurementApp();
    CConditionInfoAll* condition = app != nullptr ? app->GetCurrentCondition() : nullptr;
    CAllLogger* loggers = app != nullptr ? app->GetDeviceList() : nullptr;
    const CDispChannelInfo* record = condition != nullptr ? condition->GetChannel(channel) : nullptr;
    if (condition != nullptr)
        m_decimals = condition->GetDecimals(channel);
    // Channels from the measured count upward have no instrument behind them, so they get no
    // driver and no limits.
    const bool measured
        = condition != nullptr && channel < condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    if (record != nullptr && measured && loggers != nullptr && record->LoggerNo < loggers->GetCount())
        m_driver = loggers->GetLogger(record->LoggerNo);
    // A driver is set only when the record was found, so the record can be used here without
    // another test.
    if (m_driver != nullptr) {
        m_range = m_driver->CreateRangeInfo();
        if (m_range != nullptr) {
            // The channel's range is copied into the dialog's own object. If the driver has none
            // for the channel, the object stays as the driver created it.
            if (const CRangeInfo* source = m_driver->GetRangeInfo(record->LoggerChannelNo))
                m_range->CopyFrom(*source);
        }
        m_driver->GetValueTypes(m_kindCodes, m_range);
    } else {
        // These codes match the texts of PlainKindText: OFF, High and Low.
        m_kindCodes = { 0, 1, 2 };
    }
}

CAlarmChangeValueDlg::~CAlarmChangeValueDlg()
{
    // The range came from this driver's CreateRangeInfo, so it goes back through the same driver
    // and is not deleted directly.
    if (m_driver != nullptr && m_range != nullptr)
        m_driver->DeleteRangeInfo(m_range);
}

std::string CAlarmChangeValueDlg::KindText(int code) const
{
    return m_driver != nullptr ? m_driver->GetAlarmKindText(code) : PlainKindText(code);
}

std::string CAlarmChangeValueDlg::Format(double value) const
{
    return FormatText("%.*f", m_decimals, value);
}

BOOL CAlarmChangeValueDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A driver may support fewer levels than the dialog shows. With two levels, the rows for
    // levels 3 and 4 are still filled but disabled.
    const int levels = m_driver != nullptr ? m_driver->GetAlarmLevelCount() : kLevels;
    for (int level = 0; level < kLevels; ++level) {
        win::CComboBox* combo = Combo(*this, level);
        for (int code : m_kindCodes) {
            const int item = combo->AddString(KindText(code));
            // The code travels as item data because a driver's codes need not equal the item
            // positions. Going through intptr_t keeps the sign of a negative code on the way in
            // and back out.
            combo->SetItemData(item, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(code)));
        }
        // A stored kind that is not on offer leaves the first item selected, and OK then stores
        // the code of that item.
        int selected = 0;
        for (int item = 0; item < combo->GetCount(); ++item)
            if (static_cast<int>(static_cast<std::intptr_t>(combo->GetItemData(item))) == m_kind[level]) {
                selected = item;
                break;
            }
        combo->SetCurSel(selected);
        SetDlgItemText(IDC_ALARM_VALUE_VALUE_FIRST + level, Format(m_value[level]));
        SetDlgItemText(IDC_ALARM_VALUE_HYSTERESIS_FIRST + level, Format(m_hysteresis[level]));
        if (level >= levels) {
            for (int id : { IDC_ALARM_VALUE_KIND_FIRST, IDC_ALARM_VALUE_VALUE_FIRST, IDC_ALARM_VALUE_HYSTERESIS_FIRST })
                GetDlgItem(id + level)->EnableWindow(FALSE);
        }
    }
    CVexa95App* app = GetMeasurementApp();
    if (CConditionInfoAll* condition = app != nullptr ? app->GetCurrentCondition() : nullptr) {
        SetDlgItemText(IDC_ALARM_VALUE_TITLE, condition->GetTitle(m_channel));
        SetDlgItemText(IDC_ALARM_VALUE_TAG, condition->GetTagOrName(m_channel, false));
        SetDlgItemText(IDC_ALARM_VALUE_MIN, Format(condition->GetMin(m_channel)));
        SetDlgItemText(IDC_ALARM_VALUE_MAX, Format(condition->GetMax(m_channel)));
        SetDlgItemText(IDC_ALARM_VALUE_UNIT, condition->GetDispUnit(m_channel));
    }
    // For this device kind the hysteresis fields are only hidden. They are still filled and OnOK
    // reads them back, so the stored hysteresis survives, rounded to the channel's decimals.
    if (m_driver != nullptr && m_driver->GetLoggerType() == kNoHysteresisKind) {
        GetDlgItem(IDC_ALARM_VALUE_HYSTERESIS_LABEL)->ShowWindow(SW_HIDE);
        for (int level = 0; level < kLevels; ++level)
            GetDlgItem(IDC_ALARM_VALUE_HYSTERESIS_FIRST + level)->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Gives the code kept with the selected item, not its position, and 0 if nothing is selected or
// the combo is missing. The const_cast is there because GetDlgItem is called on a non-const
// dialog.
int CAlarmChangeValueDlg::SelectedKind(int level) const
{
    auto* combo = dynamic_cast<win::CComboBox*>(
        const_cast<CAlarmChangeValueDlg*>(this)->GetDlgItem(IDC_ALARM_VALUE_KIND_FIRST + level));
    const int item = combo != nullptr ? combo->GetCurSel() : -1;
    return item < 0 ? 0 : static_cast<int>(static_cast<std::intptr_t>(combo->GetItemData(item)));
}

// Holds a value between the driver's display limits for the given kind; the limits can depend on
// the kind, so it is passed along. With limits 0 and 100, 120 becomes 100 and -5 becomes 0.
// Without a driver or a range the value passes unchanged.
double CAlarmChangeValueDlg::Limited(int kind, double value) const
{
    if (m_driver == nullptr || m_range == nullptr)
        return value;
    const double low = m_driver->GetDisplayMin(kind, *m_range);
    const double high = m_driver->GetDisplayMax(kind, *m_range);
    return value < low ? low : (value > high ? high : value);
}

void CAlarmChangeValueDlg::LimitValueEdit(int level)
{
    const int kind = SelectedKind(level);
    if (m_driver == nullptr || kind == 0)
        return;
    const int id = IDC_ALARM_VALUE_VALUE_FIRST + level;
    // The text is rewritten even when the value was within the limits, so it also takes on the
    // channel's decimals: with one decimal, 12.345 turns into 12.3. Text without a leading number
    // counts as 0.
    SetDlgItemText(id, Format(Limited(kind, std::atof(GetDlgItemText(id).c_str()))));
}

BOOL CAlarmChangeValueDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Only the value fields are limited on leaving them; their ids run from the first value id for
    // kLevels entries.
    if (HIWORD(wParam) == EN_KILLFOCUS && id >= IDC_ALARM_VALUE_VALUE_FIRST
        && id < IDC_ALARM_VALUE_VALUE_FIRST + kLevels) {
        LimitValueEdit(id - IDC_ALARM_VALUE_VALUE_FIRST);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAlarmChangeValueDlg::OnOK()
{
    for (int level = 0; level < kLevels; ++level) {
        const int kind = SelectedKind(level);
        m_kind[level] = static_cast<short>(kind);
        // The limit is applied again because the field may not have been through it with this
        // kind: the kind can change after the value was left, and Enter presses OK without moving
        // the focus.
        m_value[level] = Limited(kind, std::atof(GetDlgItemText(IDC_ALARM_VALUE_VALUE_FIRST + level).c_str()));
        m_hysteresis[level] = std::atof(GetDlgItemText(IDC_ALARM_VALUE_HYSTERESIS_FIRST + level).c_str());
    }
    EndDialog(IDOK);
}

const char* CAlarmChangeValueDlg::PlainKindText(int code)
{
    switch (code) {
    case 1:
        return "High";
    case 2:
        return "Low";
    // Code 0 and any code not named above read as OFF.
    default:
        return "OFF";
    }
}
