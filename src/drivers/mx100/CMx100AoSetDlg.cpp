/*
 * Edits one AO record through the shared detail dialog. The constructor hands the base a copy of
 * the record's values, the overrides supply bounds and reference text, and StoreIntoTarget writes
 * the edited values back. The record is held by pointer, so it must outlive the dialog.
 */
#include "drivers/mx100/CMx100AoSetDlg.h"

#include "core/TextUtility.h"

namespace {

CAoPwmDetailDlg::Form AoForm()
{
    // The voltage and current choices carry 0 and 1, the Range values by which the record's limit
    // tables are picked.
    return { IDD_MX100_AO_SET, "AO 詳細設定", 264, 145, "ＭＳ ゴシック",
        { CAoPwmDetailDlg::kType, CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMax,
            CAoPwmDetailDlg::kSpanMin, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
            CAoPwmDetailDlg::kErrorMode },
        { { "伝送出力", CMx100AoPwmInfo::kAoTransmit }, { "任意出力", CMx100AoPwmInfo::kAoManual } },
        { { "電圧 10V", 0 }, { "電流 20mA", 1 } }, false };
}

CAoPwmDetailDlg::Fields FieldsOf(const CMx100AoPwmInfo& record)
{
    // The values are positional and must follow the order of Fields. The 0 in second place has no
    // counterpart in the record, and StoreIntoTarget does not write it back.
    return { record.Type, 0, record.RefChannel, record.Range, record.Min, record.Max, record.Hz, record.PresetValue,
        record.PowerOnMode, record.ErrMode };
}

} // namespace

CMx100AoSetDlg::CMx100AoSetDlg(CMx100AoPwmInfo& record, win::CWnd* parent)
    : CMx100AoSetDlg(AoForm(), record, parent)
{
}

CMx100AoSetDlg::CMx100AoSetDlg(const Form& form, CMx100AoPwmInfo& record, win::CWnd* parent)
    : CAoPwmDetailDlg(form, FieldsOf(record), parent)
    , m_target(&record)
{
}

void CMx100AoSetDlg::GetSpanLimits(int type, int range, int& low, int& high) const
{
    // A type or range without listed bounds leaves low and high as the caller set them.
    m_target->GetScaleLimits(type, range, &low, &high);
}

void CMx100AoSetDlg::GetPresetLimits(int type, int range, int& low, int& high) const
{
    m_target->GetPresetLimits(type, range, &low, &high);
}

std::string CMx100AoSetDlg::ReferenceText() const
{
    return m_record.Type == CMx100AoPwmInfo::kAoTransmit ? FormatText("%02d", m_record.RefNo) : std::string();
}

void CMx100AoSetDlg::StoreIntoTarget()
{
    m_target->Type = m_record.Type;
    m_target->RefChannel = m_record.RefNo;
    m_target->Range = m_record.Range;
    m_target->Min = m_record.SpanMin;
    m_target->Max = m_record.SpanMax;
    m_target->Hz = m_record.Pulse;
    m_target->PresetValue = m_record.Preset;
    m_target->PowerOnMode = m_record.PowerMode;
    m_target->ErrMode = m_record.ErrorMode;
}
