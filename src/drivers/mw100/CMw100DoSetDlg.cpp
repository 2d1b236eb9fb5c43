#include "drivers/mw100/CMw100DoSetDlg.h"

#include "core/ControlUtility.h"
#include "win/controls/CComboBox.h"

namespace {

CDoDetailDlg::Fields FieldsOf(const CMw100DoInfo& record)
{
    return { record.Type, record.Deenergize, record.Hold, record.Mode, record.ReAlm };
}

std::vector<CDoDetailDlg::ComboField> Combos()
{
    using F = CDoDetailDlg::Fields;
    return {
        { IDC_MW100_DO_TYPE, "種    類", &F::Type,
            { { "アラーム", CMw100DoInfo::kAlarm }, { "マニュアル", CMw100DoInfo::kCom },
                { "フェイル出力", CMw100DoInfo::kFail }, { "エラー出力", CMw100DoInfo::kError },
                { "メディア残量少", CMw100DoInfo::kMedia } },
            CMw100DoInfo::kAlarm, "種類の取得に失敗しました。" },
        { IDC_MW100_DO_DEENERGIZE, "励    磁", &F::Deenergize, { { "励磁", 0 }, { "非励磁", 1 } }, 0,
            "励磁の取得に失敗しました。" },
        { IDC_MW100_DO_HOLD, "保    持", &F::Hold, { { "保持", 1 }, { "非保持", 0 } }, 0,
            "保持の取得に失敗しました。" },
        { IDC_MW100_DO_MODE, "動    作", &F::Mode, { { "AND", 0 }, { "OR", 1 } }, 1, "動作の取得に失敗しました。" },
        { IDC_MW100_DO_REALARM, "再アラーム", &F::ReAlm, { { "OFF", 0 }, { "ON", 1 } }, 0,
            "再アラームの取得に失敗しました。" },
    };
}

} // namespace

CMw100DoSetDlg::CMw100DoSetDlg(CMw100DoInfo& record, win::CWnd* parent)
    : CDoDetailDlg(IDD_MW100_DO_SET, 202, 97, FieldsOf(record), Combos(), parent)
    , m_target(&record)
{
}

bool CMw100DoSetDlg::IsKnownType(int type) const
{
    return type >= CMw100DoInfo::kAlarm && type <= CMw100DoInfo::kMedia;
}

CDoDetailDlg::Fields CMw100DoSetDlg::DefaultsOf(int type) const
{
    CMw100DoInfo record;
    record.Reset(type);
    return FieldsOf(record);
}

void CMw100DoSetDlg::UpdateControlStates()
{
    const bool alarm = m_record.Type == CMw100DoInfo::kAlarm;
    if (m_record.Type == CMw100DoInfo::kCom) {
        m_record.Hold = 1;
        SelectComboByData(dynamic_cast<win::CComboBox*>(GetDlgItem(IDC_MW100_DO_HOLD)), 1);
    }
    Enable(IDC_MW100_DO_DEENERGIZE, alarm || m_record.Type == CMw100DoInfo::kCom);
    Enable(IDC_MW100_DO_HOLD, alarm);
    Enable(IDC_MW100_DO_MODE, alarm);
    UpdateReAlarmState();
}

void CMw100DoSetDlg::UpdateReAlarmState()
{
    // Re-alarm only means something for a non-holding OR alarm.
    Enable(IDC_MW100_DO_REALARM, m_record.Type == CMw100DoInfo::kAlarm && m_record.Hold == 0 && m_record.Mode == 1);
}

void CMw100DoSetDlg::OnFieldChanged(int id)
{
    if (id == IDC_MW100_DO_HOLD || id == IDC_MW100_DO_MODE)
        UpdateReAlarmState();
}

void CMw100DoSetDlg::StoreIntoTarget()
{
    m_target->Type = m_record.Type;
    m_target->Deenergize = m_record.Deenergize;
    m_target->Hold = m_record.Hold;
    m_target->Mode = m_record.Mode;
    m_target->ReAlm = m_record.ReAlm;
}
