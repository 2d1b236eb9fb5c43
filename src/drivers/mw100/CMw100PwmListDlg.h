#pragma once
// The list of the MW100 unit's PWM outputs: the AO list's with the PWM
// columns and detail dialog; a send goes on past outputs the unit refuses.

#include "drivers/mw100/CMw100AoListDlg.h"

constexpr UINT IDD_MW100_PWM_LIST = 677;

class CMw100PwmListDlg : public CMw100AoListDlg {
public:
    explicit CMw100PwmListDlg(CMw100* driver, win::CWnd* parent = nullptr);

protected:
    void SetupColumns() override;
    bool EditRecord(CMw100AoPwmInfo& record) override;
    bool SendRecords() override;
    void ListChannels(std::vector<std::string>& names) override;
    void ShowRow(int row, const std::string& name, CMw100AoPwmInfo& record) override;
};
