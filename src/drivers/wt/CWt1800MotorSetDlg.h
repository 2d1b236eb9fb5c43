#pragma once
// The WT1800 motor evaluation settings of a unit: speed and torque inputs,
// the motor output, filter and synchronisation, the electrical angle. It
// edits a working copy of the driver, sends it to the meter or reads it
// back, and hands it to the driver only on OK.

#include "drivers/wt/CWtMotorSetDlgBase.h"
#include "drivers/wt/WtMotorDialogIds.h"

class CWt1800MotorSetDlg : public CWtMotorSetDlgBase {
public:
    CWt1800MotorSetDlg(CWtSeries& target, int index, win::CWnd* parent = nullptr);
    ~CWt1800MotorSetDlg() override;

    void ShowSettings() override;
    BOOL StoreSettings() override;

    void OnCalcSpeed();
    void OnCalcTorque();
    void OnElectricalAngle();
    void OnSelchangeSpeedType();
    void OnSelchangeTorqueType();
    void OnSelchangeElectricalAngle();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    const std::vector<WtMotorList>& FixedLists() const override;
    bool IsMotorOn() override;
    void SetMotorOn(bool on) override;
    bool ResetIntegrator() override;
    BOOL SendMotor(bool unitsOnly) override;
    BOOL ReadMotor() override;

private:
    void ShowStepOf(int id);
    void EnableByType(int listId);
    void OnCalculation(int kind);
    bool OnButton(int id);

    int m_index;
};
