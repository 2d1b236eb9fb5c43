#include "drivers/mx100/CMx100DoSetDlg.h"

namespace {

CDoDetailDlg::Fields FieldsOf(const CMx100DoInfo& record)
{
    CDoDetailDlg::Fields fields;
    fields.Type = record.Type;
    fields.Deenergize = record.Deenergize;
    fields.Hold = record.Hold;
    return fields;
}

std::vector<CDoDetailDlg::ComboField> Combos()
{
    using F = CDoDetailDlg::Fields;
    return {
        { IDC_MX100_DO_TYPE, "種    類", &F::Type,
            { { "アラーム", CMx100DoInfo::kAlarm }, { "マニュアル", CMx100DoInfo::kManual },
                { "フェイル出力", CMx100DoInfo::kFail }, { "エラー出力", CMx100DoInfo::kError } },
            CMx100DoInfo::kAlarm, "種類の取得に失敗しました。" },
        { IDC_MX100_DO_DEENERGIZE, "励    磁", &F::Deenergize, { { "励磁", 0 }, { "非励磁", 1 } }, 0,
            "励磁の取得に失敗しました。" },
        { IDC_MX100_DO_HOLD, "保    持", &F::Hold, { { "保持", 1 }, { "非保持", 0 } }, 0,
            "保持の取得に失敗しました。" },
    };
}

} // namespace

CMx100DoSetDlg::CMx100DoSetDlg(CMx100DoInfo& record, win::CWnd* parent)
    : CDoDetailDlg(IDD_MX100_DO_SET, 193, 69, FieldsOf(record), Combos(), parent)
    , m_target(&record)
{
}

bool CMx100DoSetDlg::IsKnownType(int type) const
{
    return type >= CMx100DoInfo::kAlarm && type <= CMx100DoInfo::kError;
}

CDoDetailDlg::Fields CMx100DoSetDlg::DefaultsOf(int type) const
{
    CMx100DoInfo record;
    record.Init(type);
    return FieldsOf(record);
}

void CMx100DoSetDlg::UpdateControlStates()
{
    const int type = m_record.Type;
    Enable(IDC_MX100_DO_DEENERGIZE, type != CMx100DoInfo::kFail);
    Enable(IDC_MX100_DO_HOLD, type == CMx100DoInfo::kAlarm || type == CMx100DoInfo::kError);
}

void CMx100DoSetDlg::StoreIntoTarget()
{
    m_target->Type = m_record.Type;
    m_target->Deenergize = m_record.Deenergize;
    m_target->Hold = m_record.Hold;
}
