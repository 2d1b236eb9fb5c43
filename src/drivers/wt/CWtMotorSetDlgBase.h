#pragma once
// What the WT1600 and WT1800 motor dialogs share: the working copy, handed
// to the driver only on OK, the fixed and element-input lists, and sending to or reading from the meter with the integration
// question.

#include "drivers/wt/CWtWorkingCopyDlg.h"
#include "drivers/wt/WtMotorSteps.h"

#include <string>

class CWtMotorSetDlgBase : public CWtWorkingCopyDlg {
public:
    CWtMotorSetDlgBase(const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent);
    ~CWtMotorSetDlgBase() override;

    void OnOK() override;
    void OnCancel() override;

    void FillLists() override;
    virtual BOOL StoreSettings() = 0;

    void OnSend();
    void OnReceive();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    virtual const std::vector<WtMotorList>& FixedLists() const = 0;
    virtual bool IsMotorOn() = 0;
    virtual void SetMotorOn(bool on) = 0;
    virtual bool ResetIntegrator() = 0;
    virtual BOOL SendMotor(bool unitsOnly) = 0;
    virtual BOOL ReadMotor() = 0;

    // The check box into the working copy.
    void StoreEnable();
    // False, after the error message, when motor evaluation is off.
    bool CheckEnabled();

private:
    void FillElementInputs(int id);
    // The failure text of the exchange, empty when it succeeded.
    std::string SendToMeter();
};
