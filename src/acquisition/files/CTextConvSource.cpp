/*
 * Feeds a text conversion from the running measurement's store or from a data file and hides the
 * difference behind Read. Taking either one fills the condition, the scan, the index range and the
 * end times, so this must have succeeded before WriteText runs. WriteText then lets a writer pull
 * the records by index through a callback into the one scan.
 */
#include "acquisition/files/CTextConvSource.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CTextConvWriter.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "model/ModelFactories.h"
#include "model/ScanChannels.h"

CTextConvSource::CTextConvSource() = default;

CTextConvSource::~CTextConvSource()
{
    if (m_file && m_file->IsOpen())
        m_file->Close();
}

void CTextConvSource::TakeMeasurement(
    const CConditionInfoAll& condition, CDataMem& store, const std::string& dataFilePath)
{
    m_store = &store;
    m_path = dataFilePath;
    m_condition.reset(CreateConditionSet());
    m_condition->CopyFrom(condition);
    m_scan = std::make_unique<CGetBuffer>(ScanChannelsOf(*m_condition));
    m_last = store.GetRecordCount() - 1;
    m_first = store.GetFirstIndex();
    m_firstTime = store.GetRecordTime(m_first);
    m_lastTime = store.GetRecordTime(-1);
}

BOOL CTextConvSource::OpenDataFile(const std::string& path)
{
    m_path = path;
    m_file.reset(CreateDataFile());
    if (!m_file->Open(path, CZmDataFile::kModeRead)) {
        WriteLog("テキスト変換: データファイルを開けません [%s]\n", path.c_str());
        return FALSE;
    }
    m_condition.reset(CreateConditionSet());
    if (!ReadDataFileCondition(*m_file, *m_condition))
        WriteLog("テキスト変換: データファイルの条件を読めません [%s]\n", path.c_str());
    // The scan is laid out from the file's own channel list, not from the condition, which may
    // have failed to read.
    m_scan = std::make_unique<CGetBuffer>(ScanChannelsOf(m_file->GetChannelList()));
    m_first = 0;
    // A file without records gives the range 0 to -1, so the writer's loop reads nothing.
    m_last = m_file->GetRecordCount() - 1;
    m_firstTime = m_file->GetRecordTime(0);
    m_lastTime = m_file->GetRecordTime(-1);
    return TRUE;
}

bool CTextConvSource::WriteText(CTextOutputFile& output, const TEXTCONV_OPTIONS& options)
{
    // A new writer per call starts the thinning and the message position afresh.
    CTextConvWriter writer(*m_condition, options, m_firstTime);
    return writer.Write(
        output, m_first, m_last, *m_scan, [this](INT64 index, CGetBuffer& scan) { return Read(index, scan); });
}

BOOL CTextConvSource::Read(INT64 index, CGetBuffer& scan)
{
    if (m_file)
        return m_file->ReadRecord(static_cast<int>(index), scan) > 0 ? TRUE : FALSE;
    return m_store->ReadRecord(index, scan);
}
