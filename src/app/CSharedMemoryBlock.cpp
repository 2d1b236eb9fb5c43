/*
 * Keeps the state of a measurement and a ring of its records in a named mapping that several
 * processes can view, guarded by a named mutex. Create or OpenAsMonitor must succeed first; until
 * then setters do nothing and getters give zero or empty text. The writing side stores the record
 * layout, resets the counters and then appends records, while each reader keeps its own read index
 * and follows the shared write index. Record size, capacity and indexes are checked again before
 * they address the ring, because another process can have written them.
 */
#include "app/CSharedMemoryBlock.h"

#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kMappingBaseName = "ZM4.1_SharedMemoryMapping";
constexpr const char* kMutexBaseName = "ZM4.1_SharedMemoryMutex";

// Processes meet on the same objects only if they use the same number. Number 2 appends "2" to the
// base name; 0 or a negative number gives the bare name.
std::string NameWithInstance(const char* base, int instanceNumber)
{
    return instanceNumber > 0 ? base + std::to_string(instanceNumber) : std::string(base);
}

std::string FailureText(const char* format, const std::string& name)
{
    char text[512];
    std::snprintf(text, sizeof text, format, name.c_str());
    return text;
}

// A text longer than its field is cut at a character boundary; the field always
// keeps its terminating zero.
void WriteText(char* field, std::size_t width, const std::string& text)
{
    // One byte is kept back for the terminating zero, so a field of 16 bytes takes at most 15
    // bytes of text.
    const std::string fitted = win::TruncateBytes(text, width - 1);
    // Clearing the whole field supplies the zero and removes the tail of a longer earlier text.
    std::memset(field, 0, width);
    std::memcpy(field, fitted.data(), fitted.size());
}

} // namespace

std::string CSharedMemoryBlock::MappingName(int instanceNumber)
{
    return NameWithInstance(kMappingBaseName, instanceNumber);
}

std::string CSharedMemoryBlock::MutexName(int instanceNumber)
{
    return NameWithInstance(kMutexBaseName, instanceNumber);
}

CSharedMemoryBlock::Lock::Lock(CSharedMemoryBlock& block)
    : m_block(block)
{
    m_block.LockMutex();
}

CSharedMemoryBlock::Lock::~Lock()
{
    m_block.UnlockMutex();
}

CSharedMemoryBlock::~CSharedMemoryBlock()
{
    Close();
}

BOOL CSharedMemoryBlock::CreateMutex(int instanceNumber, std::string& failureMessage)
{
    if (m_mutex.Create(MutexName(instanceNumber)))
        return TRUE;
    failureMessage
        = FailureText("共有メモリ用ミューテックスの作成に失敗しました。\n\nName:%s\n", MutexName(instanceNumber));
    return FALSE;
}

BOOL CSharedMemoryBlock::Create(int instanceNumber, const std::string& dataFolder, const std::string& programFolder,
    const std::string& operatorPassword, std::string& failureMessage)
{
    // Starting from a closed block means that a failure in CreateMutex leaves nothing open either.
    Close();
    // The mutex has to exist before the mapping is used, because both the size check and the first
    // fill lock it.
    if (!CreateMutex(instanceNumber, failureMessage))
        return FALSE;
    m_mappingName = MappingName(instanceNumber);
    if (!m_memory.Create(m_mappingName, kSharedMemoryMappingSize)) {
        // The message is built before Close, which clears m_mappingName.
        failureMessage = FailureText(
            "共有メモリ用マップドファイルの作成、もしくはオープンに失敗しました。\n\nName:%s\n", m_mappingName);
        Close();
        return FALSE;
    }
    m_adopted = m_memory.AlreadyExisted();
    m_view = static_cast<SharedMemoryLayout*>(m_memory.Data());
    // An adopted block keeps its contents: the folders and the password passed in are not written
    // to it.
    if (m_adopted)
        return CheckSizeWord(failureMessage);
    InitialiseFresh(dataFolder, programFolder, operatorPassword);
    return TRUE;
}

BOOL CSharedMemoryBlock::OpenAsMonitor(int instanceNumber, std::string& failureMessage)
{
    Close();
    if (!CreateMutex(instanceNumber, failureMessage))
        return FALSE;
    m_mappingName = MappingName(instanceNumber);
    if (!m_memory.Open(m_mappingName)) {
        failureMessage = FailureText(
            "共有メモリ用マップドファイルの作成、もしくはオープンに失敗しました。\n\nName:%s\n", m_mappingName);
        Close();
        return FALSE;
    }
    // Open needs an existing mapping, so a monitor's block counts as adopted and is checked, not
    // initialised.
    m_adopted = TRUE;
    m_view = static_cast<SharedMemoryLayout*>(m_memory.Data());
    return CheckSizeWord(failureMessage);
}

// A block made with another layout (or too small for ours) is never used.
BOOL CSharedMemoryBlock::CheckSizeWord(std::string& failureMessage)
{
    // The size of the mapping is tested first, so that sizeWord is read only when the whole layout
    // fits into the view.
    BOOL matches = m_memory.Size() >= sizeof(SharedMemoryLayout);
    if (matches) {
        // This inner scope releases the mutex before the failure path calls Close, which closes
        // that same mutex.
        Lock lock(*this);
        matches = m_view->sizeWord == kSharedMemoryLayoutSize;
    }
    if (matches)
        return TRUE;
    failureMessage = FailureText("共有メモリのサイズがサーバープログラムと違います。\n\nName:%s\n", m_mappingName);
    Close();
    return FALSE;
}

void CSharedMemoryBlock::InitialiseFresh(
    const std::string& dataFolder, const std::string& programFolder, const std::string& operatorPassword)
{
    Lock lock(*this);
    // Zeroing also leaves the record size and the ring capacity at 0, so appends are refused until
    // WriteMeasurementLayout has run.
    std::memset(m_view, 0, sizeof(SharedMemoryLayout));
    m_view->sizeWord = kSharedMemoryLayoutSize;
    WriteText(m_view->dataFolder, sizeof m_view->dataFolder, dataFolder);
    WriteText(m_view->programFolder, sizeof m_view->programFolder, programFolder);
    WriteText(m_view->operatorPassword, sizeof m_view->operatorPassword, operatorPassword);
}

// Runs from the destructor, before each opening and after a failed one, so it has to cope with a
// block that was never opened. The view pointer is cleared along with the mapping it points into,
// which is what the null tests in the accessors rely on.
void CSharedMemoryBlock::Close()
{
    m_view = nullptr;
    m_adopted = FALSE;
    m_memory.Close();
    m_mutex.Close();
    m_mappingName.clear();
}

void CSharedMemoryBlock::LockMutex()
{
    // There is no time limit, so a caller that keeps a Lock for long stalls the other users of the
    // block.
    m_mutex.Wait(INFINITE);
}

void CSharedMemoryBlock::UnlockMutex()
{
    m_mutex.Release();
}

// Like the other setters, tests the view before locking, since an unopened block has no mutex to
// wait on. The mutex does not guard m_view itself, so Create and Close must not run on another
// thread during a call.
void CSharedMemoryBlock::SetStartedWord(int started)
{
    if (!m_view)
        return;
    Lock lock(*this);
    m_view->started = started;
}

void CSharedMemoryBlock::SetConditionName(const std::string& name)
{
    if (!m_view)
        return;
    Lock lock(*this);
    WriteText(m_view->conditionName, sizeof m_view->conditionName, name);
}

void CSharedMemoryBlock::SetDataFolder(const std::string& folder)
{
    if (!m_view)
        return;
    Lock lock(*this);
    WriteText(m_view->dataFolder, sizeof m_view->dataFolder, folder);
}

void CSharedMemoryBlock::SetDataFileName(const std::string& name)
{
    if (!m_view)
        return;
    Lock lock(*this);
    WriteText(m_view->dataFileName, sizeof m_view->dataFileName, name);
}

void CSharedMemoryBlock::SetStatusWord(DWORD status)
{
    if (!m_view)
        return;
    Lock lock(*this);
    m_view->status = status;
}

// Reading, combining and storing happen under one lock, so bits set meanwhile by another process
// are not lost. SetStatusWord replaces the whole word instead.
void CSharedMemoryBlock::AddStatusBits(DWORD bits)
{
    if (!m_view)
        return;
    Lock lock(*this);
    m_view->status |= bits;
}

void CSharedMemoryBlock::SetStartTime(INT64 startTime)
{
    if (!m_view)
        return;
    Lock lock(*this);
    m_view->startTime = startTime;
}

void CSharedMemoryBlock::SetOperatorPassword(const std::string& password)
{
    if (!m_view)
        return;
    Lock lock(*this);
    WriteText(m_view->operatorPassword, sizeof m_view->operatorPassword, password);
}

void CSharedMemoryBlock::SetChannelDecimals(const short* decimals, int count)
{
    if (!m_view || count <= 0)
        return;
    // The count is cut to what the block holds; a smaller count leaves the later entries as they
    // were.
    const std::size_t bytes = sizeof(std::int16_t) * std::min(count, kSharedMemoryDecimalsCount);
    Lock lock(*this);
    std::memcpy(m_view->channelDecimals, decimals, bytes);
}

int CSharedMemoryBlock::RingCapacityFor(int recordSize)
{
    // The division rounds down: records of 100 bytes in an area of 1050 would give 10 slots, with
    // 50 bytes unused. A record larger than the area gives 0, as does a size of 0 or less.
    return recordSize > 0 ? static_cast<int>(kSharedMemoryRingBytes / static_cast<std::size_t>(recordSize)) : 0;
}

void CSharedMemoryBlock::WriteMeasurementLayout(
    INT64 startTime, int measuredCount, int calculationCount, int recordSize)
{
    if (!m_view)
        return;
    // All five fields change under one lock, so a reader cannot combine the new record size with
    // the old capacity. The write index is not reset here; that is left to the counter methods.
    Lock lock(*this);
    m_view->startTime = startTime;
    m_view->measuredChannelCount = measuredCount;
    m_view->calculationChannelCount = calculationCount;
    m_view->recordSize = recordSize;
    m_view->ringCapacity = RingCapacityFor(recordSize);
}

// The caller must have tested the view and hold the lock. This lets the Mark methods reset the
// counters and change the status in one locked section.
void CSharedMemoryBlock::ClearCountersLocked()
{
    m_view->ringWriteIndex = 0;
    m_view->storedRecordCount = 0;
    m_view->writtenRecordCount = 0;
}

void CSharedMemoryBlock::ClearMeasurementCounters()
{
    if (!m_view)
        return;
    Lock lock(*this);
    ClearCountersLocked();
}

void CSharedMemoryBlock::MarkMeasurementBegun()
{
    if (!m_view)
        return;
    Lock lock(*this);
    ClearCountersLocked();
    // The bit is added to those already set; SetStatusWord is the way to drop older ones.
    m_view->status |= kSharedStatusBegun;
    m_view->started = 1;
}

void CSharedMemoryBlock::MarkStartFailed()
{
    if (!m_view)
        return;
    Lock lock(*this);
    ClearCountersLocked();
    m_view->status |= kSharedStatusStartFailed;
}

void CSharedMemoryBlock::RestartRing()
{
    if (!m_view)
        return;
    Lock lock(*this);
    // Only the position changes: both counts and the record bytes already in the ring stay.
    m_view->ringWriteIndex = 0;
}

// A result of 0 means that the stored size is unusable; any other result guarantees that at least
// one record fits. The caller holds the lock, as for the two methods below.
int CSharedMemoryBlock::BoundedRecordSize() const
{
    const int size = m_view->recordSize;
    return size > 0 && static_cast<std::size_t>(size) <= kSharedMemoryRingBytes ? size : 0;
}

// The capacity is never taken beyond what the ring area holds for the record size.
int CSharedMemoryBlock::BoundedCapacity() const
{
    const int capacity = m_view->ringCapacity;
    const int largest = RingCapacityFor(BoundedRecordSize());
    // A capacity that is too large is rejected, not reduced: if 10 records fit, a stored 10 is
    // used but 11 gives 0. An unusable record size makes the largest capacity 0 and so ends here
    // as well.
    return capacity > 0 && capacity <= largest ? capacity : 0;
}

int CSharedMemoryBlock::BoundedIndex(int index) const
{
    return index >= 0 && index < BoundedCapacity() ? index : 0;
}

// Does not ask whether a reader has taken the slot's old record, so a reader that falls a full
// round behind loses data.
BOOL CSharedMemoryBlock::ShmAppendRecord(const void* record, int size)
{
    if (!m_view)
        return FALSE;
    Lock lock(*this);
    const int capacity = BoundedCapacity();
    if (capacity == 0 || size != BoundedRecordSize())
        return FALSE;
    const int index = BoundedIndex(m_view->ringWriteIndex);
    std::memcpy(m_view->ring + static_cast<std::size_t>(index) * static_cast<std::size_t>(size), record,
        static_cast<std::size_t>(size));
    // With a capacity of 10, index 8 advances to 9, and 9 wraps to 0.
    m_view->ringWriteIndex = index + 1 >= capacity ? 0 : index + 1;
    return TRUE;
}

BOOL CSharedMemoryBlock::PublishScanRecord(const void* record, int size, int storedRecordCount, int writtenRecordCount)
{
    if (!m_view)
        return FALSE;
    Lock lock(*this);
    // This locks the mutex a second time on the same thread, which works because it counts. The
    // outer lock keeps readers out until both counts match the new record.
    const BOOL appended = ShmAppendRecord(record, size);
    // The counts are stored even if the ring refused the record; the return value tells about the
    // ring alone.
    m_view->storedRecordCount = storedRecordCount;
    m_view->writtenRecordCount = writtenRecordCount;
    return appended;
}

std::string CSharedMemoryBlock::ReadText(const char* field, std::size_t width)
{
    Lock lock(*this);
    // The text is copied out while the lock is held, and strnlen stops at the field's end even if
    // no zero is found.
    return std::string(field, strnlen(field, width));
}

int CSharedMemoryBlock::GetStartedWord()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->started;
}

DWORD CSharedMemoryBlock::GetStatusWord()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->status;
}

std::string CSharedMemoryBlock::GetConditionName()
{
    return m_view ? ReadText(m_view->conditionName, sizeof m_view->conditionName) : std::string();
}

std::string CSharedMemoryBlock::GetDataFolder()
{
    return m_view ? ReadText(m_view->dataFolder, sizeof m_view->dataFolder) : std::string();
}

std::string CSharedMemoryBlock::GetProgramFolder()
{
    return m_view ? ReadText(m_view->programFolder, sizeof m_view->programFolder) : std::string();
}

std::string CSharedMemoryBlock::GetDataFileName()
{
    return m_view ? ReadText(m_view->dataFileName, sizeof m_view->dataFileName) : std::string();
}

std::string CSharedMemoryBlock::GetOperatorPassword()
{
    return m_view ? ReadText(m_view->operatorPassword, sizeof m_view->operatorPassword) : std::string();
}

INT64 CSharedMemoryBlock::GetStartTime()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->startTime;
}

int CSharedMemoryBlock::GetMeasuredChannelCount()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->measuredChannelCount;
}

int CSharedMemoryBlock::GetCalculationChannelCount()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->calculationChannelCount;
}

int CSharedMemoryBlock::GetStoredRecordCount()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->storedRecordCount;
}

int CSharedMemoryBlock::GetWrittenRecordCount()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->writtenRecordCount;
}

int CSharedMemoryBlock::GetRecordSize()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return m_view->recordSize;
}

int CSharedMemoryBlock::GetRingCapacity()
{
    if (!m_view)
        return 0;
    // This is the stored value, without the bounds that the ring methods apply to it.
    Lock lock(*this);
    return m_view->ringCapacity;
}

int CSharedMemoryBlock::GetChannelDecimals(short* decimals, int count)
{
    if (!m_view || count <= 0)
        return 0;
    // The return value tells how many entries were filled; the rest of the caller's array is
    // untouched.
    const int copied = std::min(count, kSharedMemoryDecimalsCount);
    Lock lock(*this);
    std::memcpy(decimals, m_view->channelDecimals, sizeof(std::int16_t) * static_cast<std::size_t>(copied));
    return copied;
}

int CSharedMemoryBlock::GetRingWriteIndex()
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    return BoundedIndex(m_view->ringWriteIndex);
}

int CSharedMemoryBlock::GetNewRecordCount(int readIndex)
{
    if (!m_view)
        return 0;
    Lock lock(*this);
    // With a capacity of 10, write index 2 and read index 8, the difference is -6 and the result
    // 4: slots 8, 9, 0 and 1. Equal indexes give 0, so a reader has to come back before a full
    // round has been written.
    const int count = BoundedIndex(m_view->ringWriteIndex) - BoundedIndex(readIndex);
    return count < 0 ? count + BoundedCapacity() : count;
}

// Does not check that the slot holds an unread record, so GetNewRecordCount has to be asked first.
// On failure the read index stays unchanged.
BOOL CSharedMemoryBlock::ReadRingRecord(int& readIndex, void* record, int size)
{
    if (!m_view)
        return FALSE;
    Lock lock(*this);
    const int capacity = BoundedCapacity();
    const int recordSize = BoundedRecordSize();
    // The buffer may be larger than a record; only the block's record size is copied into it.
    if (capacity == 0 || size < recordSize)
        return FALSE;
    const int index = BoundedIndex(readIndex);
    std::memcpy(record, m_view->ring + static_cast<std::size_t>(index) * static_cast<std::size_t>(recordSize),
        static_cast<std::size_t>(recordSize));
    readIndex = index + 1 >= capacity ? 0 : index + 1;
    return TRUE;
}
