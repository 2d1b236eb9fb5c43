#pragma once
// The list of the MX100 unit's DO channels, edited through the DO detail
// dialog; the driver sends them when it configures the unit.

#include "drivers/common/COutputListDlg.h"
#include "drivers/mx100/CMx100DoInfo.h"

class CMx100;

constexpr UINT IDD_MX100_DO_LIST = 636;

class CMx100DoSetListDlg : public COutputListDlg<CMx100DoInfo> {
public:
    explicit CMx100DoSetListDlg(CMx100* driver, win::CWnd* parent = nullptr);

protected:
    void SetupColumns() override;
    void ListChannels(std::vector<std::string>& names) override;
    CMx100DoInfo ReadRecord(int number) override;
    void WriteRecord(int number, const CMx100DoInfo& record) override;
    void ShowRow(int row, const std::string& name, CMx100DoInfo& record) override;
    bool EditRecord(CMx100DoInfo& record) override;

private:
    CMx100* m_driver;
};
