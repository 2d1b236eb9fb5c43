#include "drivers/wt/CWt1800MotorSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWt1800MotorCalcDlg.h"
#include "drivers/wt/CWt1800MotorEangDlg.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorDialogTemplates.h"
#include "drivers/wt/WtMotorSteps.h"
#include "drivers/wt/WtMotorUnitCheck.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr char kMotorOff[] = "モータ評価機能対応がOFFとなっています。\n";
constexpr char kConnectFailed[] = "接続に失敗しました。Error(%d)\n";
constexpr char kQueryFailed[] = "積算状態取得に失敗しました。Error(%d)\n";
constexpr char kResetFailed[] = "積算クリアに失敗しました。Error(%d)\n";
constexpr char kSendFailed[] = "設定送信に失敗しました。Error(%d)\n";
constexpr char kPartialSend[]
    = "積算中の為に設定できない項目があります。\n全てを設定するには積算をクリアする必要があります。\n"
      "積算をクリアしますか？\n\n[はい]積算をクリアして設定する\n[いいえ]積算中でも設定可能な項目のみ設定する\n";
constexpr int kSyncExternalClock = 12;
constexpr int kSyncNone = 13;

struct TypeRule {
    int List;
    std::vector<int> Analogue;
    std::vector<int> Pulse;
};

const TypeRule kTypeRules[] = {
    { IDC_WT_MOTOR_SPE_TYPE, { IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_SPE_LSC_A, IDC_WT_MOTOR_SPE_LSC_B,
                                 IDC_WT_MOTOR_SPE_CALC },
        { IDC_WT_MOTOR_SPE_PRAN_U, IDC_WT_MOTOR_SPE_PRAN_L, IDC_WT_MOTOR_SPE_PULS } },
    { IDC_WT_MOTOR_TORQ_TYPE, { IDC_WT_MOTOR_TORQ_RANGE, IDC_WT_MOTOR_TORQ_LSC_A, IDC_WT_MOTOR_TORQ_LSC_B,
                                  IDC_WT_MOTOR_TORQ_CALC },
        { IDC_WT_MOTOR_TORQ_PRAN_U, IDC_WT_MOTOR_TORQ_PRAN_L, IDC_WT_MOTOR_TORQ_RVAL_U, IDC_WT_MOTOR_TORQ_RVAL_L,
            IDC_WT_MOTOR_TORQ_RFRQ_U, IDC_WT_MOTOR_TORQ_RFRQ_L } },
};

constexpr int kLinearScaleEdits[2][2]
    = { { IDC_WT_MOTOR_SPE_LSC_A, IDC_WT_MOTOR_SPE_LSC_B }, { IDC_WT_MOTOR_TORQ_LSC_A, IDC_WT_MOTOR_TORQ_LSC_B } };

std::string RealText(double value, WtRealStyle style)
{
    switch (style) {
    case WtRealStyle::Exponent:
        return FormatText("%.3e", value);
    case WtRealStyle::Whole:
        return FormatText("%ld", static_cast<long>(value));
    default:
        return FormatText("%.*f", 4, value);
    }
}

std::string RangeMessage(const WtMotorStep& step)
{
    if (step.Kind == WtMotorStepKind::Integer)
        return FormatText(step.RangeText, static_cast<int>(step.Low), static_cast<int>(step.High));
    if (step.Style == WtRealStyle::Exponent)
        return FormatText(step.RangeText, step.Low, step.High);
    const int decimals = step.Style == WtRealStyle::Whole ? 0 : 4;
    return FormatText(step.RangeText, decimals, step.Low, decimals, step.High);
}

} // namespace

CWt1800MotorSetDlg::CWt1800MotorSetDlg(CWtSeries& target, int index, win::CWnd* parent)
    : CDialog(Wt1800MotorDialogTemplate(), parent)
    , m_target(target)
    , m_copy(NewWtWorkingCopy(target))
    , m_index(index)
{
}

CWt1800MotorSetDlg::~CWt1800MotorSetDlg() = default;

win::CComboBox& CWt1800MotorSetDlg::Combo(int id) const
{
    return static_cast<win::CComboBox&>(*GetDlgItem(id));
}

BOOL CWt1800MotorSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillLists();
    ShowSettings();
    return TRUE;
}

void CWt1800MotorSetDlg::FillLists()
{
    if (IsDriverHostMeasuring()) {
        GetDlgItem(IDC_WT_MOTOR_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_WT_MOTOR_RECEIVE)->EnableWindow(FALSE);
    }
    for (const WtMotorList& list : Wt1800MotorLists()) {
        win::CComboBox& combo = Combo(list.Id);
        combo.ResetContent();
        for (const WtMotorListItem& item : list.Items)
            combo.SetItemData(combo.AddString(item.Text), static_cast<DWORD_PTR>(item.Data));
    }
    FillElementInputs(IDC_WT_MOTOR_SYNC);
    win::CComboBox& sync = Combo(IDC_WT_MOTOR_SYNC);
    sync.SetItemData(sync.AddString("Ext Clk"), kSyncExternalClock);
    sync.SetItemData(sync.AddString("None"), kSyncNone);
    FillElementInputs(IDC_WT_MOTOR_SSP);
}

void CWt1800MotorSetDlg::FillElementInputs(int id)
{
    win::CComboBox& combo = Combo(id);
    combo.ResetContent();
    AddWtElementInputs(combo, m_copy->GetNumOfElement());
}

void CWt1800MotorSetDlg::ShowSettings()
{
    CheckDlgButton(IDC_WT_MOTOR_ENABLE, m_copy->IsMotorEnabled() ? BST_CHECKED : BST_UNCHECKED);
    for (const WtMotorStep& step : Wt1800MotorSteps())
        ShowStep(step);
    OnSelchangeSpeedType();
    OnSelchangeTorqueType();
    OnSelchangeElectricalAngle();
}

void CWt1800MotorSetDlg::ShowStep(const WtMotorStep& step)
{
    static const CWt1800MotorInfo reset;
    const CWt1800MotorInfo& motor = m_copy->GetMotorInfo();
    switch (step.Kind) {
    case WtMotorStepKind::Real:
        SetDlgItemText(step.Id, RealText(motor.*step.Real, step.Style));
        break;
    case WtMotorStepKind::Integer:
        SetDlgItemText(step.Id, FormatText("%d", motor.*step.Integer));
        break;
    case WtMotorStepKind::Unit:
        SetDlgItemText(step.Id, motor.*step.Text);
        break;
    case WtMotorStepKind::List:
        SelectComboByDataOr(&Combo(step.Id), static_cast<DWORD_PTR>(motor.*step.Integer),
            static_cast<DWORD_PTR>(reset.*step.Integer));
        break;
    }
}

void CWt1800MotorSetDlg::ShowStepOf(int id)
{
    for (const WtMotorStep& step : Wt1800MotorSteps()) {
        if (step.Id == id)
            ShowStep(step);
    }
}

void CWt1800MotorSetDlg::StoreEnable()
{
    m_copy->SetMotorEnabled(IsDlgButtonChecked(IDC_WT_MOTOR_ENABLE) == BST_CHECKED);
}

BOOL CWt1800MotorSetDlg::StoreSettings()
{
    StoreEnable();
    for (const WtMotorStep& step : Wt1800MotorSteps()) {
        if (!StoreStep(step))
            return FALSE;
    }
    return TRUE;
}

bool CWt1800MotorSetDlg::StoreStep(const WtMotorStep& step)
{
    CWt1800MotorInfo& motor = m_copy->GetMotorInfo();
    const std::string text = GetDlgItemText(step.Id);
    std::string problem;
    switch (step.Kind) {
    case WtMotorStepKind::Real:
    case WtMotorStepKind::Integer: {
        const double value = step.Kind == WtMotorStepKind::Real ? std::atof(text.c_str()) : std::atoi(text.c_str());
        if (text.empty())
            problem = step.MissingText;
        else if (value < step.Low || value > step.High)
            problem = RangeMessage(step);
        else if (step.Kind == WtMotorStepKind::Real)
            motor.*step.Real = value;
        else
            motor.*step.Integer = static_cast<int>(value);
        break;
    }
    case WtMotorStepKind::Unit:
        switch (CheckWtMotorUnit(text)) {
        case WtUnitProblem::TooLong:
            problem = step.MissingText;
            break;
        case WtUnitProblem::BadCharacter:
            problem = FormatText(step.RangeText, WtMotorUnitCharacters().c_str());
            break;
        case WtUnitProblem::None:
            motor.*step.Text = text;
            break;
        }
        break;
    case WtMotorStepKind::List: {
        DWORD_PTR data = 0;
        if (GetComboSelectedData(&Combo(step.Id), &data) < 0)
            problem = step.MissingText;
        else
            motor.*step.Integer = static_cast<int>(data);
        break;
    }
    }
    if (problem.empty())
        return true;
    ShowWtWarning(*this, step.Id, problem);
    return false;
}

void CWt1800MotorSetDlg::EnableByType(int listId)
{
    DWORD_PTR type = 0;
    if (GetComboSelectedData(&Combo(listId), &type) < 0)
        return;
    for (const TypeRule& rule : kTypeRules) {
        if (rule.List != listId)
            continue;
        for (int id : rule.Analogue)
            GetDlgItem(id)->EnableWindow(type == 0);
        for (int id : rule.Pulse)
            GetDlgItem(id)->EnableWindow(type != 0);
    }
}

void CWt1800MotorSetDlg::OnSelchangeSpeedType()
{
    EnableByType(IDC_WT_MOTOR_SPE_TYPE);
}

void CWt1800MotorSetDlg::OnSelchangeTorqueType()
{
    EnableByType(IDC_WT_MOTOR_TORQ_TYPE);
}

void CWt1800MotorSetDlg::OnSelchangeElectricalAngle()
{
    DWORD_PTR on = 0;
    if (GetComboSelectedData(&Combo(IDC_WT_MOTOR_EANG_ENA), &on) >= 0)
        GetDlgItem(IDC_WT_MOTOR_EANG)->EnableWindow(on != 0);
}

void CWt1800MotorSetDlg::OnOK()
{
    if (!StoreSettings())
        return;
    m_target.Assign(*m_copy);
    EndDialog(IDOK);
}

void CWt1800MotorSetDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

bool CWt1800MotorSetDlg::CheckEnabled()
{
    if (m_copy->IsMotorEnabled())
        return true;
    ShowWtError(*this, kMotorOff);
    GotoDlgCtrl(GetDlgItem(IDC_WT_MOTOR_ENABLE));
    return false;
}

std::string CWt1800MotorSetDlg::SendToMeter()
{
    bool integrating = false;
    if (!m_copy->GetIntegratorBusy(integrating))
        return WtFailureText(kQueryFailed, *m_copy);
    if (integrating
        && win::MessageBox(GetSafeHwnd(), kPartialSend, "警告", MB_YESNO | MB_ICONWARNING) == IDYES) {
        if (!m_copy->IntegratorResetWt1800())
            return WtFailureText(kResetFailed, *m_copy);
        integrating = false;
    }
    if (!m_copy->SendWt1800MotorSettings(integrating))
        return WtFailureText(kSendFailed, *m_copy);
    return {};
}

void CWt1800MotorSetDlg::OnSend()
{
    if (!StoreSettings() || !CheckEnabled())
        return;
    std::string failure;
    {
        win::CWaitCursor wait;
        if (!m_copy->Open()) {
            failure = WtFailureText(kConnectFailed, *m_copy);
        } else {
            failure = SendToMeter();
            m_copy->Close();
        }
    }
    if (!failure.empty())
        ShowWtError(*this, failure);
}

void CWt1800MotorSetDlg::OnReceive()
{
    StoreEnable();
    if (!CheckEnabled())
        return;
    bool received = false;
    std::string failure;
    {
        win::CWaitCursor wait;
        if (!m_copy->Open()) {
            failure = WtFailureText(kConnectFailed, *m_copy);
        } else {
            received = m_copy->ReadWt1800MotorSettings() != FALSE;
            if (!received)
                failure = m_copy->GetErrorText();
            m_copy->Close();
        }
    }
    if (received)
        ShowSettings();
    else
        ShowWtError(*this, failure);
}

void CWt1800MotorSetDlg::OnCalculation(int kind)
{
    StoreEnable();
    CWt1800MotorCalcDlg calculation(*m_copy, m_index, kind);
    if (calculation.DoModal() != IDOK)
        return;
    const int scale = kind == CWt1800MotorCalcDlg::kTorque ? 1 : 0;
    for (int id : kLinearScaleEdits[scale])
        ShowStepOf(id);
}

void CWt1800MotorSetDlg::OnCalcSpeed()
{
    OnCalculation(0);
}

void CWt1800MotorSetDlg::OnCalcTorque()
{
    OnCalculation(CWt1800MotorCalcDlg::kTorque);
}

void CWt1800MotorSetDlg::OnElectricalAngle()
{
    StoreEnable();
    DWORD_PTR on = 0;
    if (GetComboSelectedData(&Combo(IDC_WT_MOTOR_EANG_ENA), &on) < 0) {
        ShowWtWarning(*this, IDC_WT_MOTOR_EANG_ENA, "電気角測定の取得に失敗しました。");
        return;
    }
    m_copy->GetMotorInfo().EangEna = static_cast<int>(on);
    CWt1800MotorEangDlg angle(*m_copy, m_index);
    angle.DoModal();
}

bool CWt1800MotorSetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_WT_MOTOR_SEND:
        OnSend();
        return true;
    case IDC_WT_MOTOR_RECEIVE:
        OnReceive();
        return true;
    case IDC_WT_MOTOR_SPE_CALC:
        OnCalcSpeed();
        return true;
    case IDC_WT_MOTOR_TORQ_CALC:
        OnCalcTorque();
        return true;
    case IDC_WT_MOTOR_EANG:
        OnElectricalAngle();
        return true;
    default:
        return false;
    }
}

BOOL CWt1800MotorSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_WT_MOTOR_SPE_TYPE:
            OnSelchangeSpeedType();
            return TRUE;
        case IDC_WT_MOTOR_TORQ_TYPE:
            OnSelchangeTorqueType();
            return TRUE;
        case IDC_WT_MOTOR_EANG_ENA:
            OnSelchangeElectricalAngle();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}
