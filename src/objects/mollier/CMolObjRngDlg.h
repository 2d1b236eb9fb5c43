#pragma once
// The start, the end and the increment of one family of a Mollier chart's
// iso-lines. OK keeps the dialog open with a warning until the end lies
// above the start and the increment gives at least two lines and no more
// than a family may have.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_MOL_RANGE = 755;
constexpr int IDC_MOL_RANGE_START = 4380;
constexpr int IDC_MOL_RANGE_END = 4381;
constexpr int IDC_MOL_RANGE_STEP = 4382;

class CMolObjRngDlg : public win::CDialog {
public:
    explicit CMolObjRngDlg(win::CWnd* parent = nullptr);

    void SetStart(double value) { m_start = value; }
    void SetEnd(double value) { m_end = value; }
    void SetStep(double value) { m_step = value; }
    double GetStart() const { return m_start; }
    double GetEnd() const { return m_end; }
    double GetStep() const { return m_step; }

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    double m_start = 0;
    double m_end = 0;
    double m_step = 0;
};
