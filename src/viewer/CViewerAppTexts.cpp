// The texts the viewer answers from the loaded data set: titles, counts,
// times, the channel list's rows and the system-information items.

#include "viewer/CViewerApp.h"

#include "acquisition/files/CDataMem.h"
#include "app/shared/CFunctionKeySetDlg.h"
#include "app/shared/SystemInfoInputs.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"

namespace {

constexpr char kEditMark[] = "編集";

std::string FileNameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Items that need instruments or a recording control.
bool IsInstrumentItem(int type)
{
    return type == 10 || type == 11 || type == 15;
}

} // namespace

std::string CViewerApp::GetEditModeTitle() const
{
    if (!IsMeasuring())
        return FormatText("%s %s", GetProgramTitle().c_str(), kEditMark);
    const std::string& path = m_selection.Files.empty() ? GetDataFilePath() : m_selection.Files.front();
    return FormatText("%s - %s %s", FileNameOf(path).c_str(), GetProgramTitle().c_str(), kEditMark);
}

std::string CViewerApp::GetRecordCountText() const
{
    return FormatText("%8d", m_dataStore ? static_cast<int>(m_dataStore->GetRecordCount()) : 0);
}

void CViewerApp::FormatTimeText(std::string& text, int style) const
{
    if (m_condition)
        CSystemInfoServices::FormatTimeStyle(style, m_condition->StartTime, text);
}

void CViewerApp::GetChannelListHeader(std::vector<CViewerChannelList::Column>& columns)
{
    m_channelList.GetChannelListHeader(columns);
}

void CViewerApp::LoadChannelListWidths(CListCtrlEx& list)
{
    m_channelList.LoadChannelListWidths(list, *m_profile);
}

void CViewerApp::GetChannelListRow(const CConditionInfoAll& set, CListCtrlEx& list, int row) const
{
    m_channelList.GetChannelListRow(set, list, row);
}

void CViewerApp::BuildSystemInfoTables()
{
    m_systemInfo.BuildSystemInfoTables(GetOptionBits(), false);
}

BOOL CViewerApp::FormatSystemInfo(int type, int format, std::string& text)
{
    return IsInstrumentItem(type) ? FALSE : CVexa95AppBase::FormatSystemInfo(type, format, text);
}

void CViewerApp::FillMeasurementInputs(SystemInfoInputs& inputs) const
{
    inputs.MonitorOnly = FALSE;
    inputs.FileStartTime = inputs.StartTime;
    inputs.WrittenRecords = m_dataStore ? m_dataStore->GetRecordCount() : 0;
}

void CViewerApp::RunFunctionKeyDialog()
{
    CFunctionKeySetDlg dialog(CFunctionKeySetDlg::ViewerForm {}, m_pMainWnd);
    dialog.DoModal();
}
