#include "drivers/common/CAoPwmDetailDlg.h"

#include "core/ControlUtility.h"
#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "drivers/common/OutputValueText.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kRowHeight = 16;
constexpr int kNoSelection = -1;

struct Row {
    int id;
    const char* label;
    bool combo;
};

constexpr Row kRows[] = {
    { CAoPwmDetailDlg::kType, "種類", true },
    { CAoPwmDetailDlg::kReference, "参照チャネル", false },
    { CAoPwmDetailDlg::kRange, "レンジ", true },
    { CAoPwmDetailDlg::kSpanMax, "最大値", false },
    { CAoPwmDetailDlg::kSpanMin, "最小値", false },
    { CAoPwmDetailDlg::kPulse, "パルス係数", false },
    { CAoPwmDetailDlg::kPreset, "プリセット値", false },
    { CAoPwmDetailDlg::kPowerMode, "電源投入時", true },
    { CAoPwmDetailDlg::kErrorMode, "エラー時", true },
};

const Row& RowOf(int id)
{
    return *std::find_if(std::begin(kRows), std::end(kRows), [id](const Row& row) { return row.id == id; });
}

win::DialogTemplate DetailTemplate(const CAoPwmDetailDlg::Form& form)
{
    win::DialogTemplate t;
    t.id = form.id;
    t.caption = form.caption;
    t.cx = form.width;
    t.cy = form.height;
    t.fontName = form.fontName;
    const int buttonLeft = form.width - 57;
    int top = 7;
    for (int id : form.rows) {
        const Row& row = RowOf(id);
        t.items.push_back({ 0, ControlKind::Static, row.label, Units(7, top + 2, 55, 8) });
        if (row.combo)
            t.items.push_back({ id, ControlKind::ComboBox, "", Units(65, top, 90, 80), kList });
        else
            t.items.push_back({ id, ControlKind::Edit, "", Units(65, top, 90, 12), ES_AUTOHSCROLL });
        top += kRowHeight;
    }
    t.items.push_back({ IDOK, ControlKind::PushButton, "OK", Units(buttonLeft, 7, 50, 14), BS_DEFPUSHBUTTON });
    t.items.push_back({ IDCANCEL, ControlKind::PushButton, "キャンセル", Units(buttonLeft, 24, 50, 14) });
    return t;
}

win::CComboBox* ComboIn(const win::CDialog& dialog, int id)
{
    return dynamic_cast<win::CComboBox*>(dialog.GetDlgItem(id));
}

void Fill(win::CComboBox* combo, const std::vector<CAoPwmDetailDlg::Choice>& choices)
{
    combo->ResetContent();
    for (const CAoPwmDetailDlg::Choice& choice : choices)
        combo->SetItemData(combo->AddString(choice.text), static_cast<DWORD_PTR>(choice.value));
}

const std::vector<CAoPwmDetailDlg::Choice> kModes { { "前回値保持", 0 }, { "プリセット値出力", 1 } };

} // namespace

CAoPwmDetailDlg::CAoPwmDetailDlg(const Form& form, const Fields& record, win::CWnd* parent)
    : CDialog(DetailTemplate(form), parent)
    , m_record(record)
    , m_form(form)
{
}

BOOL CAoPwmDetailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitCombos();
    ShowRecord();
    return TRUE;
}

void CAoPwmDetailDlg::InitCombos()
{
    Fill(ComboIn(*this, kType), m_form.types);
    Fill(ComboIn(*this, kRange), m_form.ranges);
    Fill(ComboIn(*this, kPowerMode), kModes);
    Fill(ComboIn(*this, kErrorMode), kModes);
}

bool CAoPwmDetailDlg::HasPulse() const
{
    return std::find(m_form.rows.begin(), m_form.rows.end(), kPulse) != m_form.rows.end();
}

void CAoPwmDetailDlg::ShowRecord()
{
    win::CComboBox* type = ComboIn(*this, kType);
    if (SelectComboByDataOr(type, static_cast<DWORD_PTR>(m_record.Type), 0) < 0)
        type->SetCurSel(kNoSelection);
    OnTypeChanged();
    SelectComboByDataOr(ComboIn(*this, kRange), static_cast<DWORD_PTR>(m_record.Range), 0);
    OnRangeChanged();
    SetDlgItemText(kSpanMax, ThousandthsText(m_record.SpanMax));
    SetDlgItemText(kSpanMin, ThousandthsText(m_record.SpanMin));
    SetDlgItemText(kPreset, ThousandthsText(m_record.Preset));
    if (HasPulse())
        SetDlgItemText(kPulse, FormatText("%d", m_record.Pulse));
    SetDlgItemText(kReference, ReferenceText());
    SelectComboByDataOr(ComboIn(*this, kPowerMode), static_cast<DWORD_PTR>(m_record.PowerMode), 0);
    SelectComboByDataOr(ComboIn(*this, kErrorMode), static_cast<DWORD_PTR>(m_record.ErrorMode), 0);
}

int CAoPwmDetailDlg::SelectedData(int id) const
{
    DWORD_PTR value = 0;
    return GetComboSelectedData(ComboIn(*this, id), &value) < 0 ? kNoSelection : static_cast<int>(value);
}

void CAoPwmDetailDlg::OnTypeChanged()
{
    const int type = std::max(SelectedData(kType), 0);
    const bool transmission = type == m_form.types[0].value;
    const bool output = transmission || type == m_form.types[1].value;
    for (int id : m_form.rows) {
        if (id != kType)
            GetDlgItem(id)->EnableWindow((id == kReference ? transmission : output) ? TRUE : FALSE);
    }
}

void CAoPwmDetailDlg::OnRangeChanged()
{
    int low = 0;
    int high = 0;
    GetSpanLimits(std::max(SelectedData(kType), 0), std::max(SelectedData(kRange), 0), low, high);
    SetDlgItemText(kSpanMax, ThousandthsText(high));
    SetDlgItemText(kSpanMin, ThousandthsText(low));
}

BOOL CAoPwmDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kType) {
        OnTypeChanged();
        return TRUE;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == kRange) {
        OnRangeChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAoPwmDetailDlg::GetPulseLimits(int /*type*/, int /*range*/, int& /*low*/, int& /*high*/) const { }

CAoPwmDetailDlg::Fields CAoPwmDetailDlg::SkipFields() const
{
    return m_record;
}

bool CAoPwmDetailDlg::Refuse(int id, const std::string& text)
{
    ShowMessageBox(this, text, "警告", MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(id));
    return false;
}

bool CAoPwmDetailDlg::ReadSpan(int id, const char* name, int low, int high, int& value)
{
    value = LeadingThousandths(GetDlgItemText(id));
    if (value >= low && value <= high)
        return true;
    return Refuse(id, FormatText("%sが範囲外です。%.3f～%.3f", name, low / 1000.0, high / 1000.0));
}

bool CAoPwmDetailDlg::ReadReference(bool transmission)
{
    std::string text = GetDlgItemText(kReference);
    if (text.empty()) {
        if (transmission && m_form.computationReferences)
            return Refuse(kReference, "参照チャネルを入力してください。");
        text = "1";
    }
    const bool computation = m_form.computationReferences && (text[0] == 'A' || text[0] == 'a');
    const int number = LeadingInteger(computation ? text.substr(1) : text);
    const int highest = computation ? 300 : 60;
    m_record.RefKind = computation ? 1 : 0;
    m_record.RefNo = number;
    if (number >= 1 && number <= highest)
        return true;
    if (transmission)
        return Refuse(kReference, computation ? "参照チャネルが範囲外です。A001～A300" : "参照チャネルが範囲外です。001～060");
    m_record.RefNo = 1;
    return true;
}

bool CAoPwmDetailDlg::ValidateAndStore()
{
    const int type = SelectedData(kType);
    if (type == kNoSelection)
        return Refuse(kType, "出力方法の取得に失敗しました。");
    m_record.Type = type;
    if (type == 0) {
        m_record = SkipFields();
        return true;
    }
    const int range = SelectedData(kRange);
    if (range == kNoSelection)
        return Refuse(kRange, "出力レンジの取得に失敗しました。");
    m_record.Range = range;
    int low = 0;
    int high = 0;
    GetSpanLimits(type, range, low, high);
    if (!ReadSpan(kSpanMax, "最大値", low, high, m_record.SpanMax) || !ReadSpan(kSpanMin, "最小値", low, high, m_record.SpanMin))
        return false;
    if (HasPulse()) {
        GetPulseLimits(type, range, low, high);
        m_record.Pulse = LeadingInteger(GetDlgItemText(kPulse));
        if (m_record.Pulse < low || m_record.Pulse > high)
            return Refuse(kPulse, FormatText("パルス周期が範囲外です。%d～%d", low, high));
    }
    GetPresetLimits(type, range, low, high);
    if (!ReadSpan(kPreset, "プリセット値", low, high, m_record.Preset))
        return false;
    if (!ReadReference(type == m_form.types[0].value))
        return false;
    const int power = SelectedData(kPowerMode);
    if (power == kNoSelection)
        return Refuse(kPowerMode, "電源投入時の動作の取得に失敗しました。");
    m_record.PowerMode = power;
    const int error = SelectedData(kErrorMode);
    if (error == kNoSelection)
        return Refuse(kErrorMode, "エラー時の動作の取得に失敗しました。");
    m_record.ErrorMode = error;
    return true;
}

void CAoPwmDetailDlg::OnOK()
{
    if (!ValidateAndStore())
        return;
    StoreIntoTarget();
    EndDialog(IDOK);
}
