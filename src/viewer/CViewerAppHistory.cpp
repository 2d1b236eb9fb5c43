// The histories of the loaded data set: messages added while it is shown,
// and the alarm rows read from the logs beside its files.

#include "viewer/CViewerApp.h"

#include "acquisition/files/CDataMem.h"
#include "app/shared/CAlarmLogServices.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "ui/frame/CMainFrame.h"

BOOL CViewerApp::SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record)
{
    CConditionInfo* header = m_condition ? m_condition->GetCondition() : nullptr;
    if (!record || header == nullptr)
        return FALSE;
    CHisMsgInfo& history = header->HisMsg;
    history.Lock();
    const bool known = history.Find(record->TimeMil) != FALSE;
    if (!known) {
        history.Add(std::move(record));
        history.SortByTime(FALSE);
    }
    history.Unlock();
    if (known)
        return FALSE;
    header->SetChanged(1);
    if (m_dataStore)
        m_dataStore->SetModified(TRUE);
    if (m_pMainWnd != nullptr)
        m_pMainWnd->PostMessage(CMainFrame::kHistoryNoticeMessage, 0, 0);
    return TRUE;
}

int CViewerApp::ListAlarmFiles(std::vector<std::string>& files)
{
    std::vector<std::string> dataFiles = m_selection.Files;
    if (dataFiles.empty() && !GetDataFilePath().empty())
        dataFiles.push_back(GetDataFilePath());
    return ListDataFileAlarmFiles(dataFiles, files);
}

int CViewerApp::LoadAlarmRows()
{
    m_alarmRows.clear();
    if (!IsMeasuring())
        return 0;
    std::vector<std::string> files;
    ListAlarmFiles(files);
    for (const std::string& file : files)
        ReadAlarmFile(file, m_alarmRows);
    return static_cast<int>(m_alarmRows.size());
}
