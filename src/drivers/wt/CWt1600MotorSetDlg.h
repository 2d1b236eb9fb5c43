#pragma once
// The WT1600 motor evaluation settings of a unit: ranges, signal type, pulse
// range, filter, scalings and units, pulses, poles and synchronisation. Like
// the WT1800 dialog it edits a working copy and hands it over only on OK;
// numbers outside their span are taken as 1, as the meter's own default.

#include "drivers/wt/CWtMotorSetDlgBase.h"
#include "drivers/wt/WtMotorDialogIds.h"

class CWt1600MotorSetDlg : public CWtMotorSetDlgBase {
public:
    // The unit index is the opener's; this dialog has no sub-dialog to give it to.
    CWt1600MotorSetDlg(CWtSeries& target, int index, win::CWnd* parent = nullptr);
    ~CWt1600MotorSetDlg() override;

    void FillLists() override;
    void ShowSettings() override;
    BOOL StoreSettings() override;

protected:
    const std::vector<WtMotorList>& FixedLists() const override;
    bool IsMotorOn() override;
    void SetMotorOn(bool on) override;
    bool ResetIntegrator() override;
    BOOL SendMotor(bool unitsOnly) override;
    BOOL ReadMotor() override;
};
