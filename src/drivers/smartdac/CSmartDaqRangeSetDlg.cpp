#include "drivers/smartdac/CSmartDaqRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kFirstLog = 4;
constexpr int kMostDecimals = 5;
constexpr double kLargestScale = 999999.0;

struct Row {
    const char* label;
    int id;
    win::ControlKind kind;
};

win::DialogTemplate RangeTemplate()
{
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate page;
    page.id = IDD_SMARTDAQ_RANGE_PAGE;
    page.cx = 301;
    page.cy = 348;
    page.fontName = "ＭＳ ゴシック";
    const Row left[] = { { "種類", IDC_SMARTDAQ_RANGE_KIND, win::ControlKind::ComboBox },
        { "レンジ", IDC_SMARTDAQ_RANGE_RANGE, win::ControlKind::ComboBox },
        { "最大値", IDC_SMARTDAQ_RANGE_MAX, win::ControlKind::Edit },
        { "最小値", IDC_SMARTDAQ_RANGE_MIN, win::ControlKind::Edit },
        { "演算", IDC_SMARTDAQ_RANGE_COMPUTATION, win::ControlKind::ComboBox },
        { "基準チャネル", IDC_SMARTDAQ_RANGE_REFERENCE, win::ControlKind::ComboBox },
        { "小数点", IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, win::ControlKind::Edit },
        { "最大値", IDC_SMARTDAQ_RANGE_SCALE_MAX, win::ControlKind::Edit },
        { "最小値", IDC_SMARTDAQ_RANGE_SCALE_MIN, win::ControlKind::Edit },
        { "単　位", IDC_SMARTDAQ_RANGE_UNIT, win::ControlKind::Edit } };
    const Row right[] = { { "", IDC_SMARTDAQ_RANGE_LOWCUT, win::ControlKind::CheckBox },
        { "ローカット点(%)", IDC_SMARTDAQ_RANGE_LOWCUT_POINT, win::ControlKind::Edit },
        { "ローカット時出力", IDC_SMARTDAQ_RANGE_LOWCUT_OUT, win::ControlKind::ComboBox },
        { "移動平均", IDC_SMARTDAQ_RANGE_AVERAGE, win::ControlKind::ComboBox },
        { "RJC モード", IDC_SMARTDAQ_RANGE_RJC, win::ControlKind::ComboBox },
        { "温度", IDC_SMARTDAQ_RANGE_RJC_TEMP, win::ControlKind::Edit },
        { "バーンアウト", IDC_SMARTDAQ_RANGE_BURNOUT, win::ControlKind::ComboBox },
        { "バイアス", IDC_SMARTDAQ_RANGE_BIAS, win::ControlKind::Edit } };
    auto add = [&](const Row& row, int x, int y) {
        const bool list = row.kind == win::ControlKind::ComboBox;
        const bool check = row.kind == win::ControlKind::CheckBox;
        const int statics = row.id == IDC_SMARTDAQ_RANGE_SCALE_MAX ? 2866
            : row.id == IDC_SMARTDAQ_RANGE_SCALE_MIN               ? 2867
                                                                   : 0;
        if (!check)
            page.items.push_back({ statics, win::ControlKind::Static, row.label, win::Units(x, y + 2, 62, 10) });
        page.items.push_back({ row.id, row.kind, check ? "ローカット" : "",
            win::Units(check ? x : x + 64, y, 70, list ? 100 : 12), list ? kList : 0 });
    };
    for (int n = 0; n < 10; ++n)
        add(left[n], 6, 6 + n * 16);
    for (int n = 0; n < 8; ++n)
        add(right[n], 152, 6 + n * 16);
    AlarmColumnsPlace alarms;
    alarms.Top = 168;
    alarms.Width = 293;
    alarms.Height = 150;
    alarms.LabelWidth = 56;
    alarms.FirstX = 66;
    alarms.Step = 56;
    alarms.ColumnWidth = 54;
    alarms.FirstRow = 22;
    alarms.RowStep = 18;
    alarms.ListHeight = 80;
    alarms.Hysteresis = true;
    AddAlarmColumns(page, alarms);
    AddSendReceiveButtons(page, 180, 326, 54, 60);
    return page;
}

void AddItem(win::CComboBox& box, const std::string& text, int data)
{
    box.SetItemData(box.AddString(text), static_cast<DWORD_PTR>(data));
}

int SelectedData(win::CComboBox& box)
{
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void SelectData(win::CComboBox& box, int data)
{
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == data) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}

void SelectExact(win::CComboBox& box, const std::string& text)
{
    const int found = box.FindStringExact(-1, text);
    box.SetCurSel(found < 0 ? 0 : found);
}

void Refill(win::CComboBox& box, const std::vector<std::string>& texts)
{
    box.ResetContent();
    for (const std::string& text : texts)
        box.AddString(text);
}

} // namespace

CSmartDaqRangeSetDlg::CSmartDaqRangeSetDlg()
    : CSmartDacChannelPage(RangeTemplate(), true, true)
{
}

void CSmartDaqRangeSetDlg::FillLists()
{
    const std::vector<std::string> names = RelayNames();
    if (!names.empty())
        RelayNameLength = static_cast<int>(names.front().size());
    FillRelayLists();
    win::CComboBox& average = Combo(IDC_SMARTDAQ_RANGE_AVERAGE);
    average.ResetContent();
    AddItem(average, "OFF", 0);
    for (int n = 2; n <= 100; ++n)
        AddItem(average, FormatText("%3d", n), n);
    FillAndSelect(IDC_SMARTDAQ_RANGE_RJC, { "内部", "外部" }, std::string());
    FillAndSelect(IDC_SMARTDAQ_RANGE_LOWCUT_OUT, { "0%出力", "リニア出力" }, std::string());
    FillAndSelect(IDC_SMARTDAQ_RANGE_BURNOUT, { "Off", "Up", "Down" }, std::string());
}

void CSmartDaqRangeSetDlg::FillComputations(const std::string& kind)
{
    win::CComboBox& box = Combo(IDC_SMARTDAQ_RANGE_COMPUTATION);
    box.ResetContent();
    if (kind == "GS") {
        AddItem(box, "リニアスケーリング", 2);
        AddItem(box, "開平演算", 3);
        return;
    }
    AddItem(box, "Off", 0);
    AddItem(box, "差演算", 1);
    AddItem(box, "リニアスケーリング", 2);
    if (kind != "Volt")
        return;
    AddItem(box, "開平演算", 3);
    AddItem(box, "LOG入力", 4);
    AddItem(box, "擬似LOG入力", 5);
    AddItem(box, "LOGリニア入力", 6);
}

void CSmartDaqRangeSetDlg::FillReferences()
{
    win::CComboBox& box = Combo(IDC_SMARTDAQ_RANGE_REFERENCE);
    box.ResetContent();
    for (int n = 0; n < Driver->GetChannelMax(); ++n)
        box.AddString(FormatText("%04d", Driver->GetRangeInfo(n)->LoggerChannel));
}

void CSmartDaqRangeSetDlg::ShowNumber(int id, int decimals, double value)
{
    SetDlgItemText(id, FormatText("%.*f", std::max(decimals, 0), value));
}

void CSmartDaqRangeSetDlg::LoadControls()
{
    CSmartDaqRangeInfo& r = WorkRecord;
    std::vector<std::string> kinds;
    Driver->GetAllowedKinds(r.ModuleType, r.LoggerChannel, kinds, true);
    Refill(Combo(IDC_SMARTDAQ_RANGE_KIND), kinds);
    SelectExact(Combo(IDC_SMARTDAQ_RANGE_KIND), r.Mode);
    std::vector<std::string> ranges;
    Driver->GetRangeList(r.ModuleType, r.Mode, ranges);
    Refill(Combo(IDC_SMARTDAQ_RANGE_RANGE), ranges);
    SelectExact(Combo(IDC_SMARTDAQ_RANGE_RANGE), r.Range);
    FillReferences();
    SelectedComputation = 0;
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    Driver->GetRangeLimits(r.Mode, r.Range, lower, upper, decimals);
    r.RangeFlp = decimals;
    if (r.RangeMin != 0 || r.RangeMax != 0) {
        lower = r.GetRangeMin();
        upper = r.GetRangeMax();
    }
    ShowNumber(IDC_SMARTDAQ_RANGE_MAX, r.GetRangeDecimals(), upper);
    ShowNumber(IDC_SMARTDAQ_RANGE_MIN, r.GetRangeDecimals(), lower);
    for (int id : { IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, IDC_SMARTDAQ_RANGE_SCALE_MAX, IDC_SMARTDAQ_RANGE_SCALE_MIN })
        SetDlgItemText(id, "");
    win::CComboBox& computation = Combo(IDC_SMARTDAQ_RANGE_COMPUTATION);
    FillComputations(SelectedText(IDC_SMARTDAQ_RANGE_KIND));
    SelectData(computation, r.Scale);
    if (SelectedData(computation) != r.Scale)
        SelectedComputation = SelectedData(computation);
    if (r.Scale > 1) {
        const bool log = r.Scale >= kFirstLog;
        const int d = r.GetScaleDecimals();
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MAX,
            log ? FormatText("%1.2E", r.GetScaleMax()) : FormatText("%.*f", std::max(d, 0), r.GetScaleMax()));
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MIN,
            log ? FormatText("%1.2E", r.GetScaleMin()) : FormatText("%.*f", std::max(d, 0), r.GetScaleMin()));
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, FormatText("%d", d));
    }
    SetDlgItemText(IDC_SMARTDAQ_RANGE_UNIT, r.Unit);
    // Every kind loads these, so a store never writes another channel's values.
    CheckDlgButton(IDC_SMARTDAQ_RANGE_LOWCUT, r.LowCutEnable != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_SMARTDAQ_RANGE_LOWCUT_POINT, FormatText("%.1f", r.LowCutTen));
    Combo(IDC_SMARTDAQ_RANGE_LOWCUT_OUT).SetCurSel(r.LowCutOut);
    Combo(IDC_SMARTDAQ_RANGE_RJC).SetCurSel(r.RjcType);
    SetDlgItemText(IDC_SMARTDAQ_RANGE_RJC_TEMP, r.RjcType == 1 ? FormatText("%.1f", r.RjcTemp) : std::string());
    const int biasDecimals = r.Scale > 1 ? r.GetScaleDecimals() : r.GetRangeDecimals();
    ShowNumber(IDC_SMARTDAQ_RANGE_BIAS, biasDecimals, r.Bias * std::pow(10.0, -std::max(biasDecimals, 0)));
    if (Combo(IDC_SMARTDAQ_RANGE_REFERENCE).GetCount() > 0) {
        win::CComboBox& reference = Combo(IDC_SMARTDAQ_RANGE_REFERENCE);
        const int found = reference.FindStringExact(-1, FormatText("%04d", r.DeltaChannel));
        if (found >= 0)
            reference.SetCurSel(found);
    }
    Combo(IDC_SMARTDAQ_RANGE_BURNOUT).SetCurSel(r.BurnOut);
    FillAlarmKinds(WorkRecord);
    const bool log = r.Scale >= kFirstLog;
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        SelectAlarmType(level);
        const int d = std::max(r.GetEffectiveDecimals(), 0);
        SetDlgItemText(IDC_SMARTDAQ_ALARM_VALUE + level,
            log ? FormatText("%1.2E", r.GetAlarmValue(level)) : FormatText("%.*f", d, r.GetAlarmValue(level)));
        SetDlgItemText(IDC_SMARTDAQ_ALARM_HYSTERESIS + level,
            log ? std::string("0") : FormatText("%.*f", d, r.GetAlarmHysteresis(level)));
        ColorButtons[level].SetColor(r.AlarmColor[level]);
        const std::string& relay = r.AlarmRelayNo[level];
        SelectRelay(level,
            RelayNameLength > 4 && !relay.empty() ? FormatText("%02d%s", Driver->GetEntryNo(), relay.c_str()) : relay);
    }
    Combo(IDC_SMARTDAQ_RANGE_AVERAGE).SetCurSel(r.AverageNum == 0 ? 0 : r.AverageNum - 1);
    UpdateControlStates();
}

void CSmartDaqRangeSetDlg::Enable(std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

void CSmartDaqRangeSetDlg::UpdateControlStates()
{
    const std::string kind = SelectedText(IDC_SMARTDAQ_RANGE_KIND);
    SelectedComputation = SelectedData(Combo(IDC_SMARTDAQ_RANGE_COMPUTATION));
    const std::initializer_list<int> scale = { IDC_SMARTDAQ_RANGE_SCALE_MAX, IDC_SMARTDAQ_RANGE_SCALE_MIN,
        IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, IDC_SMARTDAQ_RANGE_UNIT };
    if (kind == "Skip") {
        Enable(
            { IDC_SMARTDAQ_RANGE_RANGE, IDC_SMARTDAQ_RANGE_MAX, IDC_SMARTDAQ_RANGE_MIN, IDC_SMARTDAQ_RANGE_COMPUTATION,
                IDC_SMARTDAQ_RANGE_REFERENCE, IDC_SMARTDAQ_RANGE_AVERAGE, IDC_SMARTDAQ_RANGE_BURNOUT,
                IDC_SMARTDAQ_RANGE_RJC, IDC_SMARTDAQ_RANGE_RJC_TEMP, IDC_SMARTDAQ_RANGE_LOWCUT,
                IDC_SMARTDAQ_RANGE_LOWCUT_POINT, IDC_SMARTDAQ_RANGE_LOWCUT_OUT, IDC_SMARTDAQ_RANGE_BIAS },
            false);
        Enable(scale, false);
        for (int level = 0; level < kSmartDacPageLevels; ++level)
            Enable({ IDC_SMARTDAQ_ALARM_TYPE + level, IDC_SMARTDAQ_ALARM_VALUE + level,
                       IDC_SMARTDAQ_ALARM_HYSTERESIS + level, IDC_SMARTDAQ_ALARM_COLOR + level,
                       IDC_SMARTDAQ_ALARM_RELAY + level },
                false);
        return;
    }
    Enable({ IDC_SMARTDAQ_RANGE_RANGE, IDC_SMARTDAQ_RANGE_MAX, IDC_SMARTDAQ_RANGE_MIN, IDC_SMARTDAQ_RANGE_COMPUTATION },
        true);
    Enable(scale, SelectedComputation >= 2);
    Enable({ IDC_SMARTDAQ_RANGE_REFERENCE }, SelectedComputation == 1);
    const bool digital = kind == "DI" || kind == "Pulse";
    if (digital) {
        Enable({ IDC_SMARTDAQ_RANGE_BIAS, IDC_SMARTDAQ_RANGE_LOWCUT, IDC_SMARTDAQ_RANGE_LOWCUT_POINT,
                   IDC_SMARTDAQ_RANGE_LOWCUT_OUT, IDC_SMARTDAQ_RANGE_AVERAGE, IDC_SMARTDAQ_RANGE_BURNOUT,
                   IDC_SMARTDAQ_RANGE_RJC, IDC_SMARTDAQ_RANGE_RJC_TEMP },
            false);
    } else {
        Enable({ IDC_SMARTDAQ_RANGE_BIAS, IDC_SMARTDAQ_RANGE_AVERAGE }, true);
        const bool root = SelectedComputation == 3;
        Enable({ IDC_SMARTDAQ_RANGE_LOWCUT, IDC_SMARTDAQ_RANGE_LOWCUT_POINT }, root || kind == "GS");
        Enable({ IDC_SMARTDAQ_RANGE_LOWCUT_OUT }, root);
        Enable({ IDC_SMARTDAQ_RANGE_BURNOUT }, kind == "GS" || kind == "RTD" || kind == "TC");
        Enable({ IDC_SMARTDAQ_RANGE_RJC }, kind == "TC");
        Enable({ IDC_SMARTDAQ_RANGE_RJC_TEMP }, kind == "TC" && Combo(IDC_SMARTDAQ_RANGE_RJC).GetCurSel() == 1);
    }
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        Enable({ IDC_SMARTDAQ_ALARM_TYPE + level }, true);
        UpdateAlarmRow(level);
    }
}

bool CSmartDaqRangeSetDlg::SelectedLimits(double& lower, double& upper, int& decimals)
{
    lower = upper = 0;
    decimals = 0;
    return Driver->GetRangeLimits(
        SelectedText(IDC_SMARTDAQ_RANGE_KIND), SelectedText(IDC_SMARTDAQ_RANGE_RANGE), lower, upper, decimals);
}

void CSmartDaqRangeSetDlg::ResetRangeTexts()
{
    double lower, upper;
    int decimals;
    SelectedLimits(lower, upper, decimals);
    ShowNumber(IDC_SMARTDAQ_RANGE_MAX, decimals, upper);
    ShowNumber(IDC_SMARTDAQ_RANGE_MIN, decimals, lower);
}

void CSmartDaqRangeSetDlg::ResetScaleTexts()
{
    double lower, upper;
    int decimals;
    SelectedLimits(lower, upper, decimals);
    if (SelectedComputation > 3) {
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MAX, "1.00E+15");
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MIN, "1.00E+00");
    } else {
        ShowNumber(IDC_SMARTDAQ_RANGE_SCALE_MAX, decimals, upper);
        ShowNumber(IDC_SMARTDAQ_RANGE_SCALE_MIN, decimals, lower);
    }
    SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_SMARTDAQ_RANGE_UNIT, "");
}

void CSmartDaqRangeSetDlg::OnKindChanged()
{
    const std::string kind = SelectedText(IDC_SMARTDAQ_RANGE_KIND);
    std::vector<std::string> ranges;
    Driver->GetRangeList(WorkRecord.ModuleType, kind, ranges);
    Refill(Combo(IDC_SMARTDAQ_RANGE_RANGE), ranges);
    Combo(IDC_SMARTDAQ_RANGE_RANGE).SetCurSel(0);
    ResetRangeTexts();
    FillComputations(kind);
    SelectData(Combo(IDC_SMARTDAQ_RANGE_COMPUTATION), 0);
    SelectedComputation = SelectedData(Combo(IDC_SMARTDAQ_RANGE_COMPUTATION));
    ResetScaleTexts();
    FillAlarmKinds(WorkRecord);
    for (int level = 0; level < kSmartDacPageLevels; ++level)
        Combo(IDC_SMARTDAQ_ALARM_TYPE + level).SetCurSel(0);
    UpdateControlStates();
}

void CSmartDaqRangeSetDlg::OnRangeChanged()
{
    ResetRangeTexts();
    ResetScaleTexts();
    UpdateControlStates();
}

void CSmartDaqRangeSetDlg::OnComputationChanged()
{
    UpdateControlStates();
    if (SelectedComputation <= 1) {
        for (int id : { IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, IDC_SMARTDAQ_RANGE_SCALE_MAX, IDC_SMARTDAQ_RANGE_SCALE_MIN })
            SetDlgItemText(id, "");
        return;
    }
    if (!GetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS).empty())
        return;
    CSmartDaqRangeInfo& r = WorkRecord;
    if (r.ScaleMin == 0 && r.ScaleMax == 0) {
        r.ScalePoint = 2;
        r.ScaleMax = 999999;
        r.ScaleMin = -999999;
    }
    const int d = r.GetScaleDecimals();
    const bool log = SelectedComputation >= kFirstLog;
    SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MAX,
        log ? FormatText("%1.2E", r.GetScaleMax()) : FormatText("%.*f", std::max(d, 0), r.GetScaleMax()));
    SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_MIN,
        log ? FormatText("%1.2E", r.GetScaleMin()) : FormatText("%.*f", std::max(d, 0), r.GetScaleMin()));
    SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, FormatText("%d", d));
}

BOOL CSmartDaqRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        if (id == IDC_SMARTDAQ_RANGE_KIND)
            OnKindChanged();
        else if (id == IDC_SMARTDAQ_RANGE_RANGE)
            OnRangeChanged();
        else if (id == IDC_SMARTDAQ_RANGE_COMPUTATION)
            OnComputationChanged();
        else if (id == IDC_SMARTDAQ_RANGE_RJC)
            UpdateControlStates();
        else
            return CSmartDacChannelPage::OnCommand(wParam, lParam);
        return TRUE;
    }
    if (code == EN_KILLFOCUS) {
        CheckFocusLost(id);
        return TRUE;
    }
    return CSmartDacChannelPage::OnCommand(wParam, lParam);
}

void CSmartDaqRangeSetDlg::CheckFocusLost(int id)
{
    if (id == IDC_SMARTDAQ_RANGE_MAX || id == IDC_SMARTDAQ_RANGE_MIN)
        CheckRangeLimit(id);
    else if (id == IDC_SMARTDAQ_RANGE_SCALE_DECIMALS)
        CheckScaleDecimals();
    else if (id == IDC_SMARTDAQ_RANGE_SCALE_MAX || id == IDC_SMARTDAQ_RANGE_SCALE_MIN)
        CheckScaleLimit(id);
    else if (id >= IDC_SMARTDAQ_ALARM_VALUE && id < IDC_SMARTDAQ_ALARM_VALUE + kSmartDacPageLevels)
        CheckAlarmValue(id - IDC_SMARTDAQ_ALARM_VALUE);
    else if (id >= IDC_SMARTDAQ_ALARM_HYSTERESIS && id < IDC_SMARTDAQ_ALARM_HYSTERESIS + kSmartDacPageLevels)
        CheckHysteresis(id - IDC_SMARTDAQ_ALARM_HYSTERESIS);
    else if (id == IDC_SMARTDAQ_RANGE_LOWCUT_POINT)
        SetDlgItemText(id, FormatText("%.1f", std::clamp(NumberOf(id), 0.0, 5.0)));
    else if (id == IDC_SMARTDAQ_RANGE_RJC_TEMP)
        SetDlgItemText(id, FormatText("%.1f", NumberOf(id)));
    else if (id == IDC_SMARTDAQ_RANGE_BIAS)
        ShowNumber(id,
            SelectedComputation < 2 ? WorkRecord.GetRangeDecimals() : IntegerOf(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS),
            NumberOf(id));
    else if (id == IDC_SMARTDAQ_RANGE_UNIT)
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
}

void CSmartDaqRangeSetDlg::CheckRangeLimit(int id)
{
    double lower, upper;
    int decimals;
    SelectedLimits(lower, upper, decimals);
    ShowNumber(id, decimals, std::min(std::max(NumberOf(id), lower), upper));
}

int CSmartDaqRangeSetDlg::CheckScaleDecimals()
{
    int decimals = IntegerOf(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS);
    if (decimals < -1)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, FormatText("%d", decimals));
    return decimals;
}

void CSmartDaqRangeSetDlg::CheckScaleLimit(int id)
{
    const int d = CheckScaleDecimals();
    if (SelectedComputation > 3) {
        SetDlgItemText(id, FormatText("%1.2E", NumberOf(id)));
        return;
    }
    const double limit = kLargestScale * std::pow(10.0, -d);
    ShowNumber(id, d, std::clamp(NumberOf(id), -limit, limit));
}

void CSmartDaqRangeSetDlg::CheckAlarmValue(int level)
{
    const int id = IDC_SMARTDAQ_ALARM_VALUE + level;
    if (WorkRecord.Scale > 3) {
        SetDlgItemText(id, FormatText("%1.2E", NumberOf(id)));
        return;
    }
    CSmartDaqRangeInfo scratch;
    double lower, upper;
    int decimals;
    SelectedLimits(lower, upper, decimals);
    scratch.Mode = SelectedText(IDC_SMARTDAQ_RANGE_KIND);
    scratch.Range = SelectedText(IDC_SMARTDAQ_RANGE_RANGE);
    scratch.SetRangeDecimals(decimals);
    scratch.SetRangeMin(lower);
    scratch.SetRangeMax(upper);
    scratch.Scale = SelectedComputation;
    if (SelectedComputation >= kFirstLog) {
        scratch.LogMin = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MIN);
        scratch.LogMax = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MAX);
    } else if (SelectedComputation != 0) {
        scratch.SetScaleDecimals(IntegerOf(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS));
        scratch.SetScaleMax(NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MAX));
        scratch.SetScaleMin(NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MIN));
    }
    scratch.DeltaChannel = std::atoi(SelectedText(IDC_SMARTDAQ_RANGE_REFERENCE).c_str());
    const int kind = SelectedAlarmType(level);
    const double low = Driver->GetDisplayMin(kind, scratch);
    const double high = Driver->GetDisplayMax(kind, scratch);
    ShowNumber(id, decimals, std::min(std::max(NumberOf(id), low), high));
}

void CSmartDaqRangeSetDlg::CheckHysteresis(int level)
{
    const int id = IDC_SMARTDAQ_ALARM_HYSTERESIS + level;
    if (SelectedComputation > 3 || WorkRecord.Scale > 3) {
        SetDlgItemText(id, "0");
        return;
    }
    double lower, upper;
    int decimals;
    if (SelectedComputation == 0) {
        SelectedLimits(lower, upper, decimals);
    } else {
        lower = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MIN);
        upper = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MAX);
        decimals = std::clamp(IntegerOf(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS), 0, kMostDecimals);
        SetDlgItemText(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS, FormatText("%d", decimals));
    }
    const double span = std::fabs(upper - lower);
    ShowNumber(id, decimals, std::clamp(NumberOf(id), 0.0, span));
}

bool CSmartDaqRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    CSmartDaqRangeInfo& r = WorkRecord;
    const CSmartDaqRangeInfo loaded = r;
    ResetKeepingHidden(true);
    r.Mode = SelectedText(IDC_SMARTDAQ_RANGE_KIND);
    r.Range = SelectedText(IDC_SMARTDAQ_RANGE_RANGE);
    double lower, upper;
    int decimals = 0;
    Driver->GetRangeLimits(r.Mode, r.Range, lower, upper, decimals);
    r.SetRangeDecimals(decimals);
    r.SetRangeMin(NumberOf(IDC_SMARTDAQ_RANGE_MIN));
    r.SetRangeMax(NumberOf(IDC_SMARTDAQ_RANGE_MAX));
    r.Scale = SelectedComputation;
    if (r.Scale >= 2) {
        // The log kinds keep the typed unit and decimals too: their commands carry both.
        r.Unit = CleanUnit(GetDlgItemText(IDC_SMARTDAQ_RANGE_UNIT));
        r.SetScaleDecimals(IntegerOf(IDC_SMARTDAQ_RANGE_SCALE_DECIMALS));
        if (r.Scale >= kFirstLog) {
            r.LogMin = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MIN);
            r.LogMax = NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MAX);
        } else {
            r.SetScaleMax(NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MAX));
            r.SetScaleMin(NumberOf(IDC_SMARTDAQ_RANGE_SCALE_MIN));
        }
    } else {
        // The scale stays as it was: it is the proposal when scaling is chosen again, and an OK without
        // edits must store the channel unchanged.
        r.Unit = Driver->GetRangeUnit(r.Mode, r.Range);
        r.ScalePoint = loaded.ScalePoint;
        r.ScaleMax = loaded.ScaleMax;
        r.ScaleMin = loaded.ScaleMin;
    }
    r.LowCutEnable = IsDlgButtonChecked(IDC_SMARTDAQ_RANGE_LOWCUT) == BST_CHECKED ? 1 : 0;
    r.LowCutTen = NumberOf(IDC_SMARTDAQ_RANGE_LOWCUT_POINT);
    r.LowCutOut = std::max(Combo(IDC_SMARTDAQ_RANGE_LOWCUT_OUT).GetCurSel(), 0);
    r.RjcType = std::max(Combo(IDC_SMARTDAQ_RANGE_RJC).GetCurSel(), 0);
    r.RjcTemp = NumberOf(IDC_SMARTDAQ_RANGE_RJC_TEMP);
    const int d = r.Scale > 1 ? r.GetScaleDecimals() : r.GetRangeDecimals();
    r.Bias = static_cast<int>(std::lround(NumberOf(IDC_SMARTDAQ_RANGE_BIAS) * std::pow(10.0, std::max(d, 0))));
    const std::string reference = SelectedText(IDC_SMARTDAQ_RANGE_REFERENCE);
    r.DeltaChannel = r.Scale != 1 ? 0 : reference.empty() ? 1 : std::atoi(reference.c_str());
    r.BurnOut = std::max(Combo(IDC_SMARTDAQ_RANGE_BURNOUT).GetCurSel(), 0);
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        r.AlarmType[level] = SelectedAlarmType(level);
        r.SetAlarmValue(level, NumberOf(IDC_SMARTDAQ_ALARM_VALUE + level));
        r.SetAlarmHysteresis(level, NumberOf(IDC_SMARTDAQ_ALARM_HYSTERESIS + level));
        r.AlarmColor[level] = ColorButtons[level].GetColor();
        const std::string relay = SelectedText(IDC_SMARTDAQ_ALARM_RELAY + level);
        const bool chosen = Combo(IDC_SMARTDAQ_ALARM_RELAY + level).GetCurSel() > 0;
        r.AlarmRelayNo[level] = chosen ? relay.substr(relay.size() > 4 ? relay.size() - 4 : 0) : std::string();
    }
    r.AverageNum = SelectedData(Combo(IDC_SMARTDAQ_RANGE_AVERAGE));
    Driver->SetRangeInfo(GetPageIndex(), r);
    return true;
}
