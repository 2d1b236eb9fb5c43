#include "app/services/CLoggerSingleSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CVexa95App.h"
#include "core/MessageBoxes.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate SingleSetTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_LOGGER_SINGLE_SET;
    dialog.caption = "測定条件設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 250;
    dialog.cy = 150;
    dialog.items = {
        { 2701, ControlKind::Static, "計測条件名", Units(7, 9, 50, 10) },
        { IDC_LOGGER_NAME, ControlKind::Edit, "", Units(60, 7, 183, 12), ES_AUTOHSCROLL },
        { IDC_LOGGER_EDIT, ControlKind::PushButton, "測定器設定", Units(7, 26, 75, 14) },
        { IDC_LOGGER_CHANNELS, ControlKind::PushButton, "チャネル設定", Units(87, 26, 75, 14) },
        { IDC_LOGGER_MESSAGES, ControlKind::PushButton, "メッセージ設定", Units(167, 26, 75, 14) },
        { 2702, ControlKind::Static, "演算チャネル数", Units(7, 49, 60, 10) },
        { IDC_LOGGER_CALC_COUNT, ControlKind::Edit, "", Units(70, 47, 40, 12) },
        { 2703, ControlKind::Static, "保存周期 (最短周期 ×", Units(7, 67, 80, 10) },
        { IDC_LOGGER_SAVE_FACTOR, ControlKind::Edit, "", Units(90, 65, 30, 12) },
        { 2704, ControlKind::Static, ")", Units(123, 67, 8, 10) },
        { IDC_LOGGER_SEND_RANGES, ControlKind::CheckBox, "計測開始時にレンジ設定を送信する", Units(7, 85, 180, 10) },
        { IDOK, ControlKind::PushButton, "保存", Units(133, 129, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(193, 129, 50, 14) },
    };
    return dialog;
}

} // namespace

CLoggerSingleSetDlg::CLoggerSingleSetDlg(const std::string& name, win::CWnd* parent)
    : CLoggerDlg(SingleSetTemplate(), name, parent)
{
}

BOOL CLoggerSingleSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!LoadCondition() || !CreateLoggers())
        return TRUE;
    KeepFirstInstrument();
    MatchChannelCounts();
    RememberRangeSpans();
    ShowInitialFields();
    return TRUE;
}

void CLoggerSingleSetDlg::KeepFirstInstrument()
{
    CConditionInfo& record = *Condition().GetCondition();
    while (Loggers().GetCount() > 1) {
        if (record.RecorderType.size() > 1)
            record.RecorderType.erase(record.RecorderType.begin() + 1);
        --record.RecorderMax;
        Loggers().RemoveLogger(1);
    }
    record.RecorderMax = 1;
}

BOOL CLoggerSingleSetDlg::ApplyInputs()
{
    return ApplyCommonInputs(false);
}

BOOL CLoggerSingleSetDlg::CheckInputs()
{
    return CheckCommonInputs();
}

void CLoggerSingleSetDlg::OnOK()
{
    if (IsConditionInUse()) {
        Warn("測定中は、設定データを保存できません");
        return;
    }
    CVexa95App* app = GetMeasurementApp();
    if (app != nullptr && !app->CheckAdminMode(FALSE))
        return;
    if (!ApplyInputs() || !CheckInputs() || !SaveCondition())
        return;
    EndDialog(IDOK);
}

BOOL CLoggerSingleSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_LOGGER_EDIT:
            EditInstrument();
            return TRUE;
        case IDC_LOGGER_CHANNELS:
            EditChannels();
            return TRUE;
        case IDC_LOGGER_MESSAGES:
            RunMessageDialog();
            return TRUE;
        default:
            break;
        }
    }
    return CLoggerDlg::OnCommand(wParam, lParam);
}

void CLoggerSingleSetDlg::EditInstrument()
{
    if (!ApplyInputs())
        return;
    EditInstrumentAt(0);
    ShowCalcCount();
}

void CLoggerSingleSetDlg::EditChannels()
{
    if (ApplyInputs() && CheckInputs())
        RunChannelList();
}
