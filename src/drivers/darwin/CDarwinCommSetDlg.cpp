#include "drivers/darwin/CDarwinCommSetDlg.h"

CDarwinCommSetDlg::CDarwinCommSetDlg(CommSettings& settings, win::CWnd* parent)
    : CSerialLineSetDlg(IDD_DARWIN_COMM_SET, "ポート設定", { 1200, 2400, 4800, 9600, 19200, 38400 }, settings, parent)
{
}
