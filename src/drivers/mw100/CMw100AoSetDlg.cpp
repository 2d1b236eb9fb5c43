/*
 * Connects one AO record to the shared AO/PWM detail dialog. The constructor copies the record's
 * settings into the dialog's fields, editing works on that copy in m_record, and StoreIntoTarget
 * moves the result back to the caller's record. Limits, SKIP defaults and the reference text are
 * taken from CMw100AoPwmInfo, so its rules are not repeated here.
 */
#include "drivers/mw100/CMw100AoSetDlg.h"

namespace {

CAoPwmDetailDlg::Form AoForm()
{
    // The numbers beside the range texts are the Range codes that the limit functions test, so the
    // two must stay in step.
    return { IDD_MW100_AO_SET, "AO 詳細設定", 239, 145, "ＭＳ ゴシック",
        { CAoPwmDetailDlg::kType, CAoPwmDetailDlg::kReference, CAoPwmDetailDlg::kRange, CAoPwmDetailDlg::kSpanMax,
            CAoPwmDetailDlg::kSpanMin, CAoPwmDetailDlg::kPreset, CAoPwmDetailDlg::kPowerMode,
            CAoPwmDetailDlg::kErrorMode },
        { { "伝送出力", CMw100AoPwmInfo::kAoTrans }, { "任意出力", CMw100AoPwmInfo::kAoCom },
            { "SKIP", CMw100AoPwmInfo::kUnused } },
        { { "電圧 10V", 0 }, { "電流 20mA", 1 } }, true };
}

} // namespace

CMw100AoSetDlg::CMw100AoSetDlg(CMw100AoPwmInfo& record, win::CWnd* parent)
    : CMw100AoSetDlg(AoForm(), record, parent)
{
}

// FieldsOf runs before the base class is constructed, which works because it is static.
CMw100AoSetDlg::CMw100AoSetDlg(const Form& form, CMw100AoPwmInfo& record, win::CWnd* parent)
    : CAoPwmDetailDlg(form, FieldsOf(record), parent)
    , m_target(&record)
{
}

CAoPwmDetailDlg::Fields CMw100AoSetDlg::FieldsOf(const CMw100AoPwmInfo& record)
{
    // Filled by position: the order must match the declaration of Fields, and as the values are
    // all int a swap would still compile.
    return { record.Type, record.RefChType, record.RefChNo, record.Range, record.SpanMin, record.SpanMax, record.Pulse,
        record.Preset, record.PowerMode, record.ErrorMode };
}

void CMw100AoSetDlg::GetSpanLimits(int type, int range, int& low, int& high) const
{
    // For a type without limits, such as kUnused, low and high keep the values the caller put in.
    CMw100AoPwmInfo::GetSpanLimits(type, range, &low, &high);
}

void CMw100AoSetDlg::GetPresetLimits(int type, int range, int& low, int& high) const
{
    CMw100AoPwmInfo::GetPresetLimits(type, range, &low, &high);
}

CAoPwmDetailDlg::Fields CMw100AoSetDlg::SkipFields() const
{
    // Resets a copy, so choosing SKIP does not touch the caller's record before the edits are
    // stored.
    CMw100AoPwmInfo skipped = *m_target;
    skipped.Reset(CMw100AoPwmInfo::kUnused);
    return FieldsOf(skipped);
}

std::string CMw100AoSetDlg::ReferenceText() const
{
    CMw100AoPwmInfo shown;
    shown.RefChType = m_record.RefKind;
    shown.RefChNo = m_record.RefNo;
    return shown.GetRefChannelText();
}

void CMw100AoSetDlg::StoreIntoTarget()
{
    // OutputRequest and OutputValue are not among the dialog's fields, so a manual output waiting
    // to be sent survives the edit.
    m_target->Type = m_record.Type;
    m_target->RefChType = m_record.RefKind;
    m_target->RefChNo = m_record.RefNo;
    m_target->Range = m_record.Range;
    m_target->SpanMin = m_record.SpanMin;
    m_target->SpanMax = m_record.SpanMax;
    m_target->Pulse = m_record.Pulse;
    m_target->Preset = m_record.Preset;
    m_target->PowerMode = m_record.PowerMode;
    m_target->ErrorMode = m_record.ErrorMode;
}
