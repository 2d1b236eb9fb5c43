// The measurement commands beside start and stop: when each is available,
// which rights it needs, and what follows its dialog.

#include "ui/frame/measure/CMainFrameExt.h"

#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "ui/frame/CAutoPageChangeSetDlg.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/measure/CIntervalSetDlg.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "ui/frame/measure/CSampleInfoDisp.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The commands of the message bar, enabled by one rule.
bool IsMessageCommand(UINT id)
{
    return id == CMainFrameExt::kFreeMessageCommand || id == CMainFrameExt::kMessageBarButtonCommand
        || id == CMainFrameExt::kMessageCombo
        || (id >= CMainFrameExt::kFirstPresetCommand && id <= CMainFrameExt::kLastPresetCommand);
}

} // namespace

BOOL CMainFrameExt::IsCommandEnabled(UINT id)
{
    CMeasurementHost& host = *Host();
    const BOOL measuring = IsMeasuring();
    const BOOL layoutMode = host.IsLayoutChangeMode();
    if (IsMessageCommand(id))
        return IsMessageCommandEnabled();
    switch (id) {
    case kStartCommand:
        return !measuring;
    case kStopCommand:
    case kSampleInfoCommand:
        return measuring;
    case kConditionSettingsCommand:
        return !layoutMode && !IsRemeasureCounting();
    case kSaveIntervalCommand:
        return measuring && !IsMonitor() && host.CheckAdminMode(TRUE);
    case kEnvironmentCommand:
        return !IsRemeasureCounting();
    case kAlarmChangeCommand:
        return measuring && host.CheckAdminMode(TRUE);
    case kAutoPageChangeCommand:
        return host.CheckAdminMode(TRUE) && (measuring || layoutMode);
    case kAlarmHistoryCommand:
    case kMessageHistoryCommand:
        return measuring;
    case kPresetMessageCommand:
        return measuring && !IsMonitor();
    case kExpressionCommand:
        return measuring && host.CheckAdminMode(TRUE);
    case kLastValueCommand:
        return measuring;
    case kRecordStartCommand:
        return !IsMonitor() && measuring && !IsRecording();
    case kRecordStopCommand:
        return !IsMonitor() && measuring && IsRecording();
    default:
        return TRUE;
    }
}

namespace {

// The commands the frame runs itself once their enable rule allows them.
bool IsGatedCommand(UINT id)
{
    if (id >= CMainFrameExt::kFirstPresetCommand && id <= CMainFrameExt::kLastPresetCommand)
        return true;
    switch (id) {
    case CMainFrameExt::kConditionSettingsCommand:
    case CMainFrameExt::kSaveIntervalCommand:
    case CMainFrameExt::kEnvironmentCommand:
    case CMainFrameExt::kSampleInfoCommand:
    case CMainFrameExt::kAlarmChangeCommand:
    case CMainFrameExt::kAutoPageChangeCommand:
    case CMainFrameExt::kAlarmHistoryCommand:
    case CMainFrameExt::kMessageHistoryCommand:
    case CMainFrameExt::kPresetMessageCommand:
    case CMainFrameExt::kFreeMessageCommand:
    case CMainFrameExt::kRecordStartCommand:
    case CMainFrameExt::kRecordStopCommand:
    case CMainFrameExt::kMessageBarButtonCommand:
    case CMainFrameExt::kViewerCommand:
    case CMainFrameExt::kExpressionCommand:
    case CMainFrameExt::kLastValueCommand:
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CMainFrameExt::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (IsBusy()) {
        ui->Enable(FALSE);
        return TRUE;
    }
    const UINT id = ui->m_nID;
    // The message combo box takes the message commands' state; its
    // notifications are the box's own.
    if (IsMessageCommand(id)) {
        UpdateMessageCommand(ui);
        return TRUE;
    }
    const bool ours = id == kStartCommand || id == kStopCommand || IsGatedCommand(id);
    if (!ours || Host() == nullptr)
        return CMainFrame::OnUpdateCommandUI(ui);
    ui->Enable(IsCommandEnabled(id) ? TRUE : FALSE);
    return TRUE;
}

// A command that reaches the frame while disabled (a key, another window)
// does nothing, as its menu item would not have offered it.
BOOL CMainFrameExt::DispatchMeasurementCommand(UINT id)
{
    if (!IsGatedCommand(id))
        return FALSE;
    if (Host() == nullptr || !IsCommandEnabled(id))
        return TRUE;
    if (id >= kFirstPresetCommand && id <= kLastPresetCommand) {
        Host()->AddPresetMessage(static_cast<int>(id - kFirstPresetCommand) + 1);
        return TRUE;
    }
    switch (id) {
    case kConditionSettingsCommand:
        Host()->RunConditionSelection();
        break;
    case kSaveIntervalCommand:
        OnChangeSaveInterval();
        break;
    case kEnvironmentCommand:
        OnEnvironmentSettings();
        break;
    case kSampleInfoCommand:
        OnSampleInfo();
        break;
    case kAlarmChangeCommand:
        OnAlarmChange();
        break;
    case kAutoPageChangeCommand:
        OnAutoPageChangeSettings();
        break;
    case kAlarmHistoryCommand:
        Host()->RunAlarmHistory();
        break;
    case kMessageHistoryCommand:
        Host()->RunMessageHistory();
        break;
    case kPresetMessageCommand:
        OnPresetMessages();
        break;
    case kFreeMessageCommand:
        OnFreeMessage();
        break;
    case kRecordStartCommand:
        OnRecordStart();
        break;
    case kMessageBarButtonCommand:
        OnMessageBarButton();
        break;
    case kViewerCommand:
        StartViewer();
        break;
    case kExpressionCommand:
        EditExpressions();
        break;
    case kLastValueCommand:
        LoadLastValues();
        break;
    default:
        OnRecordStop();
        break;
    }
    return TRUE;
}

void CMainFrameExt::OnChangeSaveInterval()
{
    CMeasurementHost& host = *Host();
    if (!host.CheckAdminMode(FALSE))
        return;
    const CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    int saveInterval = header.SaveInterval;
    if (!RunSaveIntervalDialog(header.Interval, saveInterval))
        return;
    ApplySaveInterval(
        saveInterval, saveInterval > header.Interval ? static_cast<INT64>(host.DisplayScan().GetTime()) * 1000 : 0);
}

BOOL CMainFrameExt::RunSaveIntervalDialog(int interval, int& saveInterval)
{
    CIntervalSetDlg dialog(interval, saveInterval, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    saveInterval = dialog.GetSaveInterval();
    return TRUE;
}

void CMainFrameExt::OnSampleInfo()
{
    CSampleInfoDisp dialog(this);
    dialog.DoModal();
}

void CMainFrameExt::OnAlarmChange()
{
    if (!Host()->CheckAdminMode(FALSE))
        return;
    RunAlarmChangeDialog();
}

void CMainFrameExt::OnEnvironmentSettings()
{
    CMeasurementHost& host = *Host();
    if (!RunEnvironmentDialog(IsMeasuring()))
        return;
    CSharedMemoryBlock& block = host.SharedMemory();
    if (!IsMonitor() && block.IsMapped())
        block.SetDataFolder(host.Settings().DataPath);
    ReattachLayoutObjects();
    if (CVexa95View* view = GetPageView())
        view->ApplyBackgroundColor();
    host.SaveSettings();
    UpdateViews(CVexa95View::kHintRedraw);
    Invalidate();
}

void CMainFrameExt::ReattachLayoutObjects()
{
    CFrameHost* frameHost = GetFrameHost();
    if (frameHost == nullptr)
        return;
    CMeasurementHost& host = *Host();
    if (IsMeasuring() || host.IsLayoutChangeMode()) {
        if (CGraphLayout* layout = frameHost->GetCurrentLayout())
            layout->AttachObjects();
        return;
    }
    CGraphLayout* startup = frameHost->GetBootLayout();
    if (startup == nullptr)
        return;
    host.SetLoadingBootLayout(TRUE);
    startup->AttachObjects();
    host.SetLoadingBootLayout(FALSE);
}

// The settings land in the stored condition only; the running set keeps its
// own copy. A condition that does not load is not saved, which would leave an
// empty condition file behind.
void CMainFrameExt::OnAutoPageChangeSettings()
{
    CMeasurementHost& host = *Host();
    if (!host.CheckAdminMode(FALSE))
        return;
    AUTO_PAGE_CHANGE settings = host.GetCurrentCondition()->GetCondition()->AutoPageChange;
    if (!RunAutoPageChangeDialog(settings))
        return;
    const std::string& name = host.Settings().ActiveTitle;
    std::unique_ptr<CConditionInfoAll> stored(CreateConditionSet());
    if (!stored || !stored->Load(name, false, nullptr)) {
        WriteLog("自動画面切替設定を保存できません。計測条件の読み込みに失敗しました。(%s)\n", name.c_str());
        return;
    }
    stored->GetCondition()->AutoPageChange = settings;
    if (!stored->Save(name, nullptr))
        WriteLog("自動画面切替設定を保存できません。計測条件の保存に失敗しました。(%s)\n", name.c_str());
}

// A condition that does not load is not saved, which would leave an empty
// condition file behind; the running condition keeps the texts.
void CMainFrameExt::OnPresetMessages()
{
    CMeasurementHost& host = *Host();
    if (!host.CheckAdminMode(FALSE))
        return;
    CConditionInfo& record = *host.GetCurrentCondition()->GetCondition();
    std::vector<std::string> texts(record.PresetMessages.begin(), record.PresetMessages.end());
    if (!host.RunPresetMessageDialog(texts))
        return;
    for (std::size_t i = 0; i < record.PresetMessages.size() && i < texts.size(); ++i)
        record.PresetMessages[i] = texts[i];
    host.SetPresetMessages(texts);
    FillMessageCombo(FALSE);
    const std::string& name = host.Settings().ActiveTitle;
    std::unique_ptr<CConditionInfoAll> stored(CreateConditionSet());
    if (!stored || !stored->Load(name, false, nullptr)) {
        WriteLog("メッセージ設定を保存できません。計測条件の読み込みに失敗しました。(%s)\n", name.c_str());
        return;
    }
    stored->GetCondition()->PresetMessages = record.PresetMessages;
    if (!stored->Save(name, nullptr))
        WriteLog("メッセージ設定を保存できません。計測条件の保存に失敗しました。(%s)\n", name.c_str());
}

void CMainFrameExt::OnFreeMessage()
{
    if (Host()->EnterFreeMessage())
        FillMessageCombo(FALSE);
}

void CMainFrameExt::OnRecordStart()
{
    ResumeRecording();
}

void CMainFrameExt::OnRecordStop()
{
    if (!Host()->CheckAdminMode(FALSE))
        return;
    if (ShowMessageBox(this, "記録を停止します。よろしいですか？(y/n)", std::string(), MB_YESNO) != IDYES)
        return;
    SuspendRecording();
}

BOOL CMainFrameExt::RunEnvironmentDialog(BOOL measuring)
{
    return Host()->RunEnvironmentDialog(measuring, this);
}

BOOL CMainFrameExt::RunAutoPageChangeDialog(AUTO_PAGE_CHANGE& settings)
{
    CAutoPageChangeSetDlg dialog(Host()->GetCurrentCondition(), settings, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    settings = dialog.GetSettings();
    return TRUE;
}

BOOL CMainFrameExt::RunAlarmChangeDialog()
{
    return Host()->RunAlarmChangeList();
}
