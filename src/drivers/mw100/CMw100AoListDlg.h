#pragma once
// The list of the MW100 unit's AO outputs, edited through the AO detail
// dialog; send and receive carry every AO and PWM output of the unit.

#include "drivers/common/COutputListDlg.h"
#include "drivers/mw100/CMw100AoPwmInfo.h"

class CMw100;

constexpr UINT IDD_MW100_AO_LIST = 675;

class CMw100AoListDlg : public COutputListDlg<CMw100AoPwmInfo> {
public:
    explicit CMw100AoListDlg(CMw100* driver, win::CWnd* parent = nullptr);

protected:
    CMw100AoListDlg(const Layout& layout, CMw100* driver, win::CWnd* parent);

    void SetupColumns() override;
    void ListChannels(std::vector<std::string>& names) override;
    CMw100AoPwmInfo ReadRecord(int number) override;
    void WriteRecord(int number, const CMw100AoPwmInfo& record) override;
    void ShowRow(int row, const std::string& name, CMw100AoPwmInfo& record) override;
    bool EditRecord(CMw100AoPwmInfo& record) override;
    bool SendRecords() override;
    bool ReceiveRecords() override;

    CMw100* m_driver;
};
