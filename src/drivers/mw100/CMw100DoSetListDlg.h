#pragma once
// The list of the MW100 unit's DO outputs, edited through the DO detail
// dialog, sent to the unit and read back from it.

#include "drivers/common/COutputListDlg.h"
#include "drivers/mw100/CMw100DoInfo.h"

class CMw100;

constexpr UINT IDD_MW100_DO_LIST = 674;

class CMw100DoSetListDlg : public COutputListDlg<CMw100DoInfo> {
public:
    explicit CMw100DoSetListDlg(CMw100* driver, win::CWnd* parent = nullptr);

protected:
    void SetupColumns() override;
    void ListChannels(std::vector<std::string>& names) override;
    CMw100DoInfo ReadRecord(int number) override;
    void WriteRecord(int number, const CMw100DoInfo& record) override;
    void ShowRow(int row, const std::string& name, CMw100DoInfo& record) override;
    bool EditRecord(CMw100DoInfo& record) override;
    bool SendRecords() override;
    bool ReceiveRecords() override;

private:
    CMw100* m_driver;
};
