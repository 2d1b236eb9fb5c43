#include "drivers/mx100/CMx100PwmSetDlg.h"

#include "core/TextUtility.h"

namespace {

CAoPwmDetailDlg::Form PwmForm()
{
    return { IDD_MX100_PWM_SET, "PWM 詳細設定", 209, 161, "ＭＳ Ｐゴシック",
        { CAoPwmDetailDlg::kType, CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMin,
            CAoPwmDetailDlg::kSpanMax, CAoPwmDetailDlg::kPulse, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
            CAoPwmDetailDlg::kErrorMode },
        { { "伝送出力", CMx100AoPwmInfo::kPwmTransmit }, { "任意出力", CMx100AoPwmInfo::kPwmManual } },
        { { "1ms", 0 }, { "10ms", 1 } }, false };
}

} // namespace

CMx100PwmSetDlg::CMx100PwmSetDlg(CMx100AoPwmInfo& record, win::CWnd* parent)
    : CMx100AoSetDlg(PwmForm(), record, parent)
{
}

void CMx100PwmSetDlg::GetPulseLimits(int type, int range, int& low, int& high) const
{
    m_target->GetHzLimits(type, range, &low, &high);
}

std::string CMx100PwmSetDlg::ReferenceText() const
{
    return FormatText("%02d", m_record.RefNo);
}
