#pragma once
// Whether an MW100 unit measures, computes and records, and the operations
// that start, stop, reset or clear these on the unit.

#include "win/dialogs/CDialog.h"

class CMw100;

constexpr UINT IDD_MW100_STATUS = 735;
constexpr int IDC_MW100_STATUS_MEASURE = 4005;
constexpr int IDC_MW100_STATUS_CALC = 4006;
constexpr int IDC_MW100_STATUS_RECORD = 4007;
constexpr int IDC_MW100_STATUS_MEASURE_OPERATION = 4008;
constexpr int IDC_MW100_STATUS_CALC_OPERATION = 4010;
constexpr int IDC_MW100_STATUS_RECORD_OPERATION = 4011;

class CMW100StatusDlg : public win::CDialog {
public:
    explicit CMW100StatusDlg(CMw100& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // Carries out the chosen operations; the dialog stays open.
    void OnOK() override;

private:
    bool ShowStates();
    void FillOperations();
    int ChosenOperation(int id);

    CMw100& m_driver;
};
