#include "acquisition/files/CZmDataFile.h"
#include "core/IniFile.h"
#include "model/ScanChannels.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/RecordValues.h"
#include "acquisition/record/ScanValues.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/ListSizeCheck.h"
#include "model/ModelFactories.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>

static_assert(kSbdMaxRecordSize == CGetBuffer::kMaxValueBytes + kSbdRecordHeadSize);

namespace {

DataFileFactory g_dataFileFactory = &CreateDataFile;

std::string FormatLocalTime(std::time_t time)
{
    std::tm local {};
    localtime_r(&time, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
    return text;
}

std::string CTimeText(std::time_t time)
{
    char text[32] = {};
    ctime_r(&time, text);
    return text;
}

} // namespace

CZmDataFile* CreateDataFile()
{
    return new CZmDataFile;
}

void SetDataFileFactory(DataFileFactory factory)
{
    g_dataFileFactory = factory ? factory : &CreateDataFile;
}

CZmDataFile* NewDataFile()
{
    return g_dataFileFactory();
}

CZmDataFile::CZmDataFile()
    : m_settings(std::make_unique<IniFile>())
    , m_template(std::make_unique<CGetBuffer>())
{
}

CZmDataFile::~CZmDataFile() = default;

void CZmDataFile::ResetForOpen(const std::string& path, int mode)
{
    m_file.Close();
    m_condition.reset(CreateConditionInfo());
    m_settingsChanged = FALSE;
    m_open = FALSE;
    m_appendMode = FALSE;
    m_firstAppendDone = FALSE;
    m_lastSeconds = -10000;
    m_lastMilliseconds = 0;
    m_lastHeaderCommit = 0;
    ClearSettings();
    m_path = path;
    m_mode = mode;
    m_oldFormat = FALSE;
    m_startTime = 0;
}

BOOL CZmDataFile::Open(const std::string& path, int mode, const CConditionInfo* condition,
    const DispChannelList* channels, const std::vector<std::string>* formulas, int recordSize)
{
    ResetForOpen(path, mode);
    const int kind = mode & 0xF;
    const bool writable = kind != kModeRead;
    const bool creating = kind == kModeCreate || kind == kModeAppend;
    if (!OpenHandle(path, writable, creating))
        return FALSE;
    const CSbdFile::HeaderState state = m_file.ReadHeader();
    BOOL opened = FALSE;
    if (state == CSbdFile::HeaderState::Valid && kind != kModeCreate)
        opened = ReadFile();
    else if (creating && (kind == kModeCreate || state == CSbdFile::HeaderState::Short))
        opened
            = condition ? CreateFile(*condition, channels, formulas, recordSize, std::time(nullptr)) : FailOpen(TRUE);
    else
        opened = FailOpen(FALSE);
    return opened ? MarkOpen() : FALSE;
}

BOOL CZmDataFile::CreateCopyOf(const std::string& path, const CZmDataFile& source)
{
    if (!source.m_condition)
        return FALSE;
    ResetForOpen(path, kModeCreate);
    if (!OpenHandle(path, true, true))
        return FALSE;
    if (!CreateFile(
            *source.m_condition, &source.m_channels, &source.m_formulas, source.GetRecordSize(), source.m_startTime))
        return FALSE;
    return MarkOpen();
}

BOOL CZmDataFile::OpenHandle(const std::string& path, bool writable, bool creating)
{
    if (m_condition && m_file.Open(path, writable, creating))
        return TRUE;
    WriteLog("ファイルオープンエラー [%s] [%u] %s\n", path.c_str(), static_cast<unsigned>(m_file.Error()),
        GetErrnoText(m_file.Error()).c_str());
    m_condition.reset();
    return FALSE;
}

BOOL CZmDataFile::MarkOpen()
{
    m_open = TRUE;
    m_lastHeaderCommit = CAcquisitionClock::Current().TickMilliseconds();
    return TRUE;
}

// Only a file too short to hold a header is removed: whatever else is on
// disk stays, also when a reading mode meets a short file.
BOOL CZmDataFile::FailOpen(BOOL removeShortFile)
{
    const bool isShort = m_file.GetSize() < kSbdHeaderSize;
    const bool writable = m_file.IsWritable();
    m_file.Close();
    if (removeShortFile && writable && isShort)
        win::DeleteFile(m_path);
    ClearSettings();
    m_condition.reset();
    return FALSE;
}

BOOL CZmDataFile::CreateFile(const CConditionInfo& condition, const DispChannelList* channels,
    const std::vector<std::string>* formulas, int recordSize, INT64 startTime)
{
    m_condition->CopyFrom(condition);
    m_startTime = startTime;
    PruneMessages();
    const long long count = static_cast<long long>(m_condition->ChannelMax) + m_condition->CalcChannelMax;
    for (int i = 0; channels && i < count && i < static_cast<int>(channels->size()); ++i) {
        std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
        if (!channel || !(*channels)[static_cast<std::size_t>(i)])
            return FailOpen(FALSE);
        channel->CopyFrom(*(*channels)[static_cast<std::size_t>(i)]);
        m_channels.push_back(std::move(channel));
    }
    if (formulas)
        m_formulas = *formulas;
    StoreSettings();
    StoreFormulas();
    m_template->BuildLayout(ScanChannelsOf(m_channels));
    const int size = recordSize > 0 ? recordSize : m_template->GetScanRecordSize();
    const std::string text = m_settings->GetText();
    if (size < kSbdRecordHeadSize || size > kSbdMaxRecordSize
        || static_cast<std::int64_t>(text.size()) > kSbdMaxSettingsText) {
        WriteLog(
            "データファイルを作成できません [%s] RecordSize=%d 設定 %zu バイト\n", m_path.c_str(), size, text.size());
        return FailOpen(FALSE);
    }
    if (!m_file.Create(text, size, m_startTime))
        return FailOpen(FALSE);
    PrepareStaging();
    return TRUE;
}

BOOL CZmDataFile::ReadFile()
{
    m_oldFormat = m_file.Header().Version == kSbdRelativeTimeVersion;
    std::string text;
    if (!m_file.ReadSettingsText(text))
        return FailOpen(FALSE);
    if (text.size() >= kSbdMinimumSettingsText)
        m_settings->Parse(text.data());
    m_startTime = GetSbdHeaderTime(m_file.Header());
    if (m_startTime < 0) {
        SBD_RECORD_HEAD head {};
        m_startTime = m_file.GetRecordCount() > 0 && m_file.ReadRecordHead(0, head) ? head.Seconds : 0;
    }
    m_condition->Load(*m_settings, kSbdConditionSection);
    if (!LoadChannels())
        return FailOpen(FALSE);
    m_formulas.clear();
    const int formulaCount = BoundedListSize(kSbdFormulaSection, kSbdFormulaCountKey,
        m_settings->GetInt(kSbdFormulaSection, kSbdFormulaCountKey, 0), kMaxFormulaLines);
    for (int i = 0; i < formulaCount; ++i)
        m_formulas.push_back(m_settings->GetString(kSbdFormulaSection, SbdFormulaKey(i)));
    if ((m_mode & 0xF) == kModeAppend) {
        m_appendMode = TRUE;
        if (m_file.GetRecordCount() > 0)
            m_lastSeconds = GetRecordTime(-1);
    }
    PruneMessages();
    m_template->BuildLayout(ScanChannelsOf(m_channels));
    PrepareStaging();
    return TRUE;
}

BOOL CZmDataFile::LoadChannels()
{
    const int measured = m_condition->ChannelMax;
    const int computed = m_condition->CalcChannelMax;
    if (measured < 0 || computed < 0 || measured > CGetBuffer::kMaxChannels - computed || measured + computed <= 0)
        return FALSE;
    const int count = measured + computed;
    const bool currentLayout = m_condition->FileVersion == kSbdCurrentFileVersion;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CDispChannelInfo> channel;
        if (m_oldFormat) {
            channel = LoadOldChannel(i);
        } else {
            channel.reset(CreateDispChannelInfo());
            if (channel)
                channel->Load(*m_settings, SbdChannelSection(i + 1, currentLayout));
        }
        if (!channel)
            return FALSE;
        m_channels.push_back(std::move(channel));
    }
    return TRUE;
}

// Old files name measured and computed channels apart and carry no channel
// name; the converted channel is kept under the current section name so that
// a later settings rewrite writes the current layout.
std::unique_ptr<CDispChannelInfo> CZmDataFile::LoadOldChannel(int index)
{
    std::unique_ptr<CDispChannelInfo> channel(CreateDispChannelInfo());
    if (!channel)
        return channel;
    const int measured = m_condition->ChannelMax;
    if (index < measured) {
        channel->Load(*m_settings, SbdChannelSection(index + 1, false));
        channel->ChannelNoName = FormatText("%03d", index + 1);
        channel->ChannelType = 0;
    } else {
        const int number = index - measured + 1;
        channel->Load(*m_settings, SbdOldComputedChannelSection(number));
        channel->ChannelNoName = FormatText("CH%d", number);
        channel->ChannelType = 4;
        channel->DataType = kScanFloat;
    }
    channel->Save(*m_settings, SbdChannelSection(index + 1));
    return channel;
}

void CZmDataFile::StoreSettings()
{
    m_condition->Save(*m_settings, kSbdConditionSection);
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_channels[i]->Save(*m_settings, SbdChannelSection(static_cast<int>(i) + 1));
}

void CZmDataFile::StoreFormulas()
{
    m_settings->DeleteSection(kSbdFormulaSection);
    m_settings->SetInt(kSbdFormulaSection, kSbdFormulaCountKey, static_cast<int>(m_formulas.size()));
    for (std::size_t i = 0; i < m_formulas.size(); ++i)
        m_settings->SetString(kSbdFormulaSection, SbdFormulaKey(static_cast<int>(i)), m_formulas[i]);
}

void CZmDataFile::PrepareStaging()
{
    const std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(m_file.GetRecordSize()),
        static_cast<std::size_t>(CGetBuffer::kMaxValueBytes + kSbdRecordHeadSize));
    m_staging.assign(size, 0);
}

// FALSE when the changed settings or the header could not be written; the
// file is closed either way.
BOOL CZmDataFile::Close()
{
    bool written = true;
    if (m_open && m_file.IsWritable()) {
        if (m_settingsChanged) {
            StoreSettings();
            written = m_file.WriteSettingsBehindRecords(m_settings->GetText());
            if (!written) {
                WriteLog("データファイルの設定を書き込めません [%s]\n", m_path.c_str());
                m_file.CommitHeader();
            }
        } else {
            written = m_file.CommitHeader();
        }
    }
    m_file.Close();
    ClearSettings();
    m_open = FALSE;
    m_condition.reset();
    return written ? TRUE : FALSE;
}

void CZmDataFile::CopyConditionTo(CConditionInfo& condition) const
{
    if (m_condition)
        condition.CopyFrom(*m_condition);
}

void CZmDataFile::SetCondition(const CConditionInfo& condition)
{
    if (!m_condition)
        m_condition.reset(CreateConditionInfo());
    if (!m_condition)
        return;
    m_condition->CopyFrom(condition);
    m_settingsChanged = TRUE;
}

BOOL CZmDataFile::SetChannel(int index, const CDispChannelInfo& channel)
{
    index = std::max(index, 0);
    if (!m_open || index >= static_cast<long long>(GetChannelMax()) + GetCalcChannelMax()
        || index >= static_cast<int>(m_channels.size()))
        return FALSE;
    m_channels[static_cast<std::size_t>(index)]->CopyFrom(channel);
    m_settingsChanged = TRUE;
    return TRUE;
}

CDispChannelInfo* CZmDataFile::GetChannel(int index)
{
    if (index < 0 || index >= static_cast<int>(m_channels.size()))
        return nullptr;
    return m_channels[static_cast<std::size_t>(index)].get();
}

BOOL CZmDataFile::CopyChannelTo(int index, CDispChannelInfo& channel) const
{
    index = std::max(index, 0);
    if (!m_open || index >= static_cast<long long>(GetChannelMax()) + GetCalcChannelMax()
        || index >= static_cast<int>(m_channels.size()))
        return FALSE;
    channel.CopyFrom(*m_channels[static_cast<std::size_t>(index)]);
    return TRUE;
}

int CZmDataFile::GetChannelDecimals(int index) const
{
    index = std::max(index, 0);
    if (!m_open || index >= static_cast<int>(m_channels.size()))
        return 0;
    return m_channels[static_cast<std::size_t>(index)]->GetDecimals();
}

int CZmDataFile::LastIndex(int index) const
{
    return index < 0 || index >= m_file.GetRecordCount() ? m_file.GetRecordCount() - 1 : index;
}

int CZmDataFile::FileTimeOf(const SBD_RECORD_HEAD& head) const
{
    return m_oldFormat ? SbdRelativeRecordTime(head.Seconds, m_startTime) : head.Seconds;
}

int CZmDataFile::ReadRecordHead(int index, BYTE* head)
{
    SBD_RECORD_HEAD record {};
    if (!m_open || m_file.GetRecordCount() <= 0 || !m_file.ReadRecordHead(LastIndex(index), record))
        return -1;
    record.Seconds = FileTimeOf(record);
    StoreSbdRecordHead(head, record);
    return kSbdRecordHeadSize;
}

int CZmDataFile::GetRecordTime(int index, int* milliseconds)
{
    BYTE bytes[kSbdRecordHeadSize];
    if (ReadRecordHead(index, bytes) < 0)
        return -1;
    const SBD_RECORD_HEAD head = LoadSbdRecordHead(bytes);
    if (milliseconds)
        *milliseconds = head.Milliseconds;
    return head.Seconds;
}

int CZmDataFile::ReadRecords(int first, int count, BYTE* buffer)
{
    if (!m_open || first < 0)
        return -1;
    count = std::min(count, m_file.GetRecordCount() - first);
    if (count <= 0)
        return 0;
    const std::size_t size = static_cast<std::size_t>(m_file.GetRecordSize());
    const long long read = m_file.ReadAt(m_file.RecordPosition(first), buffer, size * static_cast<std::size_t>(count));
    if (read < 0)
        return -1;
    const int records = static_cast<int>(read / static_cast<long long>(size));
    if (m_oldFormat) {
        for (int i = 0; i < records; ++i) {
            BYTE* head = buffer + size * static_cast<std::size_t>(i);
            SBD_RECORD_HEAD record = LoadSbdRecordHead(head);
            record.Seconds = FileTimeOf(record);
            StoreSbdRecordHead(head, record);
        }
    }
    return records;
}

int CZmDataFile::ReadRecord(int index, CGetBuffer& scan)
{
    if (!m_open)
        return -1;
    const int count = m_file.GetRecordCount();
    if (count <= 0 || index >= count)
        return 0;
    if (index < 0)
        index = count - 1;
    if (!scan.HasData())
        scan.Assign(*m_template);
    const int scanSize = scan.GetScanRecordSize();
    if (scanSize > m_file.GetRecordSize())
        return -1;
    const long long read = m_file.ReadRecord(index, m_staging.data());
    if (read < 0)
        return -1;
    if (read < scanSize)
        return static_cast<int>(read);
    scan.ReadRecord(m_staging.data(), static_cast<std::size_t>(scanSize));
    if (m_oldFormat) {
        int milliseconds = 0;
        const int seconds = scan.GetTime(&milliseconds);
        scan.SetTime(SbdRelativeRecordTime(seconds, m_startTime), milliseconds);
    }
    return static_cast<int>(read);
}

int CZmDataFile::WriteRecord(int index, const CGetBuffer& scan)
{
    const int scanSize = scan.GetScanRecordSize();
    if (!m_open || !m_file.IsWritable() || index < 0 || scanSize > m_file.GetRecordSize())
        return -1;
    std::fill(m_staging.begin() + scanSize, m_staging.begin() + m_file.GetRecordSize(), BYTE { 0 });
    scan.WriteRecord(m_staging.data());
    return m_file.WriteRecord(index, m_staging.data()) ? m_file.GetRecordSize() : -1;
}

BOOL CZmDataFile::CheckTimeOrder(const CGetBuffer& scan)
{
    int milliseconds = 0;
    const int seconds = scan.GetTime(&milliseconds);
    if (seconds < m_lastSeconds) {
        WriteLog("Data.Time=%s", FormatLocalTime(seconds).c_str());
        WriteLog("m_LastTime=%s", FormatLocalTime(m_lastSeconds).c_str());
        return FALSE;
    }
    if (seconds == m_lastSeconds && milliseconds < m_lastMilliseconds) {
        WriteLog("Data.Time=%s", CTimeText(seconds).c_str());
        WriteLog("Data.msec=%d m_Lastmsec=%d\n", milliseconds, m_lastMilliseconds);
        return FALSE;
    }
    m_lastSeconds = seconds;
    m_lastMilliseconds = milliseconds;
    return TRUE;
}

int CZmDataFile::AppendRecord(CGetBuffer& scan, int flags)
{
    if (!m_open || !m_file.IsWritable())
        return -1;
    if (!(flags & kSkipTimeCheck) && !CheckTimeOrder(scan))
        return 0;
    bool marked = false;
    if (m_appendMode && !m_firstAppendDone) {
        if ((flags & kMarkReopened) && !(scan.GetStatusFlags() & kSbdReopenedMark)) {
            scan.SetStatusFlags(kSbdReopenedMark, CGetBuffer::kSetFlags);
            marked = true;
        }
        m_firstAppendDone = TRUE;
    }
    const int written = WriteRecord(m_file.GetRecordCount(), scan);
    if (marked)
        scan.SetStatusFlags(kSbdReopenedMark, CGetBuffer::kClearFlags);
    if (written < 0 || !FlushHeader(FALSE))
        return -1;
    return written;
}

int CZmDataFile::FindRecordByTime(int seconds, int milliseconds, int step)
{
    const int count = m_file.GetRecordCount();
    if (count <= 1)
        return 0;
    if (!m_open)
        return -1;
    int low = 0;
    int high = count - 1;
    int probe = 0;
    int probeSeconds = 0;
    while (low <= high) {
        probe = low + (high - low) / 2;
        SBD_RECORD_HEAD head {};
        if (!m_file.ReadRecordHead(probe, head))
            return -1;
        probeSeconds = FileTimeOf(head);
        if (probeSeconds == seconds && head.Milliseconds == milliseconds)
            return probe;
        if (seconds < probeSeconds || (seconds == probeSeconds && milliseconds < head.Milliseconds))
            high = probe - 1;
        else
            low = probe + 1;
    }
    // In 64 bits: the times of a damaged file may lie the whole 32-bit range apart.
    if (step > 0 && std::llabs(static_cast<long long>(seconds / step) - probeSeconds / step) > 1)
        return -1;
    return seconds < probeSeconds && probe > 0 ? probe - 1 : probe;
}

int CZmDataFile::FindRecordByTime64(INT64 time, int milliseconds, int step)
{
    return FindRecordByTime(
        static_cast<int>(static_cast<std::uint32_t>(time)), static_cast<std::int16_t>(milliseconds), step);
}

INT64 CZmDataFile::GetFileSize()
{
    return m_open ? m_file.GetSize() : 0;
}

int CZmDataFile::GetChannelMax() const
{
    return m_condition ? m_condition->ChannelMax : 0;
}

int CZmDataFile::GetCalcChannelMax() const
{
    return m_condition ? m_condition->CalcChannelMax : 0;
}

void CZmDataFile::SetStartTime(INT64 time)
{
    if (m_appendMode)
        return;
    SetSbdHeaderTime(m_file.Header(), time);
    m_startTime = time;
    if (m_open && m_file.IsWritable())
        m_file.WriteHeader();
}

std::string CZmDataFile::GetComment() const
{
    return m_condition ? m_condition->Comment : std::string();
}

void CZmDataFile::PruneHistories()
{
    if (!m_condition)
        return;
    PruneMessages();
    m_condition->HisAlm.RemoveBefore(m_startTime * 1000);
}

// Opening keeps every alarm entry; only messages before the start go.
void CZmDataFile::PruneMessages()
{
    if (m_condition)
        m_condition->HisMsg.RemoveBefore(m_startTime * 1000);
}

// A tick counter that ran backwards (wrapped) only restarts the interval.
BOOL CZmDataFile::FlushHeader(BOOL force)
{
    if (!m_open || !m_file.IsWritable())
        return TRUE;
    const DWORD now = CAcquisitionClock::Current().TickMilliseconds();
    if (now < m_lastHeaderCommit && !force) {
        m_lastHeaderCommit = now;
        return TRUE;
    }
    if (!force && now - m_lastHeaderCommit <= kHeaderCommitInterval)
        return TRUE;
    m_lastHeaderCommit = now;
    return m_file.CommitHeader() ? TRUE : FALSE;
}

void CZmDataFile::ClearSettings()
{
    m_channels.clear();
    m_settings->Clear();
}

BOOL CZmDataFile::UpdateSettings(
    const CConditionInfo* condition, const DispChannelList* channels, const std::vector<std::string>* formulas)
{
    if (!m_open || !m_condition)
        return FALSE;
    if (!condition && !channels && !formulas && !m_settingsChanged)
        return TRUE;
    if (condition)
        m_condition->CopyFrom(*condition);
    for (std::size_t i = 0; channels && i < channels->size() && i < m_channels.size(); ++i)
        if ((*channels)[i])
            m_channels[i]->CopyFrom(*(*channels)[i]);
    if (formulas)
        m_formulas = *formulas;
    m_settingsChanged = TRUE;
    if (m_file.GetRecordCount() > 0) {
        int lastMilliseconds = 0;
        const INT64 lastSeconds = GetRecordTime(-1, &lastMilliseconds);
        m_condition->HisMsg.RemoveBefore(m_startTime * 1000);
        m_condition->HisMsg.RemoveAfter(lastSeconds * 1000 + lastMilliseconds);
    }
    m_condition->HisMsg.SortByTime(FALSE);
    StoreSettings();
    StoreFormulas();
    if (m_file.GetRecordCount() == 0)
        return TRUE;
    if (!m_file.IsWritable() || !m_file.ReplaceSettings(m_settings->GetText()))
        return FALSE;
    m_settingsChanged = FALSE;
    return TRUE;
}

BOOL CZmDataFile::CopyFrom(const CZmDataFile& other)
{
    m_file.Close();
    m_condition.reset();
    if (other.m_condition) {
        m_condition.reset(CreateConditionInfo());
        if (m_condition)
            m_condition->CopyFrom(*other.m_condition);
    }
    ClearSettings();
    for (const auto& channel : other.m_channels) {
        std::unique_ptr<CDispChannelInfo> copy(CreateDispChannelInfo());
        if (!copy)
            return FALSE;
        copy->CopyFrom(*channel);
        m_channels.push_back(std::move(copy));
    }
    m_formulas = other.m_formulas;
    *m_settings = *other.m_settings;
    m_path = other.m_path;
    m_mode = other.m_mode;
    m_open = FALSE;
    m_appendMode = other.m_appendMode;
    m_firstAppendDone = other.m_firstAppendDone;
    m_settingsChanged = other.m_settingsChanged;
    m_lastHeaderCommit = other.m_lastHeaderCommit;
    m_startTime = other.m_startTime;
    m_lastSeconds = other.m_lastSeconds;
    m_lastMilliseconds = other.m_lastMilliseconds;
    m_oldFormat = other.m_oldFormat;
    m_template->Assign(*other.m_template);
    m_staging = other.m_staging;
    if (!other.m_open)
        return TRUE;
    if (!m_file.Open(m_path, other.m_file.IsWritable(), false))
        return FALSE;
    m_file.Header() = other.m_file.Header();
    m_open = TRUE;
    return TRUE;
}

int CZmDataFile::GetHandle() const
{
    return m_open ? m_file.Descriptor() : -1;
}

double CZmDataFile::ReadChannelValue(int recordIndex, int channelIndex, double* value)
{
    if (!m_open || channelIndex < 0 || channelIndex >= m_template->GetChannelCount() || m_file.GetRecordCount() <= 0)
        return 0.0;
    CHANNEL_DESCRIPTOR descriptor = m_template->GetChannelDescriptor(channelIndex);
    BYTE raw[8] = {};
    const int width = GetDataTypeWidth(GetBaseDataType(descriptor.DataType));
    const INT64 position
        = m_file.RecordPosition(LastIndex(recordIndex)) + kSbdRecordHeadSize + static_cast<INT64>(descriptor.Offset);
    if (width <= 0 || m_file.ReadAt(position, raw, static_cast<std::size_t>(width)) != width)
        return 0.0;
    descriptor.Offset = 0;
    const double result = DecodeRecordValue(descriptor, raw);
    if (value)
        *value = result;
    return result;
}
