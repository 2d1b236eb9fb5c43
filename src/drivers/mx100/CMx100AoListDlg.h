#pragma once
// The list of the MX100 unit's AO channels, edited through the AO detail
// dialog; send and receive carry the unit's AO and PWM output settings.

#include "drivers/common/COutputListDlg.h"
#include "drivers/mx100/CMx100AoPwmInfo.h"

class CMx100;

constexpr UINT IDD_MX100_AO_LIST = 639;

class CMx100AoListDlg : public COutputListDlg<CMx100AoPwmInfo> {
public:
    explicit CMx100AoListDlg(CMx100* driver, win::CWnd* parent = nullptr);

protected:
    CMx100AoListDlg(const Layout& layout, CMx100* driver, win::CWnd* parent);

    void SetupColumns() override;
    void ListChannels(std::vector<std::string>& names) override;
    CMx100AoPwmInfo ReadRecord(int number) override;
    void WriteRecord(int number, const CMx100AoPwmInfo& record) override;
    void ShowRow(int row, const std::string& name, CMx100AoPwmInfo& record) override;
    bool EditRecord(CMx100AoPwmInfo& record) override;
    bool SendRecords() override;
    bool ReceiveRecords() override;

    CMx100* m_driver;
};
