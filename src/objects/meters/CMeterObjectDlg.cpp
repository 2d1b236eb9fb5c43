#include "objects/meters/CMeterObjectDlg.h"

#include "core/ControlUtility.h"
#include "core/FontChoice.h"
#include "core/MessageBoxes.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterImages.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <iterator>

namespace {

using win::ControlKind;
using win::Units;

constexpr int kMeterObjectDlgAllChannels = 0;
// What the compass leaves without meaning: range, divisions, read-out and red zone.
constexpr int kScaledControls[] = { IDC_METER_OBJ_MAX, IDC_METER_OBJ_MIN, IDC_METER_OBJ_NO_DIGITAL,
    IDC_METER_OBJ_AUTO_SPAN, IDC_METER_OBJ_SPAN, IDC_METER_OBJ_DIGITS, IDC_METER_OBJ_DIGITAL_FONT,
    IDC_METER_OBJ_SCALE_FONT, IDC_METER_OBJ_RED_ZONE, IDC_METER_OBJ_RED_ZONE_VALUE, IDC_METER_OBJ_RED_ZONE_BEEP };

struct CheckRule {
    int check;
    int governed;
    bool enabledWhenTicked;
};

constexpr CheckRule kCheckRules[] = {
    { IDC_METER_OBJ_AUTO_SPAN, IDC_METER_OBJ_SPAN, false },
    { IDC_METER_OBJ_NO_SCALE_VALUES, IDC_METER_OBJ_SCALE_FONT, false },
    { IDC_METER_OBJ_NO_DIGITAL, IDC_METER_OBJ_DIGITAL_FONT, false },
    { IDC_METER_OBJ_NO_DIGITAL, IDC_METER_OBJ_DIGITS, false },
    { IDC_METER_OBJ_RED_ZONE, IDC_METER_OBJ_RED_ZONE_VALUE, true },
    { IDC_METER_OBJ_RED_ZONE, IDC_METER_OBJ_RED_ZONE_BEEP, true },
};

void AddKindControls(win::DialogTemplate& dialog)
{
    dialog.items.push_back({ 0, ControlKind::GroupBox, "種類", Units(7, 58, 250, 50) });
    for (int kind = 0; kind < CMeterObjectDlg::kKinds; ++kind) {
        const int x = 14 + 76 * kind;
        dialog.items.push_back({ IDC_METER_OBJ_KIND_FIRST + kind, ControlKind::RadioButton, "", Units(x, 80, 10, 10),
            kind == 0 ? DWORD(WS_GROUP) : DWORD(0) });
        dialog.items.push_back(
            { IDC_METER_OBJ_PICTURE_FIRST + kind, ControlKind::OwnerDrawButton, "", Units(x + 12, 69, 32, 32) });
    }
}

void AddScaleAndReadoutControls(win::DialogTemplate& dialog)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::GroupBox, "目盛", Units(7, 112, 250, 48) },
            { IDC_METER_OBJ_AUTO_SPAN, ControlKind::CheckBox, "目盛り間隔自動", Units(14, 124, 72, 10), WS_GROUP },
            { 0, ControlKind::Static, "目盛り間隔", Units(90, 125, 40, 8) },
            { IDC_METER_OBJ_SPAN, ControlKind::Edit, "", Units(132, 123, 50, 12), ES_AUTOHSCROLL },
            { IDC_METER_OBJ_NO_SCALE_VALUES, ControlKind::CheckBox, "ｽｹｰﾙ値なし", Units(14, 142, 60, 10) },
            { IDC_METER_OBJ_SCALE_FONT, ControlKind::PushButton, "ｽｹｰﾙ値ﾌｫﾝﾄ", Units(78, 140, 60, 14) },
            { IDC_METER_OBJ_SCALE_FACE, ControlKind::Static, "", Units(142, 143, 80, 8) },
            { IDC_METER_OBJ_SCALE_SIZE, ControlKind::Static, "", Units(226, 143, 20, 8) },

            { 0, ControlKind::GroupBox, "デジタル値", Units(7, 164, 250, 48) },
            { IDC_METER_OBJ_NO_DIGITAL, ControlKind::CheckBox, "ﾃﾞｼﾞﾀﾙ値なし", Units(14, 176, 60, 10) },
            { IDC_METER_OBJ_DIGITAL_FONT, ControlKind::PushButton, "ﾃﾞｼﾞﾀﾙ値ﾌｫﾝﾄ", Units(78, 174, 60, 14) },
            { IDC_METER_OBJ_DIGITAL_FACE, ControlKind::Static, "", Units(142, 177, 80, 8) },
            { IDC_METER_OBJ_DIGITAL_SIZE, ControlKind::Static, "", Units(226, 177, 20, 8) },
            { 0, ControlKind::Static, "桁数", Units(14, 194, 20, 8) },
            { IDC_METER_OBJ_DIGITS, ControlKind::Edit, "", Units(36, 192, 24, 12), ES_AUTOHSCROLL | ES_NUMBER },
        });
}

void AddLookAndRedZoneControls(win::DialogTemplate& dialog)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::GroupBox, "表示", Units(264, 24, 176, 110) },
            { IDC_METER_OBJ_NEEDLE_COLOR, ControlKind::OwnerDrawButton, "針の色", Units(272, 36, 60, 14) },
            { 0, ControlKind::Static, "針の太さ", Units(340, 39, 34, 8) },
            { IDC_METER_OBJ_NEEDLE_TYPE, ControlKind::ComboBox, "", Units(376, 37, 58, 100), kShapeLineComboStyle },
            { IDC_METER_OBJ_BACK_COLOR, ControlKind::OwnerDrawButton, "背景色", Units(272, 56, 60, 14) },
            { IDC_METER_OBJ_TRANSPARENT, ControlKind::CheckBox, "透過", Units(340, 58, 40, 10) },
            { IDC_METER_OBJ_FRAME_COLOR, ControlKind::OwnerDrawButton, "枠の色", Units(272, 76, 60, 14) },
            { 0, ControlKind::Static, "枠の太さ", Units(340, 79, 34, 8) },
            { IDC_METER_OBJ_FRAME_TYPE, ControlKind::ComboBox, "", Units(376, 77, 58, 100), kShapeLineComboStyle },
            { IDC_METER_OBJ_3D, ControlKind::CheckBox, "3D", Units(272, 96, 40, 10) },

            { 0, ControlKind::GroupBox, "ﾚｯﾄﾞｿﾞｰﾝ", Units(264, 138, 176, 74) },
            { IDC_METER_OBJ_RED_ZONE, ControlKind::CheckBox, "ﾚｯﾄﾞｿﾞｰﾝ", Units(272, 150, 60, 10) },
            { IDC_METER_OBJ_RED_ZONE_VALUE, ControlKind::Edit, "", Units(272, 166, 60, 12), ES_AUTOHSCROLL },
            { 0, ControlKind::Static, "以上", Units(336, 168, 20, 8) },
            { IDC_METER_OBJ_RED_ZONE_BEEP, ControlKind::CheckBox, "ﾚｯﾄﾞｿﾞｰﾝで音を鳴らす", Units(272, 186, 120, 10) },
        });
}

win::DialogTemplate MeterObjectTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_METER_OBJECT;
    dialog.caption = "メーター";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 447;
    dialog.cy = 240;
    dialog.items = {
        { 0, ControlKind::Static, "表示チャネル", Units(7, 9, 44, 8) },
        { IDC_METER_OBJ_CHANNEL, ControlKind::ComboBox, "", Units(54, 7, 200, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { 0, ControlKind::Static, "最大値", Units(14, 38, 28, 8) },
        { IDC_METER_OBJ_MAX, ControlKind::Edit, "", Units(44, 36, 60, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Units(112, 38, 28, 8) },
        { IDC_METER_OBJ_MIN, ControlKind::Edit, "", Units(142, 36, 60, 12), ES_AUTOHSCROLL },
    };
    AddKindControls(dialog);
    AddScaleAndReadoutControls(dialog);
    AddLookAndRedZoneControls(dialog);
    dialog.items.insert(dialog.items.end(),
        {
            { IDOK, ControlKind::PushButton, "OK", Units(334, 220, 50, 14), BS_DEFPUSHBUTTON },
            { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(390, 220, 50, 14) },
        });
    return dialog;
}

} // namespace

CMeterObjectDlg::CMeterObjectDlg(CMeterObject& meter, win::CWnd* parent)
    : CDialog(MeterObjectTemplate(), parent)
    , m_meter(meter)
    , m_work(MakeObjectWorkingCopy(meter))
    , m_pictures { PictureButton(kMeterPanelBitmap), PictureButton(kMeterRoundBitmap),
        PictureButton(kMeterCompassBitmap) }
{
}

CMeterObjectDlg::~CMeterObjectDlg() = default;

void CMeterObjectDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CMeterObject& work = *m_work;
    win::DDX_Control(pDX, IDC_METER_OBJ_CHANNEL, m_channelCombo);
    win::DDX_Control(pDX, IDC_METER_OBJ_NEEDLE_TYPE, m_needleType);
    win::DDX_Control(pDX, IDC_METER_OBJ_FRAME_TYPE, m_frameType);
    win::DDX_Control(pDX, IDC_METER_OBJ_NEEDLE_COLOR, m_needleColour);
    win::DDX_Control(pDX, IDC_METER_OBJ_BACK_COLOR, m_backColour);
    win::DDX_Control(pDX, IDC_METER_OBJ_FRAME_COLOR, m_frameColour);
    for (int kind = 0; kind < kKinds; ++kind)
        win::DDX_Control(pDX, IDC_METER_OBJ_PICTURE_FIRST + kind, m_pictures[static_cast<std::size_t>(kind)]);
    win::DDX_Text(pDX, IDC_METER_OBJ_MAX, work.Max);
    win::DDX_Text(pDX, IDC_METER_OBJ_MIN, work.Min);
    win::DDX_Radio(pDX, IDC_METER_OBJ_KIND_FIRST, work.MeterType);
    win::DDX_Check(pDX, IDC_METER_OBJ_AUTO_SPAN, work.AutoCheck);
    win::DDX_Text(pDX, IDC_METER_OBJ_SPAN, work.ScaleSpan);
    win::DDX_Check(pDX, IDC_METER_OBJ_NO_SCALE_VALUES, work.NonScaleVal);
    win::DDX_Check(pDX, IDC_METER_OBJ_NO_DIGITAL, work.NoneDigital);
    win::DDX_Text(pDX, IDC_METER_OBJ_DIGITS, m_digits);
    win::DDV_MinMaxUInt(pDX, m_digits, 0, kMaxDigits);
    win::DDX_Check(pDX, IDC_METER_OBJ_TRANSPARENT, work.NonBackColor);
    win::DDX_Check(pDX, IDC_METER_OBJ_3D, work.Frame3D);
    win::DDX_Check(pDX, IDC_METER_OBJ_RED_ZONE, work.RedZoneDisp);
    win::DDX_Text(pDX, IDC_METER_OBJ_RED_ZONE_VALUE, work.RedZoneValu);
    win::DDX_Check(pDX, IDC_METER_OBJ_RED_ZONE_BEEP, work.RedZoneBeep);
}

BOOL CMeterObjectDlg::OnInitDialog()
{
    const CMeterObject& work = *m_work;
    m_digits = work.DigitalLen < 0 ? 0 : static_cast<UINT>(work.DigitalLen);
    CDialog::OnInitDialog();
    m_needleType.FillItems();
    m_needleType.SetCurSel(work.LineType);
    m_frameType.FillItems();
    m_frameType.SetCurSel(work.WakuType);
    meter_access::FillChannelCombo(m_channelCombo, m_work->Channel);
    m_needleColour.SetColor(work.LineColor);
    m_backColour.SetColor(work.BackColor);
    m_frameColour.SetColor(work.WakuColor);
    ShowFonts();
    UpdateData(FALSE);
    UpdateEnables();
    return TRUE;
}

void CMeterObjectDlg::ShowFonts()
{
    ShowFontFaceAndSize(*this, m_work->ScaleLogFont, IDC_METER_OBJ_SCALE_FACE, IDC_METER_OBJ_SCALE_SIZE);
    ShowFontFaceAndSize(*this, m_work->LogFont, IDC_METER_OBJ_DIGITAL_FACE, IDC_METER_OBJ_DIGITAL_SIZE);
}

void CMeterObjectDlg::EnableWhen(int id, bool enabled)
{
    GetDlgItem(id)->EnableWindow(enabled ? TRUE : FALSE);
}

void CMeterObjectDlg::UpdateEnables()
{
    const bool compass = m_work->MeterType == CMeterObject::kCompass;
    for (const int id : kScaledControls)
        EnableWhen(id, !compass);
    EnableWhen(IDC_METER_OBJ_SCALE_FONT, !IsDlgButtonChecked(IDC_METER_OBJ_NO_SCALE_VALUES));
    if (compass)
        return;
    EnableWhen(IDC_METER_OBJ_SPAN, !IsDlgButtonChecked(IDC_METER_OBJ_AUTO_SPAN));
    const bool redZone = IsDlgButtonChecked(IDC_METER_OBJ_RED_ZONE) != 0;
    EnableWhen(IDC_METER_OBJ_RED_ZONE_VALUE, redZone);
    EnableWhen(IDC_METER_OBJ_RED_ZONE_BEEP, redZone);
}

void CMeterObjectDlg::ChooseKind(int kind)
{
    UpdateData(TRUE);
    m_work->MeterType = kind;
    for (int other = 0; other < kKinds; ++other)
        CheckDlgButton(IDC_METER_OBJ_KIND_FIRST + other, other == kind ? BST_CHECKED : BST_UNCHECKED);
    UpdateEnables();
}

// Another channel brings its display range; what the controls held elsewhere stays.
void CMeterObjectDlg::OnChannelChanged()
{
    const bool taken = UpdateData(TRUE) != FALSE;
    DWORD_PTR data = 0;
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (GetComboSelectedData(&m_channelCombo, &data) < 0 || condition == nullptr)
        return;
    const int channel = static_cast<int>(data);
    if (channel < 0 || channel >= condition->GetChannelCount(kMeterObjectDlgAllChannels))
        return;
    m_work->Max = condition->GetMax(channel);
    m_work->Min = condition->GetMin(channel);
    if (taken) {
        UpdateData(FALSE);
        return;
    }
    win::CDataExchange exchange(this, FALSE);
    win::DDX_Text(&exchange, IDC_METER_OBJ_MAX, m_work->Max);
    win::DDX_Text(&exchange, IDC_METER_OBJ_MIN, m_work->Min);
}

BOOL CMeterObjectDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_METER_OBJ_CHANNEL && code == CBN_SELCHANGE) {
        OnChannelChanged();
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CMeterObjectDlg::OnButton(int id)
{
    if (id >= IDC_METER_OBJ_PICTURE_FIRST && id < IDC_METER_OBJ_PICTURE_FIRST + kKinds) {
        ChooseKind(id - IDC_METER_OBJ_PICTURE_FIRST);
        return true;
    }
    // A radio button chooses its kind as its picture does.
    if (id >= IDC_METER_OBJ_KIND_FIRST && id < IDC_METER_OBJ_KIND_FIRST + kKinds) {
        ChooseKind(id - IDC_METER_OBJ_KIND_FIRST);
        return true;
    }
    CMeterObject& work = *m_work;
    switch (id) {
    case IDC_METER_OBJ_NEEDLE_COLOR:
        m_needleColour.ChooseColor(this);
        return true;
    case IDC_METER_OBJ_BACK_COLOR:
        m_backColour.ChooseColor(this);
        return true;
    case IDC_METER_OBJ_FRAME_COLOR:
        m_frameColour.ChooseColor(this);
        return true;
    case IDC_METER_OBJ_SCALE_FONT:
        if (ChooseFontWithColour(work.ScaleLogFont, work.ScaleStrColor, this))
            ShowFonts();
        return true;
    case IDC_METER_OBJ_DIGITAL_FONT:
        if (ChooseFontWithColour(work.LogFont, work.StrColor, this))
            ShowFonts();
        return true;
    default:
        return OnCheckBox(id);
    }
}

// Each check box first has the controls read, then governs the controls of its rules.
bool CMeterObjectDlg::OnCheckBox(int id)
{
    const auto ruled = [id](const CheckRule& rule) { return rule.check == id; };
    if (std::none_of(std::begin(kCheckRules), std::end(kCheckRules), ruled))
        return false;
    UpdateData(TRUE);
    const bool ticked = IsDlgButtonChecked(id) != 0;
    for (const CheckRule& rule : kCheckRules) {
        if (ruled(rule))
            EnableWhen(rule.governed, ticked == rule.enabledWhenTicked);
    }
    return true;
}

const char* CMeterObjectDlg::RefusalOf(int channel) const
{
    const CMeterObject& work = *m_work;
    if (channel < 0)
        return "表示チャネルを選択してください。";
    if (!(work.Min < work.Max))
        return "最大値と最小値の設定が正しくありません。";
    // The interval is compared with the maximum, not with the span.
    if (!work.AutoCheck && (!(work.ScaleSpan > kSmallestSpan) || work.ScaleSpan > work.Max))
        return "目盛り間隔の設定が正しくありません。";
    if (work.RedZoneDisp && !(work.RedZoneValu >= work.Min && work.RedZoneValu <= work.Max))
        return "レッドゾーンの値が正しくありません。";
    return nullptr;
}

void CMeterObjectDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int item = m_channelCombo.GetCurSel();
    if (item < 0)
        return;
    const int channel = static_cast<int>(m_channelCombo.GetItemData(item));
    if (const char* refusal = RefusalOf(channel)) {
        ShowMessageBox(this, refusal, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    CMeterObject& work = *m_work;
    work.Channel = channel;
    if (m_needleType.GetCurSel() >= 0)
        work.LineType = m_needleType.GetCurSel();
    if (m_frameType.GetCurSel() >= 0)
        work.WakuType = m_frameType.GetCurSel();
    work.LineColor = m_needleColour.GetColor();
    work.BackColor = m_backColour.GetColor();
    work.WakuColor = m_frameColour.GetColor();
    work.DigitalLen = static_cast<int>(m_digits);
    m_meter.Assign(work);
    EndDialog(IDOK);
}
