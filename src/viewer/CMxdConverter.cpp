#include "viewer/CMxdConverter.h"

#include "acquisition/files/CDataMem.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "viewer/CViewerDoc.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <climits>

CMxdConverter::CMxdConverter(const CConditionInfoAll& condition, CDataMem& store)
    : m_condition(condition)
    , m_store(store)
    , m_scan(ScanChannelsOf(condition))
    , m_measured(condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels))
{
}

int CMxdConverter::ChannelBase(const CConditionInfoAll& condition, int position)
{
    const CConditionInfo* header = condition.GetCondition();
    if (header == nullptr)
        return 0;
    const int recorders
        = std::min({ position, header->RecorderMax, static_cast<int>(header->RecorderChannelMax.size()) });
    int base = 0;
    for (int r = 0; r < recorders; ++r)
        base += header->RecorderChannelMax[static_cast<std::size_t>(r)];
    return base;
}

BOOL CMxdConverter::Convert(int position, const std::vector<std::string>& kind1, const std::vector<std::string>& kind2)
{
    if (kind1.empty())
        return FALSE;
    const int base = ChannelBase(m_condition, position);
    const std::size_t files = kind1.size() + kind2.size();
    m_stepsByRecord = files == 1;
    if (!m_stepsByRecord) {
        m_progress.Open(static_cast<int>(std::min<std::size_t>(files, INT_MAX)));
        m_progressOpen = true;
    }
    int widest = 0;
    for (const std::string& path : kind1) {
        if (LoadFile(path)) {
            widest = std::max(widest, m_file.ChannelCount());
            if (position == 0)
                AppendRecords();
            else
                SetChannels(base);
        }
        m_file.Unload();
        StepFile();
        if (m_stopped)
            break;
    }
    for (std::size_t i = 0; i < kind2.size() && !m_stopped && m_store.GetRecordCount() > 0; ++i) {
        if (LoadFile(kind2[i]))
            SetChannels(base + widest);
        m_file.Unload();
    }
    StepFile();
    m_progress.Close();
    return TRUE;
}

bool CMxdConverter::LoadFile(const std::string& path)
{
    if (!m_file.Load(path)) {
        WriteLog("MXDファイルを読み込めません [%s]\n", path.c_str());
        return false;
    }
    if (m_file.HasBytesBeyondFirstBlock())
        WriteLog("MXDファイルの先頭ブロックの後は読み込みません [%s]\n", path.c_str());
    const int records = m_file.RecordCount(0);
    if (records == 0 || m_file.ChannelCount() == 0)
        return false;
    if (m_stepsByRecord && !m_progressOpen) {
        m_progress.Open(records);
        m_progressOpen = true;
    }
    return true;
}

// Records whose time the data file cannot hold are left out; a store that
// cannot grow ends the conversion, keeping what it holds.
void CMxdConverter::AppendRecords()
{
    const CMWFile::Time start = m_file.StartTime();
    const int records = m_file.RecordCount(0);
    const int channels = std::min(m_file.ChannelCount(), m_measured);
    for (int r = 0; r < records && !m_stopped; ++r) {
        CMWFile::Time time;
        m_file.RecordTime(0, r, time);
        const INT64 seconds = start.seconds + time.seconds;
        if (seconds >= INT_MIN && seconds <= INT_MAX) {
            m_scan.SetTime(static_cast<int>(seconds), time.milliseconds);
            for (int c = 0; c < channels; ++c)
                m_scan.SetChannelValue(c, m_file.Value(0, r, c));
            if (m_store.AppendRecord(m_scan) == -1) {
                ShowMessageBox(nullptr, CViewerDoc::kNoMoreMemory, "警告", MB_OK | MB_ICONEXCLAMATION);
                m_stopped = true;
            }
        }
        StepRecord();
    }
}

void CMxdConverter::SetChannels(int firstChannel)
{
    const CMWFile::Time start = m_file.StartTime();
    INT64 index = m_store.FindRecordByTime64(start.seconds, start.milliseconds, 0);
    if (index < 0)
        return;
    const int records = m_file.RecordCount(0);
    const int channels = std::clamp(m_measured - firstChannel, 0, m_file.ChannelCount());
    const INT64 stored = m_store.GetRecordCount();
    for (int r = 0; r < records && index < stored && !m_stopped; ++r, ++index) {
        for (int c = 0; c < channels; ++c)
            m_store.SetValue(index, firstChannel + c, m_file.Value(0, r, c));
        StepRecord();
    }
}

void CMxdConverter::StepFile()
{
    if (!m_stepsByRecord)
        Step();
}

void CMxdConverter::StepRecord()
{
    if (m_stepsByRecord)
        Step();
}

void CMxdConverter::Step()
{
    if (m_progressOpen && m_progress.Step())
        m_stopped = true;
}
