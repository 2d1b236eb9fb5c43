#pragma once
// The measurement-condition dialog of exactly one instrument, whose settings
// dialog opens directly; the variant the measurement program uses.

#include "app/services/CLoggerDlg.h"

constexpr UINT IDD_LOGGER_SINGLE_SET = 631;

class CLoggerSingleSetDlg : public CLoggerDlg {
public:
    explicit CLoggerSingleSetDlg(const std::string& name, win::CWnd* parent = nullptr);

    virtual BOOL ApplyInputs();
    virtual BOOL CheckInputs();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void KeepFirstInstrument();
    void EditInstrument();
    void EditChannels();
};
