/*
 * Keeps the ordered message list of a measurement and guards it with one recursive mutex. Most
 * operations take the lock themselves, and because it is recursive, a thread that already holds it
 * through Lock may still call them. GetList hands out the bare list, so its users lock around the
 * whole walk. Records are owned by the list and are not null, which Add ensures and code working
 * through GetList must preserve. Read and Write leave the fields to CHisMsgDat and supply only the
 * size key and a prefix for each record.
 */
#include "model/CHisMsgInfo.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/HistorySort.h"
#include "model/ListSizeCheck.h"
#include "model/ModelFactories.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

int CompareByKey(const CHisMsgDat& a, const CHisMsgDat& b, int key)
{
    switch (key) {
    case CHisMsgInfo::kKeyTime:
        // Subtracting and narrowing to int would go wrong for distant times: a difference of
        // 4294967296 ms, about 50 days, would be cut to 0 and look equal.
        return (a.TimeMil > b.TimeMil) - (a.TimeMil < b.TimeMil);
    case CHisMsgInfo::kKeyMessage:
        return win::CompareMultibyteNoCase(a.Message, b.Message);
    default:
        return 0;
    }
}

std::string RecordPrefix(int index)
{
    // Index 7 gives "HisMsg007.", to which the record appends its field names; from 1000 on the
    // number simply gets longer.
    return FormatText("HisMsg%03u.", static_cast<unsigned>(index));
}

} // namespace

void CHisMsgInfo::Clear()
{
    Guard guard(m_lock);
    m_records.clear();
}

BOOL CHisMsgInfo::Add(std::unique_ptr<CHisMsgDat> record)
{
    if (!record)
        return FALSE;
    Guard guard(m_lock);
    m_records.push_back(std::move(record));
    return TRUE;
}

BOOL CHisMsgInfo::AddCopy(const CHisMsgDat& record)
{
    std::unique_ptr<CHisMsgDat> copy(CreateHisMsgDat());
    if (!copy)
        return FALSE;
    // The copy is made before the lock is taken, which Add does for the insertion alone.
    copy->Copy(record);
    return Add(std::move(copy));
}

BOOL CHisMsgInfo::SetAt(int index, const CHisMsgDat& record)
{
    Guard guard(m_lock);
    if (!IsValidIndex(index))
        return FALSE;
    // The object stays the same and only its values change, so pointers from GetAt remain usable.
    m_records[static_cast<std::size_t>(index)]->Copy(record);
    return TRUE;
}

BOOL CHisMsgInfo::RemoveAt(int index)
{
    Guard guard(m_lock);
    if (!IsValidIndex(index))
        return FALSE;
    m_records.erase(m_records.begin() + index);
    return TRUE;
}

int CHisMsgInfo::GetCount() const
{
    Guard guard(m_lock);
    return static_cast<int>(m_records.size());
}

CHisMsgDat* CHisMsgInfo::GetAt(int index) const
{
    Guard guard(m_lock);
    return IsValidIndex(index) ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

CHisMsgInfo::RecordList& CHisMsgInfo::GetList()
{
    // A guard here would be released on return, before the caller had touched the list, so locking
    // is left to Lock and Unlock.
    return m_records;
}

void CHisMsgInfo::Lock() const
{
    // Each Lock needs its own Unlock on the same thread, as the recursive mutex counts them.
    m_lock.lock();
}

void CHisMsgInfo::Unlock() const
{
    m_lock.unlock();
}

void CHisMsgInfo::SortByTime(BOOL descending)
{
    Guard guard(m_lock);
    // The stable sort keeps messages of equal time in their previous order in both directions. It
    // moves the owning pointers, so record addresses stay valid while indexes obtained earlier may
    // now mean other records.
    std::stable_sort(m_records.begin(), m_records.end(), [descending](const auto& a, const auto& b) {
        return descending ? a->TimeMil > b->TimeMil : a->TimeMil < b->TimeMil;
    });
}

void CHisMsgInfo::GetSortedIndexes(const std::vector<int>& keys, BOOL descending, std::vector<int>& indexes) const
{
    Guard guard(m_lock);
    SortHistoryIndexes(m_records, keys, kKeyTime, descending, CompareByKey, indexes);
}

void CHisMsgInfo::GetSortedIndexesByKey(int key, BOOL descending, std::vector<int>& indexes) const
{
    // No guard is needed here, as the called method locks.
    GetSortedIndexes({ key }, descending, indexes);
}

BOOL CHisMsgInfo::Find(INT64 time, int* index) const
{
    Guard guard(m_lock);
    // The search is linear because the list need not be in time order; new records are simply
    // appended.
    const auto found = std::find_if(
        m_records.begin(), m_records.end(), [time](const auto& record) { return record->TimeMil == time; });
    if (found == m_records.end())
        return FALSE;
    if (index != nullptr)
        *index = static_cast<int>(found - m_records.begin());
    return TRUE;
}

void CHisMsgInfo::RemoveBefore(INT64 time)
{
    if (time < 0)
        return;
    Guard guard(m_lock);
    // The limit itself stays, here and in RemoveAfter: RemoveBefore(1000) and RemoveAfter(2000)
    // together keep 1000 to 2000 inclusive.
    std::erase_if(m_records, [time](const auto& record) { return record->TimeMil < time; });
}

void CHisMsgInfo::RemoveAfter(INT64 time)
{
    // Without this test a negative time would remove every message with a time of 0 or later.
    if (time < 0)
        return;
    Guard guard(m_lock);
    std::erase_if(m_records, [time](const auto& record) { return record->TimeMil > time; });
}

void CHisMsgInfo::KeepLast(int count)
{
    Guard guard(m_lock);
    // A negative count becomes 0 and empties the list. With 5 records and a count of 2, the first
    // 3 in list order go, whatever their times.
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
    if (m_records.size() > keep)
        m_records.erase(m_records.begin(), m_records.end() - static_cast<std::ptrdiff_t>(keep));
}

void CHisMsgInfo::Read(IniFile& ini, const std::string& section)
{
    Guard guard(m_lock);
    // The lock is held from the clearing to the last record, so other threads that lock never see
    // a half-filled list.
    m_records.clear();
    const int count = PresentRecordCount(ini, section, "HisMsg",
        BoundedListSize(section, "HisMsgSize", ini.GetInt(section, "HisMsgSize", 0), kMaxRecords));
    m_records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CHisMsgDat> record(CreateHisMsgDat());
        if (!record) {
            WriteLog("メッセージ履歴を読めません: メモリ不足 [%s]\n", section.c_str());
            // The messages read before this point are kept.
            return;
        }
        record->Read(ini, section, RecordPrefix(i));
        m_records.push_back(std::move(record));
    }
}

void CHisMsgInfo::Write(IniFile& ini, const std::string& section) const
{
    Guard guard(m_lock);
    // Only keys of present records are set; CHisMsgExchange deletes the section beforehand so that
    // none of a longer history remain.
    ini.SetInt(section, "HisMsgSize", static_cast<int>(m_records.size()));
    for (std::size_t i = 0; i < m_records.size(); ++i)
        m_records[i]->Write(ini, section, RecordPrefix(static_cast<int>(i)));
}

void CHisMsgInfo::CopyFrom(const CHisMsgInfo& other)
{
    if (&other == this)
        return;
    // Both mutexes are taken together by the deadlock-avoiding scoped_lock, so two threads copying
    // a to b and b to a cannot block each other. AddCopy locks m_lock again below, which requires
    // the recursive type.
    std::scoped_lock guard(m_lock, other.m_lock);
    m_records.clear();
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        AddCopy(*record);
}
