/*
 * The base class drives this dialog through the protected overrides, which move data between the
 * driver's context, the working copy m_settings and the three lists. The private helpers each
 * cover one direction or one part of that path, and the public accessors expose the lists and the
 * copy to callers.
 */
#pragma once
// The master and client Modbus functions of an MW100 unit: timing, the
// server list and the two command tables, sent to the unit and read back,
// and filled from the other MW100 units of the condition.

#include "drivers/common/CUnitTableDlg.h"
#include "drivers/mw100/CMw100ModbusSettings.h"
#include "ui/controls/CListCtrlEdit.h"

#include <string>

class CAllLogger;
class CMw100;

constexpr UINT IDD_MW100_MODBUS_SET = 731;
constexpr int IDC_MODBUS_MASTER = 3980;
constexpr int IDC_MODBUS_CLIENT = 3981;
constexpr int IDC_MODBUS_MASTER_TIMEOUT = 3982;
constexpr int IDC_MODBUS_MASTER_WAIT = 3983;
constexpr int IDC_MODBUS_MASTER_RETRY = 3984;
constexpr int IDC_MODBUS_MASTER_RECOVER = 3985;
constexpr int IDC_MODBUS_MASTER_LIST = 3986;
constexpr int IDC_MODBUS_DISCONNECT = 3987;
constexpr int IDC_MODBUS_KEEP_TIME = 3988;
constexpr int IDC_MODBUS_CLIENT_RECOVER = 3989;
constexpr int IDC_MODBUS_SERVER_LIST = 3990;
constexpr int IDC_MODBUS_CLIENT_LIST = 3991;
constexpr int IDC_MODBUS_MASTER_INTERVAL = 3992;
constexpr int IDC_MODBUS_CLIENT_INTERVAL = 3993;
constexpr int IDC_MODBUS_CALC_CHANNELS = 3994;
// IDC_MODBUS_CALC_ASSIGN in the calculation channel dialog has the same number. Each dialog looks
// up and handles only its own button, so the two do not meet.
constexpr int IDC_MODBUS_ASSIGN = 3997;
// These two take the base class's ids, so that its own button handling recognises them.
constexpr int IDC_MODBUS_SEND = CUnitTableDlg::kSendButton;
constexpr int IDC_MODBUS_RECEIVE = CUnitTableDlg::kReceiveButton;

class CMW100ModbusSetDlg : public CUnitTableDlg {
public:
    // The values are column indexes, and record field n sits in column n + 1. The order therefore
    // has to follow the order of the record's fields.
    enum CommandColumn { kNumber, kKind, kPeer, kRegister, kDataType, kFirstChannel, kLastChannel };
    // Follows the same rule for the fields of ModbusServerRecord.
    enum ServerColumn { kServerNumber, kServer, kPort, kUnitNumber };

    // devices: the condition's device list, or none.
    CMW100ModbusSetDlg(CMw100& driver, CAllLogger* devices, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    CListCtrlEdit& MasterList() { return m_master; }
    CListCtrlEdit& ServerList() { return m_servers; }
    CListCtrlEdit& ClientList() { return m_client; }
    // Apart from the master and client flags, edits show up here only after TakeControls has run.
    const CMw100ModbusSettings& WorkingCopy() const { return m_settings; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PrepareControls() override;
    void ShowTable() override;
    void StoreTable() override;
    bool SendTable() override;
    bool ReceiveTable() override;
    bool MayReachUnit() override;
    std::string FailureText(const char* message) override;
    bool FailedSendCounts() const override { return true; }

private:
    void ShowSettings();
    void FillLists();
    void TakeControls();
    void UpdateEnabling();
    void OnDisconnectClicked();
    void OpenCalcChannels();
    void AssignAutomatically();
    void CheckCell(win::HWND list, int row, int column);
    void CheckCommandCell(CListCtrlEdit& list, bool master, int row, int column);
    void CheckServerCell(int row, int column);
    void SelectText(int id, const std::string& text);
    std::string SelectedText(int id) const;

    CMw100& m_driver;
    CAllLogger* m_devices;
    // Loaded by ShowTable, brought up to date by TakeControls and written back by StoreTable.
    CMw100ModbusSettings m_settings;
    CListCtrlEdit m_master;
    CListCtrlEdit m_servers;
    CListCtrlEdit m_client;
};
