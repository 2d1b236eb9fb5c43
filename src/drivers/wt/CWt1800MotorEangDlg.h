#pragma once
// The correction value of the electrical angle: typed in, cleared on the
// meter, or entered by the meter from a voltage or current input.

#include "drivers/wt/CWtMotorMeterEdit.h"

constexpr UINT IDD_WT1800_MOTOR_EANG = 764;
constexpr int IDC_WT_EANG_VALUE = 4434;
constexpr int IDC_WT_EANG_CLEAR = 4435;
constexpr int IDC_WT_EANG_TARGET = 4436;
constexpr int IDC_WT_EANG_EXECUTE = 4437;

class CWt1800MotorEangDlg : public CWtMotorMeterEdit {
public:
    // The unit index is not used.
    CWt1800MotorEangDlg(CWtSeries& target, int index, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClear();
    void OnExecute();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL ReadBackup() override;
    void RestoreRecord() override;
    bool RestoreMeter() override;

private:
    struct Backup {
        int State = 0;
        double Value = 0;
        int Target = 0;
    };

    void FillTargets();
    void ShowCorrection();
    bool CheckTarget();
    bool CheckCorrectionValue();
    bool RunClear();
    bool RunAutoEnter();

    Backup m_backup;
};
