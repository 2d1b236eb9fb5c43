#include "drivers/mw100/CMw100PwmSetDlg.h"

namespace {

CAoPwmDetailDlg::Form PwmForm()
{
    return { IDD_MW100_PWM_SET, "PWM 詳細設定", 271, 161, "ＭＳ ゴシック",
        { CAoPwmDetailDlg::kType, CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMin,
            CAoPwmDetailDlg::kSpanMax, CAoPwmDetailDlg::kPulse, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
            CAoPwmDetailDlg::kErrorMode },
        { { "伝送出力", CMw100AoPwmInfo::kPwmTrans }, { "任意出力", CMw100AoPwmInfo::kPwmCom },
            { "SKIP", CMw100AoPwmInfo::kUnused } },
        { { "1ms", 0 }, { "10ms", 1 } }, true };
}

} // namespace

CMw100PwmSetDlg::CMw100PwmSetDlg(CMw100AoPwmInfo& record, win::CWnd* parent)
    : CMw100AoSetDlg(PwmForm(), record, parent)
{
}

void CMw100PwmSetDlg::GetPulseLimits(int type, int range, int& low, int& high) const
{
    CMw100AoPwmInfo::GetPulseLimits(type, range, &low, &high);
}
