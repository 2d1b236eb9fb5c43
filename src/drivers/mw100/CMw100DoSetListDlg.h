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
    void ShowRows() override;
    void LoadChannels(std::vector<std::string>& names, std::vector<CMw100DoInfo>& records) override;
    void WriteRecord(int number, const CMw100DoInfo& record) override;
    bool EditRecord(CMw100DoInfo& record) override;
    void ShowEditedRows(const std::vector<int>& rows) override;
    bool SendRecords() override;
    bool ReceiveRecords() override;

private:
    // A negative row, or one past the last, is appended.
    void ShowRow(const std::string& name, CMw100DoInfo& record, int row);

    CMw100* m_driver;
};
