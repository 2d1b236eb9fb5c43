#pragma once
// The meter's linear-scale calculation Y = AX + B of the speed or torque
// input from two measured points: the points go to the meter, the meter
// computes, A and B come back.

#include "drivers/wt/CWtMotorMeterEdit.h"

constexpr UINT IDD_WT1800_MOTOR_CALC = 763;
constexpr int IDC_WT_CALC_P1X = 4427;
constexpr int IDC_WT_CALC_P1Y = 4428;
constexpr int IDC_WT_CALC_P2X = 4429;
constexpr int IDC_WT_CALC_P2Y = 4430;
constexpr int IDC_WT_CALC_A = 4431;
constexpr int IDC_WT_CALC_B = 4432;
constexpr int IDC_WT_CALC_EXECUTE = 4433;

class CWt1800MotorCalcDlg : public CWtMotorMeterEdit {
public:
    static constexpr int kTorque = 1;

    // Kind 1 torque, any other speed; the unit index is not used.
    CWt1800MotorCalcDlg(CWtSeries& target, int index, int kind, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnExecute();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL ReadBackup() override;
    void RestoreRecord() override;
    bool RestoreMeter() override;

private:
    struct Backup {
        double A = 0, B = 0, P1X = 0, P1Y = 0, P2X = 0, P2Y = 0;
    };

    void ShowPoints();
    bool ReadPoints();
    bool CheckPointValue(int point);
    bool RunCalculation();

    int m_kind;
    Backup m_backup;
};
