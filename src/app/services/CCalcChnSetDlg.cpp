/*
 * Runs the settings page of a calculated channel on a private copy, m_own, and writes the target
 * back in one step. CreateForChannel must come first: it remembers the target and fills m_own,
 * from which OnInitDialog loads the controls. While the page is open, OnCommand keeps the range
 * notes and the enabling of the alarm fields in step with the input, and a chosen colour goes
 * straight into m_own. ApplySettings then gathers the remaining fields into m_own and copies it
 * over the target.
 */
#include "app/services/CCalcChnSetDlg.h"

#include "app/services/CVexa95App.h"
#include "core/CZmColorDialog.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CDispChannelInfo.h"
#include "model/ModelFactories.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kNoRelay = "なし";
// The position in this list is the stored alarm kind, so the order must not change: 0 is OFF, 1
// High, 2 Low.
const char* const kKinds[] = { "OFF", "High", "Low" };
constexpr int kKindCount = 3;

// Radio order: 1-byte, 2-byte, 4-byte and 8-byte reals.
const int kPrecisionDataTypes[] = { 6, 0, 4, 5 };
// Position of the 4-byte entry in the table above, used as the fallback in both directions.
constexpr int kFourBytePrecision = 2;

win::DialogTemplate CalcPageTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate page;
    page.id = IDD_CALC_CHANNEL_PAGE;
    page.fontName = "ＭＳ Ｐゴシック";
    page.pointSize = 9;
    page.cx = 290;
    page.cy = 160;
    // The radio buttons must keep the order of kPrecisionDataTypes, since the exchanged value is a
    // button's position. WS_GROUP on the first button opens the group, and WS_GROUP on the heading
    // after the last one closes it.
    page.items = {
        { -1, ControlKind::Static, "最大値", Units(4, 6, 30, 10) },
        { IDC_CALC_MAX, ControlKind::Edit, "", Units(36, 4, 60, 12), ES_AUTOHSCROLL },
        { -1, ControlKind::Static, "最小値", Units(104, 6, 30, 10) },
        { IDC_CALC_MIN, ControlKind::Edit, "", Units(136, 4, 60, 12), ES_AUTOHSCROLL },
        { -1, ControlKind::Static, "小数桁数", Units(4, 22, 32, 10) },
        { IDC_CALC_DECIMALS, ControlKind::Edit, "", Units(36, 20, 30, 12), ES_AUTOHSCROLL },
        { -1, ControlKind::Static, "単位", Units(104, 22, 30, 10) },
        { IDC_CALC_UNIT, ControlKind::Edit, "", Units(136, 20, 60, 12), ES_AUTOHSCROLL },
        { -1, ControlKind::GroupBox, "記録精度", Units(4, 36, 282, 38) },
        { IDC_CALC_PRECISION_1BYTE, ControlKind::RadioButton, "最小実数 (1Byte)", Units(10, 46, 80, 10), WS_GROUP },
        { IDC_CALC_1BYTE_RANGE, ControlKind::Static, "", Units(92, 46, 100, 10) },
        { IDC_CALC_PRECISION_2BYTE, ControlKind::RadioButton, "2ﾊﾞｲﾄ実数 (2Byte)", Units(10, 58, 80, 10) },
        { IDC_CALC_2BYTE_RANGE, ControlKind::Static, "", Units(92, 58, 100, 10) },
        { IDC_CALC_PRECISION_4BYTE, ControlKind::RadioButton, "単精度実数 (4Byte)", Units(196, 46, 86, 10) },
        { IDC_CALC_PRECISION_8BYTE, ControlKind::RadioButton, "倍精度実数 (8Byte)", Units(196, 58, 86, 10) },
        { -1, ControlKind::Static, "種類", Units(30, 80, 44, 10), WS_GROUP },
        { -1, ControlKind::Static, "警報値", Units(78, 80, 50, 10) },
        { -1, ControlKind::Static, "ヒステリシス", Units(132, 80, 40, 10) },
        { -1, ControlKind::Static, "色", Units(176, 80, 40, 10) },
        { -1, ControlKind::Static, "出力", Units(220, 80, 66, 10) },
    };
    for (int level = 0; level < CCalcChnSetDlg::kLevels; ++level) {
        // Rows are 16 units apart, the first at 92 and the second at 108. Each control id is the
        // first id of its kind plus the level, which OnCommand uses to get the level back.
        const int y = 92 + 16 * level;
        page.items.push_back({ -1, ControlKind::Static, FormatText("警報%d", level + 1), Units(4, y + 2, 24, 10) });
        page.items.push_back({ IDC_CALC_ALARM_KIND + level, ControlKind::ComboBox, "", Units(30, y, 44, 60),
            CBS_DROPDOWNLIST | WS_VSCROLL });
        page.items.push_back(
            { IDC_CALC_ALARM_VALUE + level, ControlKind::Edit, "", Units(78, y, 50, 12), ES_AUTOHSCROLL });
        page.items.push_back(
            { IDC_CALC_ALARM_HYSTERESIS + level, ControlKind::Edit, "", Units(132, y, 40, 12), ES_AUTOHSCROLL });
        page.items.push_back({ IDC_CALC_ALARM_COLOR + level, ControlKind::OwnerDrawButton, "", Units(176, y, 40, 12) });
        page.items.push_back({ IDC_CALC_ALARM_RELAY + level, ControlKind::ComboBox, "", Units(220, y, 66, 80),
            CBS_DROPDOWNLIST | WS_VSCROLL });
    }
    return page;
}

// The leading numeric part of a text; 0 without one.
double NumberOf(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// Reads the leading whole number: "2.9" gives 2, and text without a number gives 0.
int IntegerOf(const std::string& text)
{
    return std::atoi(text.c_str());
}

std::string RangeNote(int decimals, double low, double high)
{
    return FormatText("(%.*f～%.*f)", decimals, low, decimals, high);
}

// Points at the application's own list, not at a copy. Without an application it is null, and the
// relay combos then offer only the entry for no relay.
const std::vector<std::string>* RelayChoices()
{
    CVexa95App* app = GetMeasurementApp();
    return app != nullptr ? &app->RelayChoices() : nullptr;
}

} // namespace

CCalcChnSetDlg::CCalcChnSetDlg(win::CWnd* parent)
    : CChannelSetChildDialog(CalcPageTemplate(), parent)
    , m_own(CreateDispChannelInfo())
{
}

CCalcChnSetDlg::~CCalcChnSetDlg() = default;

// Turns a radio position into the stored data type: 0 gives 6 and 3 gives 5. Any other position,
// such as -1 when no button is set, gives the 4-byte type 4.
int CCalcChnSetDlg::DataTypeOfPrecision(int precision)
{
    return precision >= 0 && precision < 4 ? kPrecisionDataTypes[precision] : kPrecisionDataTypes[kFourBytePrecision];
}

// The reverse lookup: data type 5 is found at position 3. A type the page has no button for
// selects the 4-byte button, so applying the page changes it to type 4.
int CCalcChnSetDlg::PrecisionOfDataType(int dataType)
{
    const auto* found = std::find(std::begin(kPrecisionDataTypes), std::end(kPrecisionDataTypes), dataType);
    return found != std::end(kPrecisionDataTypes) ? static_cast<int>(found - std::begin(kPrecisionDataTypes))
                                                  : kFourBytePrecision;
}

BOOL CCalcChnSetDlg::CreateForChannel(int pageIndex, CDispChannelInfo* target, win::CWnd* parent, int top)
{
    if (target == nullptr || !m_own) {
        WriteLog("演算チャネル設定ページに編集するチャネルがありません\n");
        return FALSE;
    }
    m_target = target;
    // The copy has to be made before CreatePage, because OnInitDialog reads m_own. The target is
    // kept as a pointer and must stay valid until the last ApplySettings.
    m_own->CopyFrom(*target);
    return CreatePage(pageIndex, IDD_CALC_CHANNEL_PAGE, parent, top);
}

void CCalcChnSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    // The numbers are exchanged as plain text and parsed in ApplySettings, so these fields raise
    // no number-format complaint during the exchange.
    win::DDX_Text(pDX, IDC_CALC_MAX, m_maxText);
    win::DDX_Text(pDX, IDC_CALC_MIN, m_minText);
    win::DDX_Text(pDX, IDC_CALC_DECIMALS, m_decimalsText);
    win::DDX_Text(pDX, IDC_CALC_UNIT, m_unitText);
    win::DDX_Radio(pDX, IDC_CALC_PRECISION_1BYTE, m_precision);
    for (int level = 0; level < kLevels; ++level) {
        LevelControls& controls = m_levels[static_cast<std::size_t>(level)];
        win::DDX_Control(pDX, IDC_CALC_ALARM_KIND + level, controls.kind);
        win::DDX_Control(pDX, IDC_CALC_ALARM_VALUE + level, controls.value);
        win::DDX_Control(pDX, IDC_CALC_ALARM_HYSTERESIS + level, controls.hysteresis);
        win::DDX_Control(pDX, IDC_CALC_ALARM_COLOR + level, controls.color);
        win::DDX_Control(pDX, IDC_CALC_ALARM_RELAY + level, controls.relay);
    }
}

BOOL CCalcChnSetDlg::OnInitDialog()
{
    // The base call goes first because FillLevel works on the level controls, which must be
    // attached by then.
    CChannelSetChildDialog::OnInitDialog();
    const int decimals = m_own->GetDecimals();
    m_maxText = FormatText("%.*f", decimals, m_own->Max);
    m_minText = FormatText("%.*f", decimals, m_own->Min);
    m_decimalsText = FormatText("%d", decimals);
    m_unitText = m_own->DispUnit;
    for (int level = 0; level < kLevels; ++level)
        FillLevel(level, decimals);
    m_precision = PrecisionOfDataType(m_own->DataType);
    // The fields are written before the range notes are updated, since UpdateRangeNotes reads the
    // decimals back from its edit field.
    UpdateData(FALSE);
    for (int level = 0; level < kLevels; ++level)
        UpdateAlarmLevelControls(level);
    UpdateRangeNotes();
    return TRUE;
}

void CCalcChnSetDlg::FillLevel(int level, int decimals)
{
    LevelControls& controls = m_levels[static_cast<std::size_t>(level)];
    const std::size_t at = static_cast<std::size_t>(level);
    // The combo is emptied first, so filling a level again does not double its entries.
    controls.kind.ResetContent();
    for (const char* kind : kKinds)
        controls.kind.AddString(kind);
    const int kind = m_own->AlarmKind[at];
    // A kind outside the list leaves the combo without a selection. The alarm fields then stay
    // enabled, and ReadLevel stores 0 unless the user picks a kind.
    controls.kind.SetCurSel(kind >= 0 && kind < kKindCount ? kind : -1);
    controls.value.SetWindowText(FormatText("%.*f", decimals, m_own->AlarmValue[at]));
    controls.hysteresis.SetWindowText(FormatText("%.*f", decimals, m_own->AlarmHist[at]));
    controls.color.SetColor(m_own->AlarmColor[at]);
    controls.relay.ResetContent();
    controls.relay.AddString(kNoRelay);
    const std::string& stored = m_own->AlarmRelayNo[at];
    // Item 0 is the entry for no relay, so 0 also means that no match has been found yet.
    int chosen = 0;
    if (const std::vector<std::string>* choices = RelayChoices()) {
        for (const std::string& choice : *choices) {
            const int item = controls.relay.AddString(choice);
            // The stored text need only be the beginning of a choice, ignoring case. A stored
            // "r01" picks "R01 lamp", because the choice cut to three bytes is "R01"; the first
            // such choice wins. ReadLevel later stores the full text of the choice.
            const bool begins = win::CompareMultibyteNoCase(win::TruncateBytes(choice, stored.size()), stored) == 0;
            if (chosen == 0 && !stored.empty() && begins)
                chosen = item;
        }
    }
    controls.relay.SetCurSel(chosen);
}

void CCalcChnSetDlg::UpdateAlarmLevelControls(int level)
{
    if (level < 0 || level >= kLevels)
        return;
    LevelControls& controls = m_levels[static_cast<std::size_t>(level)];
    // Only OFF, at position 0, disables the fields. Their contents stay and ReadLevel still reads
    // them, so switching a level off does not lose its value or hysteresis.
    const BOOL enable = controls.kind.GetCurSel() != 0 ? TRUE : FALSE;
    controls.value.EnableWindow(enable);
    controls.hysteresis.EnableWindow(enable);
    controls.color.EnableWindow(enable);
    controls.relay.EnableWindow(enable);
}

void CCalcChnSetDlg::ChooseAlarmColor(int level)
{
    if (level < 0 || level >= kLevels)
        return;
    const std::size_t at = static_cast<std::size_t>(level);
    CZmColorDialog dialog(m_own->AlarmColor[at], 0, this);
    if (dialog.DoModal() != IDOK)
        return;
    // The colour is put into m_own at once, which is why ReadLevel does not read it from the
    // button. The target gets it only through ApplySettings.
    m_own->AlarmColor[at] = dialog.GetColor();
    m_levels[at].color.SetColor(m_own->AlarmColor[at]);
}

void CCalcChnSetDlg::UpdateRangeNotes()
{
    const int decimals = std::clamp(IntegerOf(GetDlgItemText(IDC_CALC_DECIMALS)), 0, CDispChannelInfo::kMaxDecimals);
    const double scale = std::pow(10.0, decimals);
    SetDlgItemText(IDC_CALC_1BYTE_RANGE, RangeNote(decimals, 0.0, 255 / scale));
    SetDlgItemText(IDC_CALC_2BYTE_RANGE, RangeNote(decimals, -32768 / scale, 32767 / scale));
}

BOOL CCalcChnSetDlg::ApplySettings()
{
    // If there is no target or the exchange fails, neither m_own nor the target is changed by this
    // call.
    if (m_target == nullptr || !UpdateData(TRUE))
        return FALSE;
    for (int level = 0; level < kLevels; ++level)
        ReadLevel(level);
    m_own->Max = NumberOf(m_maxText);
    m_own->Min = NumberOf(m_minText);
    m_own->SetDecimals(IntegerOf(m_decimalsText));
    m_own->DispUnit = m_unitText;
    m_own->DataType = DataTypeOfPrecision(m_precision);
    // The whole record is copied, including fields the page does not show. Those have the values
    // from CreateForChannel, so changes made to them in the target since then are overwritten.
    m_target->CopyFrom(*m_own);
    return TRUE;
}

void CCalcChnSetDlg::ReadLevel(int level)
{
    const std::size_t at = static_cast<std::size_t>(level);
    LevelControls& controls = m_levels[at];
    // No selection gives -1, which is raised to 0 and so stored as OFF.
    m_own->AlarmKind[at] = static_cast<short>(std::max(controls.kind.GetCurSel(), 0));
    m_own->AlarmValue[at] = NumberOf(controls.value.GetWindowText());
    m_own->AlarmHist[at] = NumberOf(controls.hysteresis.GetWindowText());
    const int relay = controls.relay.GetCurSel();
    // Position 0 and a missing selection both store an empty text, which FillLevel shows as no
    // relay.
    m_own->AlarmRelayNo[at] = relay > 0 ? controls.relay.GetLBText(relay) : std::string();
}

BOOL CCalcChnSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Each keystroke in the decimals field updates the notes. The handler writes only to the note
    // texts, so it does not trigger itself.
    if (id == IDC_CALC_DECIMALS && code == EN_CHANGE) {
        UpdateRangeNotes();
        return TRUE;
    }
    // Subtracting the first id gives the level, and the upper bound keeps ids of neighbouring
    // controls out.
    if (id >= IDC_CALC_ALARM_KIND && id < IDC_CALC_ALARM_KIND + kLevels && code == CBN_SELCHANGE) {
        UpdateAlarmLevelControls(id - IDC_CALC_ALARM_KIND);
        return TRUE;
    }
    if (id >= IDC_CALC_ALARM_COLOR && id < IDC_CALC_ALARM_COLOR + kLevels && code == BN_CLICKED) {
        ChooseAlarmColor(id - IDC_CALC_ALARM_COLOR);
        return TRUE;
    }
    return CChannelSetChildDialog::OnCommand(wParam, lParam);
}
