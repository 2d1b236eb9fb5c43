#pragma once
// The 300 computation channels of an MW100 unit as the places where Modbus
// data arrive, and the first computation channel that belongs to Modbus.

#include "drivers/mw100/CMw100MathSettings.h"
#include "drivers/mw100/CMw100ModbusSettings.h"
#include "ui/controls/CListCtrlEdit.h"
#include "win/dialogs/CDialog.h"

class CAllLogger;
class CMw100;

constexpr UINT IDD_MW100_MODBUS_CALC = 732;
constexpr int IDC_MODBUS_CALC_LIST = 3995;
constexpr int IDC_MODBUS_CALC_TOP = 3996;
constexpr int IDC_MODBUS_CALC_ASSIGN = 3997;
constexpr int IDC_MODBUS_CALC_FIRST = 3998;
constexpr int IDC_MODBUS_CALC_LAST = 3999;

class CMW100ModnusCalcChSetDlg : public win::CDialog {
public:
    enum Column { kNumber, kMode, kFormula, kDecimals, kMin, kMax, kUnit };

    // devices: the condition's device list, or none.
    CMW100ModnusCalcChSetDlg(CMw100& driver, CAllLogger* devices, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlEdit& ChannelList() { return m_list; }

private:
    void PrepareList();
    void FillCombos();
    void FillList();
    void TakeList();
    void AssignAutomatically();
    void Select(int id, int index);
    int Selected(int id) const;

    CMw100& m_driver;
    CAllLogger* m_devices;
    CMw100ModbusSettings m_modbus;
    CMw100MathSettings m_math;
    CListCtrlEdit m_list;
};
