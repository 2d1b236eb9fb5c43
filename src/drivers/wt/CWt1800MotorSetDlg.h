#pragma once
// The WT1800 motor evaluation settings of a unit: speed and torque inputs,
// the motor output, filter and synchronisation, the electrical angle. It
// edits a working copy of the driver, sends it to the meter or reads it
// back, and hands it to the driver only on OK.

#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>

class CWtSeries;
struct WtMotorStep;

namespace win {
class CComboBox;
}

constexpr UINT IDD_WT1800_MOTOR = 762;
constexpr int IDC_WT_MOTOR_ENABLE = 4067;
constexpr int IDC_WT_MOTOR_SPE_SCAL = 4058;
constexpr int IDC_WT_MOTOR_TORQ_SCAL = 4059;
constexpr int IDC_WT_MOTOR_PM_SCAL = 4060;
constexpr int IDC_WT_MOTOR_SPE_UNIT = 4061;
constexpr int IDC_WT_MOTOR_TORQ_UNIT = 4062;
constexpr int IDC_WT_MOTOR_PM_UNIT = 4063;
constexpr int IDC_WT_MOTOR_SPE_TYPE = 4053;
constexpr int IDC_WT_MOTOR_TORQ_TYPE = 4415;
constexpr int IDC_WT_MOTOR_SPE_RANGE = 4051;
constexpr int IDC_WT_MOTOR_TORQ_RANGE = 4052;
constexpr int IDC_WT_MOTOR_SPE_LSC_A = 4410;
constexpr int IDC_WT_MOTOR_SPE_LSC_B = 4411;
constexpr int IDC_WT_MOTOR_SPE_CALC = 4412;
constexpr int IDC_WT_MOTOR_TORQ_LSC_A = 4416;
constexpr int IDC_WT_MOTOR_TORQ_LSC_B = 4417;
constexpr int IDC_WT_MOTOR_TORQ_CALC = 4418;
constexpr int IDC_WT_MOTOR_LINE_FILTER = 4057;
constexpr int IDC_WT_MOTOR_SYNC = 4056;
constexpr int IDC_WT_MOTOR_SPE_PRAN_U = 4413;
constexpr int IDC_WT_MOTOR_SPE_PRAN_L = 4414;
constexpr int IDC_WT_MOTOR_TORQ_PRAN_U = 4419;
constexpr int IDC_WT_MOTOR_TORQ_PRAN_L = 4420;
constexpr int IDC_WT_MOTOR_TORQ_RVAL_U = 4421;
constexpr int IDC_WT_MOTOR_TORQ_RVAL_L = 4422;
constexpr int IDC_WT_MOTOR_TORQ_RFRQ_U = 4423;
constexpr int IDC_WT_MOTOR_TORQ_RFRQ_L = 4424;
constexpr int IDC_WT_MOTOR_SPE_PULS = 4064;
constexpr int IDC_WT_MOTOR_POLE = 4065;
constexpr int IDC_WT_MOTOR_SSP = 4066;
constexpr int IDC_WT_MOTOR_EANG_ENA = 4425;
constexpr int IDC_WT_MOTOR_EANG = 4426;
constexpr int IDC_WT_MOTOR_SEND = 2864;
constexpr int IDC_WT_MOTOR_RECEIVE = 2865;

class CWt1800MotorSetDlg : public win::CDialog {
public:
    CWt1800MotorSetDlg(CWtSeries& target, int index, win::CWnd* parent = nullptr);
    ~CWt1800MotorSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void FillLists();
    void ShowSettings();
    BOOL StoreSettings();

    void OnSend();
    void OnReceive();
    void OnCalcSpeed();
    void OnCalcTorque();
    void OnElectricalAngle();
    void OnSelchangeSpeedType();
    void OnSelchangeTorqueType();
    void OnSelchangeElectricalAngle();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    win::CComboBox& Combo(int id) const;
    void FillElementInputs(int id);
    void ShowStepOf(int id);
    void ShowStep(const WtMotorStep& step);
    bool StoreStep(const WtMotorStep& step);
    // False, after the error message, when motor evaluation is off.
    bool CheckEnabled();
    void StoreEnable();
    // The failure text of the exchange, empty when it succeeded.
    std::string SendToMeter();
    void EnableByType(int listId);
    void OnCalculation(int kind);
    bool OnButton(int id);

    CWtSeries& m_target;
    std::unique_ptr<CWtSeries> m_copy;
    int m_index;
};
