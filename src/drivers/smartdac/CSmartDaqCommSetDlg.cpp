#include "drivers/smartdac/CSmartDaqCommSetDlg.h"

CSmartDaqCommSetDlg::CSmartDaqCommSetDlg(CommSettings& settings, win::CWnd* parent)
    : CSerialLineSetDlg(
        IDD_SMARTDAQ_COMM_SET, "通信設定", { 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200 }, settings, parent)
{
}
