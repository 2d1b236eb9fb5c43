#include "objects/meters/CMeterSetDlg.h"

#include "core/ControlUtility.h"
#include "core/FontChoice.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/CMeterZoneSetDlg.h"
#include "objects/shapes/ShapeDialogs.h"
#include "ui/controls/CScale.h"
#include "ui/frame/ObjectWorkingCopy.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

using round_meter::MeterText;
using round_meter::MeterZone;
using round_meter::RoundMeterSettings;
using win::ControlKind;
using win::Units;

// Two range ends that agree to this many decimals propose no step.
constexpr double kRangeResolution = 100000;
constexpr int kMinorTicksPerStep = 5;

constexpr int FontId(int row)
{
    return IDC_METER_SET_ROW_FONT_FIRST + kMeterSetRowStride * row;
}
constexpr int TextColourId(int row)
{
    return FontId(row) + 1;
}
constexpr int BackColourId(int row)
{
    return FontId(row) + 2;
}
// corner 0 to 3: left, top, right, bottom.
constexpr int BoxId(int row, int corner)
{
    return FontId(row) + 3 + corner;
}

constexpr int kColourIds[] = {
    IDC_METER_SET_ARC_COLOR,
    IDC_METER_SET_STEP_COLOR,
    IDC_METER_SET_STEP2_COLOR,
    IDC_METER_SET_FRAME_COLOR,
    IDC_METER_SET_BACK_COLOR,
    IDC_METER_SET_NEEDLE_COLOR,
    IDC_METER_SET_NEEDLE_CENTER_COLOR,
    TextColourId(0),
    TextColourId(1),
    TextColourId(2),
    TextColourId(3),
    TextColourId(4),
    TextColourId(5),
    BackColourId(0),
    BackColourId(1),
    BackColourId(2),
    BackColourId(3),
    BackColourId(4),
    BackColourId(5),
};
static_assert(std::size(kColourIds) == CMeterSetDlg::kSwatches);

// The colour of each swatch, in the order of kColourIds.
std::array<COLORREF*, std::size(kColourIds)> ColourFields(RoundMeterSettings& s)
{
    auto& t = s.Texts;
    return { &s.ScaleLineColor, &s.ScaleStepLineColor, &s.ScaleStep2LineColor, &s.WakuColor, &s.BackColor,
        &s.NeedleColor, &s.NeedleCenterColor, &t[0].Color, &t[1].Color, &t[2].Color, &t[3].Color, &t[4].Color,
        &s.ScaleStrColor, &t[0].BackColor, &t[1].BackColor, &t[2].BackColor, &t[3].BackColor, &t[4].BackColor,
        &s.ScaleStrBackColor };
}

// One of the six rows: a text, or (without a box) the scale numbers.
struct Row {
    int& enable;
    int& touka;
    LOGFONT& font;
    MeterText* text;
};

Row RowOf(RoundMeterSettings& s, int row)
{
    if (row == CMeterSetDlg::kScaleRow)
        return Row { s.ScaleNumEnable, s.ScaleNameTouka, s.ScaleFont, nullptr };
    MeterText& text = s.Texts[static_cast<std::size_t>(row)];
    return Row { text.Enable, text.Touka, text.Font, &text };
}

MeterZoneValues ZonesOf(const RoundMeterSettings& s)
{
    const auto& z = s.Zones;
    MeterZoneValues values;
    values.Zone1 = z[0].Enable;
    values.Zone2 = z[1].Enable;
    values.Zone3 = z[2].Enable;
    values.ZoneWidth1 = z[0].Width;
    values.ZoneWidth2 = z[1].Width;
    values.ZoneWidth3 = z[2].Width;
    values.ZoneColor1 = z[0].Color;
    values.ZoneColor2 = z[1].Color;
    values.ZoneColor3 = z[2].Color;
    values.ZoneEndValue1 = z[0].EndValue;
    values.ZoneEndValue2 = z[1].EndValue;
    values.ZoneEndValue3 = z[2].EndValue;
    values.ZoneStartValue1 = z[0].StartValue;
    values.ZoneStartValue2 = z[1].StartValue;
    values.ZoneStartValue3 = z[2].StartValue;
    return values;
}

void TakeZones(const MeterZoneValues& v, RoundMeterSettings& s)
{
    s.Zones[0] = MeterZone { v.Zone1, v.ZoneStartValue1, v.ZoneEndValue1, v.ZoneWidth1, v.ZoneColor1 };
    s.Zones[1] = MeterZone { v.Zone2, v.ZoneStartValue2, v.ZoneEndValue2, v.ZoneWidth2, v.ZoneColor2 };
    s.Zones[2] = MeterZone { v.Zone3, v.ZoneStartValue3, v.ZoneEndValue3, v.ZoneWidth3, v.ZoneColor3 };
}

void DDX_Percent(win::CDataExchange* pDX, int id, UINT& value, UINT most = CMeterSetDlg::kMaxPercent)
{
    win::DDX_Text(pDX, id, value);
    win::DDV_MinMaxUInt(pDX, value, 0, most);
}

void AddScaleControls(win::DialogTemplate& dialog)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::GroupBox, "目盛", Units(7, 24, 264, 106) },
            { 0, ControlKind::Static, "表示範囲", Units(14, 40, 38, 8) },
            { IDC_METER_SET_SCALE_MIN, ControlKind::Edit, "", Units(56, 38, 50, 12), ES_AUTOHSCROLL },
            { 0, ControlKind::Static, "～", Units(110, 40, 10, 8) },
            { IDC_METER_SET_SCALE_MAX, ControlKind::Edit, "", Units(122, 38, 50, 12), ES_AUTOHSCROLL },
            { 0, ControlKind::Static, "ラインの太さ", Units(14, 58, 46, 8) },
            { IDC_METER_SET_ARC_WIDTH, ControlKind::Edit, "", Units(62, 56, 24, 12), ES_AUTOHSCROLL | ES_NUMBER },
            { IDC_METER_SET_ARC_COLOR, ControlKind::OwnerDrawButton, "色", Units(92, 55, 36, 14) },
        });
    const struct {
        const char* label;
        int step;
        int length;
        int width;
        int colour;
        int y;
    } ticks[] = {
        { "目盛間隔", IDC_METER_SET_STEP, IDC_METER_SET_STEP_LENGTH, IDC_METER_SET_STEP_WIDTH, IDC_METER_SET_STEP_COLOR,
            74 },
        { "補助目盛間隔", IDC_METER_SET_STEP2, IDC_METER_SET_STEP2_LENGTH, IDC_METER_SET_STEP2_WIDTH,
            IDC_METER_SET_STEP2_COLOR, 92 },
    };
    for (const auto& t : ticks) {
        dialog.items.insert(dialog.items.end(),
            {
                { 0, ControlKind::Static, t.label, Units(14, t.y + 2, 44, 8) },
                { t.step, ControlKind::Edit, "", Units(60, t.y, 40, 12), ES_AUTOHSCROLL },
                { 0, ControlKind::Static, "長さ", Units(104, t.y + 2, 18, 8) },
                { t.length, ControlKind::Edit, "", Units(124, t.y, 24, 12), ES_AUTOHSCROLL | ES_NUMBER },
                { 0, ControlKind::Static, "ラインの太さ", Units(152, t.y + 2, 46, 8) },
                { t.width, ControlKind::Edit, "", Units(200, t.y, 24, 12), ES_AUTOHSCROLL | ES_NUMBER },
                { t.colour, ControlKind::OwnerDrawButton, "色", Units(228, t.y - 1, 36, 14) },
            });
    }
    dialog.items.push_back({ IDC_METER_SET_ZONES, ControlKind::PushButton, "ゾーン指定", Units(14, 110, 60, 14) });
}

void AddFrameControls(win::DialogTemplate& dialog)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::GroupBox, "枠", Units(278, 24, 185, 106) },
            { 0, ControlKind::Static, "線種", Units(285, 40, 24, 8) },
            { IDC_METER_SET_FRAME_TYPE, ControlKind::ComboBox, "", Units(312, 38, 80, 100), kShapeLineComboStyle },
            { IDC_METER_SET_3D, ControlKind::CheckBox, "3D", Units(400, 39, 30, 10) },
            { IDC_METER_SET_FRAME_COLOR, ControlKind::OwnerDrawButton, "線色", Units(285, 55, 50, 14) },
            { 0, ControlKind::Static, "角丸半径", Units(342, 58, 36, 8) },
            { IDC_METER_SET_CORNER, ControlKind::Edit, "", Units(380, 56, 30, 12), ES_AUTOHSCROLL | ES_NUMBER },
            { IDC_METER_SET_BACK_COLOR, ControlKind::OwnerDrawButton, "背景色", Units(285, 73, 50, 14) },
            { IDC_METER_SET_TRANSPARENT, ControlKind::CheckBox, "透過", Units(342, 75, 40, 10) },
            { IDC_METER_SET_ANTI_ALIAS, ControlKind::CheckBox, "アンチエイリアス", Units(285, 93, 80, 10) },
        });
}

void AddTextRows(win::DialogTemplate& dialog)
{
    dialog.items.insert(dialog.items.end(),
        {
            { 0, ControlKind::GroupBox, "表示項目", Units(7, 134, 456, 112) },
            { 0, ControlKind::Static, "フォント", Units(70, 146, 60, 8) },
            { 0, ControlKind::Static, "左上位置", Units(294, 146, 60, 8) },
            { 0, ControlKind::Static, "右下位置", Units(370, 146, 60, 8) },
        });
    const char* const names[CMeterSetDlg::kRows] = { "チャネルNo．", "チャネル名", "タグ名", "測定値", "単位", "目盛" };
    for (int row = 0; row < CMeterSetDlg::kRows; ++row) {
        const int y = 158 + 14 * row;
        dialog.items.insert(dialog.items.end(),
            {
                { IDC_METER_SET_ROW_ENABLE_FIRST + row, ControlKind::CheckBox, names[row], Units(14, y + 1, 54, 10) },
                { FontId(row), ControlKind::PushButton, "", Units(70, y, 100, 12) },
                { TextColourId(row), ControlKind::OwnerDrawButton, "文字色", Units(176, y, 36, 12) },
                { IDC_METER_SET_ROW_TOUKA_FIRST + row, ControlKind::CheckBox, "透過", Units(218, y + 1, 28, 10) },
                { BackColourId(row), ControlKind::OwnerDrawButton, "背景色", Units(248, y, 40, 12) },
            });
        if (row == CMeterSetDlg::kScaleRow)
            continue;
        for (int corner = 0; corner < 4; ++corner)
            dialog.items.push_back({ BoxId(row, corner), ControlKind::Edit, "",
                Units(294 + 32 * corner + 12 * (corner / 2), y, 28, 12), ES_AUTOHSCROLL | ES_NUMBER });
    }
}

void AddDialControls(win::DialogTemplate& dialog)
{
    // Each label as wide as its words (eight units a full-width character), its edit just after it, and the
    // next label after a gap: no label reaches into the edit before or after it.
    const struct {
        const char* label;
        int id;
        int x;
        int y;
        int labelWidth;
    } edits[] = {
        { "中心 X", IDC_METER_SET_CENTER_X, 14, 262, 26 },
        { "Y", IDC_METER_SET_CENTER_Y, 76, 262, 8 },
        { "半径", IDC_METER_SET_RADIUS, 120, 262, 18 },
        { "開始位置", IDC_METER_SET_START_ANGLE, 174, 262, 34 },
        { "終了位置", IDC_METER_SET_END_ANGLE, 244, 262, 34 },
        { "先端半径", IDC_METER_SET_NEEDLE_FRONT_LEN, 14, 280, 34 },
        { "先端幅", IDC_METER_SET_NEEDLE_FRONT_WIDTH, 84, 280, 26 },
        { "後端半径", IDC_METER_SET_NEEDLE_REAR_LEN, 146, 280, 34 },
        { "後端幅", IDC_METER_SET_NEEDLE_REAR_WIDTH, 216, 280, 26 },
        { "中心半径", IDC_METER_SET_NEEDLE_CENTER_WIDTH, 278, 280, 34 },
    };
    dialog.items.push_back({ 0, ControlKind::GroupBox, "メーター", Units(7, 250, 456, 50) });
    for (const auto& e : edits) {
        const bool angle = e.id == IDC_METER_SET_START_ANGLE || e.id == IDC_METER_SET_END_ANGLE;
        dialog.items.insert(dialog.items.end(),
            {
                { 0, ControlKind::Static, e.label, Units(e.x, e.y + 2, e.labelWidth, 8) },
                { e.id, ControlKind::Edit, "", Units(e.x + e.labelWidth + 2, e.y, 28, 12),
                    angle ? DWORD(ES_AUTOHSCROLL) : DWORD(ES_AUTOHSCROLL | ES_NUMBER) },
            });
    }
    dialog.items.insert(dialog.items.end(),
        {
            { IDC_METER_SET_NEEDLE_COLOR, ControlKind::OwnerDrawButton, "針", Units(356, 279, 40, 14) },
            { IDC_METER_SET_NEEDLE_CENTER_COLOR, ControlKind::OwnerDrawButton, "中心", Units(402, 279, 40, 14) },
        });
}

win::DialogTemplate MeterSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_METER_SET;
    dialog.caption = "メーター";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 470;
    dialog.cy = 328;
    dialog.items = {
        { 0, ControlKind::Static, "表示チャネル", Units(7, 9, 44, 8) },
        { IDC_METER_SET_CHANNEL, ControlKind::ComboBox, "", Units(54, 7, 220, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
    };
    AddScaleControls(dialog);
    AddFrameControls(dialog);
    AddTextRows(dialog);
    AddDialControls(dialog);
    dialog.items.insert(dialog.items.end(),
        {
            { IDOK, ControlKind::PushButton, "OK", Units(355, 308, 52, 14), BS_DEFPUSHBUTTON },
            { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(411, 308, 52, 14) },
        });
    return dialog;
}

} // namespace

CMeterSetDlg::CMeterSetDlg(CMeterObjectNew& meter, win::CWnd* parent)
    : CDialog(MeterSetTemplate(), parent)
    , m_meter(meter)
    , m_work(MakeObjectWorkingCopy(meter))
    , m_zones(ZonesOf(*m_work))
    , m_typeAhead(m_channelCombo)
{
}

CMeterSetDlg::~CMeterSetDlg() = default;

void CMeterSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    RoundMeterSettings& s = *m_work;
    win::DDX_Control(pDX, IDC_METER_SET_CHANNEL, m_channelCombo);
    win::DDX_Control(pDX, IDC_METER_SET_FRAME_TYPE, m_frameType);
    for (std::size_t i = 0; i < m_swatches.size(); ++i)
        win::DDX_Control(pDX, kColourIds[i], m_swatches[i]);

    win::DDX_Text(pDX, IDC_METER_SET_SCALE_MIN, s.ScaleMin);
    win::DDX_Text(pDX, IDC_METER_SET_SCALE_MAX, s.ScaleMax);
    win::DDX_Text(pDX, IDC_METER_SET_ARC_WIDTH, s.ScaleLineWidth);
    win::DDX_Text(pDX, IDC_METER_SET_STEP, s.ScaleStep);
    win::DDX_Text(pDX, IDC_METER_SET_STEP_LENGTH, s.ScaleStepLineLen);
    win::DDX_Text(pDX, IDC_METER_SET_STEP_WIDTH, s.ScaleStepLineWidth);
    win::DDX_Text(pDX, IDC_METER_SET_STEP2, s.ScaleStep2);
    win::DDX_Text(pDX, IDC_METER_SET_STEP2_LENGTH, s.ScaleStep2LineLen);
    win::DDX_Text(pDX, IDC_METER_SET_STEP2_WIDTH, s.ScaleStep2LineWidth);

    win::DDX_Check(pDX, IDC_METER_SET_3D, s.Frame3D);
    win::DDX_Text(pDX, IDC_METER_SET_CORNER, s.WakuKadoR);
    win::DDX_Check(pDX, IDC_METER_SET_TRANSPARENT, s.Touka);
    win::DDX_Check(pDX, IDC_METER_SET_ANTI_ALIAS, s.AntiArias);

    for (int row = 0; row < kRows; ++row) {
        const Row fields = RowOf(s, row);
        win::DDX_Check(pDX, IDC_METER_SET_ROW_ENABLE_FIRST + row, fields.enable);
        win::DDX_Check(pDX, IDC_METER_SET_ROW_TOUKA_FIRST + row, fields.touka);
        if (MeterText* text = fields.text) {
            DDX_Percent(pDX, BoxId(row, 0), text->PosLeft);
            DDX_Percent(pDX, BoxId(row, 1), text->PosTop);
            DDX_Percent(pDX, BoxId(row, 2), text->PosRight);
            DDX_Percent(pDX, BoxId(row, 3), text->PosBottom);
        }
    }

    DDX_Percent(pDX, IDC_METER_SET_CENTER_X, s.CenterX);
    DDX_Percent(pDX, IDC_METER_SET_CENTER_Y, s.CenterY);
    DDX_Percent(pDX, IDC_METER_SET_RADIUS, s.HarfWidth);
    win::DDX_Text(pDX, IDC_METER_SET_START_ANGLE, s.ScaleStart);
    win::DDX_Text(pDX, IDC_METER_SET_END_ANGLE, s.ScaleEnd);
    DDX_Percent(pDX, IDC_METER_SET_NEEDLE_FRONT_LEN, s.NeedleFrontLen);
    win::DDX_Text(pDX, IDC_METER_SET_NEEDLE_FRONT_WIDTH, s.NeedleFrontWidth);
    DDX_Percent(pDX, IDC_METER_SET_NEEDLE_REAR_LEN, s.NeedleRearLen);
    win::DDX_Text(pDX, IDC_METER_SET_NEEDLE_REAR_WIDTH, s.NeedleRearWidth);
    DDX_Percent(pDX, IDC_METER_SET_NEEDLE_CENTER_WIDTH, s.NeedleCenterWidth, kMaxCapRadius);
}

BOOL CMeterSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    meter_access::FillChannelCombo(m_channelCombo, m_work->Channel);
    m_frameType.FillItems();
    m_frameType.SetCurSel(m_work->WakuWidth);
    ShowColours();
    for (int row = 0; row < kRows; ++row)
        EditFont(RowOf(*m_work, row).font, FontId(row), true);
    m_typeAhead.Reset();
    UpdateData(FALSE);
    ApplyTransparencyRules();
    return TRUE;
}

void CMeterSetDlg::ShowColours()
{
    const auto fields = ColourFields(*m_work);
    for (std::size_t i = 0; i < m_swatches.size(); ++i)
        m_swatches[i].SetColor(*fields[i]);
}

void CMeterSetDlg::StoreColours()
{
    const auto fields = ColourFields(*m_work);
    for (std::size_t i = 0; i < m_swatches.size(); ++i)
        *fields[i] = m_swatches[i].GetColor();
}

// A transparent meter or text has no background colour to choose.
void CMeterSetDlg::ApplyTransparencyRules()
{
    GetDlgItem(IDC_METER_SET_BACK_COLOR)->EnableWindow(!IsDlgButtonChecked(IDC_METER_SET_TRANSPARENT));
    for (int row = 0; row < kRows; ++row)
        GetDlgItem(BackColourId(row))->EnableWindow(!IsDlgButtonChecked(IDC_METER_SET_ROW_TOUKA_FIRST + row));
}

void CMeterSetDlg::EditFont(LOGFONT& font, int buttonId, bool showOnly)
{
    if (!showOnly && !ChooseScreenFont(font, this))
        return;
    SetDlgItemText(buttonId, FontButtonText(font));
}

// A new range proposes ten tidy divisions as the steps; the range itself stays as typed.
void CMeterSetDlg::ProposeSteps()
{
    const std::string lower = GetDlgItemText(IDC_METER_SET_SCALE_MIN);
    const std::string upper = GetDlgItemText(IDC_METER_SET_SCALE_MAX);
    if (m_proposing || lower.empty() || upper.empty() || lower == "-" || lower == ".")
        return;
    // A refusal's message box moves the focus, which must not ask again.
    m_proposing = true;
    const bool read = UpdateData(TRUE) != FALSE;
    m_proposing = false;
    RoundMeterSettings& s = *m_work;
    if (!read || std::trunc(s.ScaleMin * kRangeResolution) == std::trunc(s.ScaleMax * kRangeResolution))
        return;
    double min = s.ScaleMin;
    double max = s.ScaleMax;
    double step = 0;
    if (CalcScaleDivisions(&min, &max, &step, kProposedDivisions) <= 0)
        return;
    s.ScaleStep = step;
    s.ScaleStep2 = step / kMinorTicksPerStep;
    UpdateData(FALSE);
}

void CMeterSetDlg::EditZones()
{
    if (!UpdateData(TRUE))
        return;
    CMeterZoneSetDlg zones(m_zones, this);
    zones.DoModal();
}

void CMeterSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CMeterObjectNew& work = *m_work;
    DWORD_PTR channel = 0;
    work.Channel = GetComboSelectedData(&m_channelCombo, &channel) >= 0 ? static_cast<int>(channel) : -1;
    // From now on the meter follows its channel by the tag; one without a tag keeps the index alone.
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    work.TagNo
        = condition != nullptr && work.Channel >= 0 ? condition->GetTagOrName(work.Channel, false) : std::string();
    if (m_frameType.GetCurSel() >= 0)
        work.WakuWidth = m_frameType.GetCurSel();
    StoreColours();
    TakeZones(m_zones, work);
    m_meter.Assign(work);
    EndDialog(IDOK);
}

BOOL CMeterSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_KILLFOCUS && (id == IDC_METER_SET_SCALE_MIN || id == IDC_METER_SET_SCALE_MAX)) {
        ProposeSteps();
        return TRUE;
    }
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

bool CMeterSetDlg::OnButton(int id)
{
    if (id == IDC_METER_SET_ZONES) {
        EditZones();
        return true;
    }
    const int* colour = std::find(std::begin(kColourIds), std::end(kColourIds), id);
    if (colour != std::end(kColourIds)) {
        m_swatches[static_cast<std::size_t>(colour - std::begin(kColourIds))].ChooseColor(this);
        return true;
    }
    for (int row = 0; row < kRows; ++row) {
        if (id == FontId(row)) {
            EditFont(RowOf(*m_work, row).font, id, false);
            return true;
        }
    }
    const bool transparency = id == IDC_METER_SET_TRANSPARENT
        || (id >= IDC_METER_SET_ROW_TOUKA_FIRST && id < IDC_METER_SET_ROW_TOUKA_FIRST + kRows);
    if (!transparency)
        return false;
    UpdateData(TRUE);
    ApplyTransparencyRules();
    return true;
}

BOOL CMeterSetDlg::PreTranslateMessage(win::MSG* msg)
{
    if (m_typeAhead.OnMessage(*msg, meter_access::CurrentCondition()))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}
