#pragma once
// The list of the MX100 unit's PWM channels: the AO list's with the PWM
// columns and detail dialog, and no unit buttons (the driver sends the
// settings when it configures the unit).

#include "drivers/mx100/CMx100AoListDlg.h"

constexpr UINT IDD_MX100_PWM_LIST = 641;

class CMx100PwmListDlg : public CMx100AoListDlg {
public:
    explicit CMx100PwmListDlg(CMx100* driver, win::CWnd* parent = nullptr);

protected:
    void SetupColumns() override;
    bool EditRecord(CMx100AoPwmInfo& record) override;
    void ListChannels(std::vector<std::string>& names) override;
    void ShowRow(int row, const std::string& name, CMx100AoPwmInfo& record) override;
};
