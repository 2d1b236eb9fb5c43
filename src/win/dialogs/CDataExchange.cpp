#include "win/dialogs/CDataExchange.h"

#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/controls/CEdit.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace win {
namespace {

const char* const kInvalidInteger = "整数を入力してください。";
const char* const kInvalidUnsigned = "正の整数を入力してください。";
const char* const kInvalidNumber = "数値を入力してください。";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks around the number are allowed, nothing else.
bool ParseInteger(const std::string& text, long long minValue, long long maxValue, long long& value)
{
    const char* begin = text.c_str();
    while (IsBlank(*begin))
        ++begin;
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || parsed < minValue || parsed > maxValue)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}

bool ParseReal(const std::string& text, double& value)
{
    const char* begin = text.c_str();
    while (IsBlank(*begin))
        ++begin;
    if (*begin == '\0')
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    while (IsBlank(*end))
        ++end;
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}

void Reject(CDataExchange* pDX, const char* utf8Text)
{
    AfxMessageBox(Utf8ToCp932(utf8Text), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <typename Integer>
void ExchangeInteger(CDataExchange* pDX, int id, Integer& value, long long minValue, long long maxValue,
    const char* format, const char* refusal = kInvalidInteger)
{
    CWnd* control = pDX->PrepareEditCtrl(id);
    if (control == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        control->SetWindowText(text);
        return;
    }
    long long parsed = 0;
    if (!ParseInteger(control->GetWindowText(), minValue, maxValue, parsed))
        Reject(pDX, refusal);
    value = Integer(parsed);
}

template <typename Real> void ExchangeReal(CDataExchange* pDX, int id, Real& value, int digits)
{
    CWnd* control = pDX->PrepareEditCtrl(id);
    if (control == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        control->SetWindowText(text);
        return;
    }
    double parsed = 0;
    if (!ParseReal(control->GetWindowText(), parsed))
        Reject(pDX, kInvalidNumber);
    value = Real(parsed);
}

} // namespace

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate)
    , m_pDlgWnd(dialog)
{
}

CWnd* CDataExchange::PrepareCtrl(int id)
{
    m_lastControl = m_pDlgWnd->GetDlgItem(id);
    m_lastIsEdit = false;
    if (m_lastControl == nullptr)
        std::fprintf(stderr, "data exchange: dialog %u has no control %d\n", m_pDlgWnd->GetTemplate().id, id);
    return m_lastControl;
}

CWnd* CDataExchange::PrepareEditCtrl(int id)
{
    CWnd* control = PrepareCtrl(id);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail()
{
    if (m_lastControl != nullptr) {
        if (m_lastIsEdit)
            m_pDlgWnd->GotoDlgCtrl(m_lastControl);
        else
            m_lastControl->SetFocus();
    }
    throw DataExchangeFailure {};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr)
        control.SubclassDlgItem(UINT(id), pDX->m_pDlgWnd);
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    CWnd* control = pDX->PrepareEditCtrl(id);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = control->GetWindowText();
    else
        control->SetWindowText(value);
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (auto* edit = dynamic_cast<CEdit*>(pDX->GetLastControl()))
            edit->SetLimitText(UINT(std::max(maxChars, 0)));
        return;
    }
    if (int(value.size()) <= maxChars)
        return;
    AfxMessageBox(Utf8ToCp932(std::to_string(maxChars) + " 文字以内で入力してください。"), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

namespace {

void RefuseOutsideRange(CDataExchange* pDX, long long value, long long minValue, long long maxValue)
{
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    AfxMessageBox(
        Utf8ToCp932(std::to_string(minValue) + " から " + std::to_string(maxValue) + " までの整数を入力してください。"),
        MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    RefuseOutsideRange(pDX, value, minValue, maxValue);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue)
{
    RefuseOutsideRange(pDX, value, minValue, maxValue);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    ExchangeInteger(pDX, id, value, INT_MIN, INT_MAX, "%d");
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    ExchangeInteger(pDX, id, value, 0, UINT_MAX, "%u", kInvalidUnsigned);
}

void DDX_Text(CDataExchange* pDX, int id, long& value)
{
    ExchangeInteger(pDX, id, value, LONG_MIN, LONG_MAX, "%ld");
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    ExchangeReal(pDX, id, value, DBL_DIG);
}

void DDX_Text(CDataExchange* pDX, int id, float& value)
{
    ExchangeReal(pDX, id, value, FLT_DIG);
}

// A control's one integer state (check, selected index) read or written.
template <typename Control, typename Get, typename Set>
void ExchangeState(CDataExchange* pDX, int id, int& value, Get get, Set set)
{
    auto* control = dynamic_cast<Control*>(pDX->PrepareCtrl(id));
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = (control->*get)();
    else
        (control->*set)(value);
}

template <typename Control> void ExchangeSelection(CDataExchange* pDX, int id, int& value)
{
    ExchangeState<Control>(pDX, id, value, &Control::GetCurSel, &Control::SetCurSel);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    ExchangeState<CButton>(pDX, id, value, &CButton::GetCheck, &CButton::SetCheck);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    if (pDX->PrepareCtrl(id) == nullptr)
        return;
    const std::vector<int> group = pDX->m_pDlgWnd->GetRadioGroup(id);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    for (std::size_t index = 0; index < group.size(); ++index) {
        auto* button = dynamic_cast<CButton*>(pDX->m_pDlgWnd->GetDlgItem(group[index]));
        if (button == nullptr)
            continue;
        if (!pDX->m_bSaveAndValidate)
            button->SetCheck(int(index) == value ? BST_CHECKED : BST_UNCHECKED);
        else if (button->GetCheck() == BST_CHECKED)
            value = int(index);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& value)
{
    ExchangeSelection<CComboBox>(pDX, id, value);
}

void DDX_CBString(CDataExchange* pDX, int id, std::string& value)
{
    auto* combo = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(id));
    if (combo == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        value = combo->GetWindowText();
        return;
    }
    if (combo->SelectString(-1, value) == CB_ERR)
        combo->SetWindowText(value);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& value)
{
    ExchangeSelection<CListBox>(pDX, id, value);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, SYSTEMTIME& value)
{
    auto* picker = dynamic_cast<CDateTimeCtrl*>(pDX->PrepareCtrl(id));
    if (picker == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        picker->GetTime(value);
    else
        picker->SetTime(value);
}

} // namespace win
