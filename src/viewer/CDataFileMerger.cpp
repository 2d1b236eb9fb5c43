/*
 * Appends the records of several data files, in list order, to one new file. Merge opens the first
 * file to create the output from its condition, closes it, and then runs every file, the first
 * included, through MergeFile. m_output stays open throughout, and the settings are marked for
 * rewriting before it closes. CopyRecords leaves the file's last record time and interval in
 * members, from which ContinuesPredecessor decides whether the next file follows on without a gap.
 */
#include "viewer/CDataFileMerger.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/SbdFormat.h"
#include "core/OperationLog.h"
#include "model/ScanChannels.h"
#include "viewer/ListedChannels.h"

#include <utility>

namespace {

// 10 seconds and 250 milliseconds give 10250.
INT64 RecordTimeMs(CZmDataFile& file, int index)
{
    int milliseconds = 0;
    const INT64 seconds = file.GetRecordTime(index, &milliseconds);
    return seconds * 1000 + milliseconds;
}

std::unique_ptr<CZmDataFile> OpenInput(const std::string& path)
{
    std::unique_ptr<CZmDataFile> file(NewDataFile());
    if (file && file->Open(path, CZmDataFile::kModeRead))
        return file;
    WriteLog("結合するデータファイルを開けません [%s]\n", path.c_str());
    return nullptr;
}

} // namespace

CDataFileMerger::CDataFileMerger(std::vector<std::string> files, std::vector<int> channels)
    : m_files(std::move(files))
    , m_channels(std::move(channels))
{
}

// Defined here, where the types behind the unique_ptr members are complete.
CDataFileMerger::~CDataFileMerger() = default;

BOOL CDataFileMerger::Merge(const std::string& outputPath)
{
    if (m_files.empty())
        return FALSE;
    const std::unique_ptr<CZmDataFile> first = OpenInput(m_files.front());
    if (!first)
        return FALSE;
    const BOOL created = CreateOutput(*first, outputPath);
    // Closed before the loop below opens the same path again through MergeFile.
    first->Close();
    if (!created)
        return FALSE;
    BOOL merged = TRUE;
    // Stops at the first file that fails; the records written until then stay in the output, which
    // is still closed below.
    for (std::size_t i = 0; i < m_files.size() && merged; ++i)
        merged = MergeFile(m_files[i], i == 0);
    if (m_historiesCopied)
        MarkHistoriesChanged();
    const BOOL closed = m_output->Close();
    return merged && closed ? TRUE : FALSE;
}

BOOL CDataFileMerger::CreateOutput(CZmDataFile& first, const std::string& outputPath)
{
    if (!ReadDataFileCondition(first, m_merged) || m_merged.GetCondition() == nullptr) {
        WriteLog("結合するデータファイルの計測条件を読めません [%s]\n", first.GetPath().c_str());
        return FALSE;
    }
    // Must precede opening the output and building m_target: both take their channels from the
    // reduced m_merged, so the file's table and the copied values agree.
    if (!m_channels.empty())
        KeepListedChannels(m_merged, m_channels);
    CConditionInfo& condition = *m_merged.GetCondition();
    // MergeFile adds the first file's histories like any other's; left in here, they would appear
    // twice.
    condition.HisMsg.Clear();
    condition.HisAlm.Clear();
    m_output.reset(NewDataFile());
    if (!m_output
        || !m_output->Open(
            outputPath, CZmDataFile::kModeCreate, &condition, &m_merged.GetChannelList(), &first.GetFormulaList()))
        return FALSE;
    m_output->SetStartTime(first.GetStartTime());
    // TakeHistories appends to the output's own condition, so that one has to start empty too.
    m_output->GetCondition()->HisMsg.Clear();
    m_output->GetCondition()->HisAlm.Clear();
    m_target = std::make_unique<CGetBuffer>(ScanChannelsOf(m_merged));
    return TRUE;
}

BOOL CDataFileMerger::MergeFile(const std::string& path, bool first)
{
    const std::unique_ptr<CZmDataFile> input = OpenInput(path);
    if (!input)
        return FALSE;
    TakeHistories(*input);
    const BOOL copied = CopyRecords(*input, first);
    input->Close();
    return copied;
}

// The |= evaluates its right side even when the flag is already set, so copying goes on after the
// first success. If nothing is added, the flag stays false and Merge skips MarkHistoriesChanged.
void CDataFileMerger::TakeHistories(CZmDataFile& input)
{
    const CConditionInfo& from = *input.GetCondition();
    CConditionInfo& to = *m_output->GetCondition();
    for (int i = 0; i < from.HisMsg.GetCount(); ++i)
        m_historiesCopied |= to.HisMsg.AddCopy(*from.HisMsg.GetAt(i)) != FALSE;
    for (int i = 0; i < from.HisAlm.GetCount(); ++i)
        m_historiesCopied |= to.HisAlm.AddCopy(*from.HisAlm.GetAt(i)) != FALSE;
}

// Setting the condition again makes closing rewrite the settings block.
void CDataFileMerger::MarkHistoriesChanged()
{
    CConditionInfo condition;
    condition.CopyFrom(*m_output->GetCondition());
    m_output->SetCondition(condition);
}

BOOL CDataFileMerger::CopyRecords(CZmDataFile& input, bool first)
{
    // Laid out for all of the input's channels, not the reduced list, because m_channels holds
    // positions in the input's table.
    CGetBuffer source(ScanChannelsOf(input.GetChannelList()));
    // Must be decided before the loop's end, where the predecessor's values are overwritten with
    // this file's.
    bool markPending = !first && !ContinuesPredecessor(input);
    const int count = input.GetRecordCount();
    for (int i = 0; i < count; ++i) {
        if (input.ReadRecord(i, source) <= 0)
            continue;
        CGetBuffer* record = &source;
        if (!m_channels.empty()) {
            CopyListedValues(source, m_channels, *m_target);
            record = m_target.get();
        }
        // The mark goes on the first record that can be read, which need not be record 0, and on
        // the buffer that is written, after the listed values are copied.
        if (markPending) {
            record->SetStatusFlags(kSbdReopenedMark, CGetBuffer::kSetFlags);
            markPending = false;
        }
        if (m_output->AppendRecord(*record, CZmDataFile::kMarkReopened) == -1) {
            WriteLog("結合したデータファイルに書き込めません [%s]\n", m_output->GetPath().c_str());
            return FALSE;
        }
    }
    // A file without records breaks the chain: the next file that has records is marked, whatever
    // its times.
    m_hasPredecessor = count > 0;
    if (m_hasPredecessor)
        m_lastRecordMs = RecordTimeMs(input, count - 1);
    m_lastSaveInterval = input.GetCondition()->SaveInterval;
    return TRUE;
}

// The same recording interval, and the first record exactly one interval
// after the predecessor's last.
bool CDataFileMerger::ContinuesPredecessor(CZmDataFile& input) const
{
    // The interval is in milliseconds like the times: with 500 and a last record at 10250, only a
    // first record at 10750 continues. The count is tested before record 0 is asked for its time.
    return m_hasPredecessor && input.GetRecordCount() > 0 && input.GetCondition()->SaveInterval == m_lastSaveInterval
        && RecordTimeMs(input, 0) == m_lastRecordMs + m_lastSaveInterval;
}
