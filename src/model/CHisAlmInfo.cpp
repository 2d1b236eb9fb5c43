/*
 * Keeps an ordered list of alarm events in memory and moves it to and from one section of an ini
 * file. New records enter at the end through Add, which AddCopy and CopyFrom also use, or through
 * Read, which replaces the whole list. The list owns its records, and no entry put in here is
 * null, so the other methods use entries without a check; code that changes the list through
 * GetList must keep that so. Sorting yields index lists and leaves the records in place, so such a
 * list is out of date once records are added or removed.
 */
#include "model/CHisAlmInfo.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/HistorySort.h"
#include "model/ListSizeCheck.h"
#include "model/ModelFactories.h"

#include <algorithm>

namespace {

template <typename T> int Compare(T a, T b)
{
    // The two comparisons give 1, 0 or -1, for example 1 - 0 = 1 for 5 against 3. A plain a - b
    // could overflow, and the difference of two INT64 times need not fit the int result.
    return (a > b) - (a < b);
}

int CompareByKey(const CHisAlmDat& a, const CHisAlmDat& b, int key)
{
    switch (key) {
    case CHisAlmInfo::kKeyTime:
        return Compare(a.TimeMil, b.TimeMil);
    case CHisAlmInfo::kKeyChannel:
        return Compare(a.ChannelNo, b.ChannelNo);
    case CHisAlmInfo::kKeyLevel:
        return Compare(a.LevelNo, b.LevelNo);
    default:
        // An unknown key makes every pair equal, so it has no influence on the order.
        return 0;
    }
}

std::string RecordKey(int index, const char* field)
{
    // Three digits are a minimum width: index 7 with "LevelNo" gives "HisAlm007.LevelNo", index
    // 1000 gives "HisAlm1000.LevelNo". ReadRecord and WriteRecord both build their keys here, so a
    // change of the format makes existing files unreadable.
    return FormatText("HisAlm%03d.%s", index, field);
}

void ReadRecord(IniFile& ini, const std::string& section, int index, CHisAlmDat& record)
{
    std::vector<INT64> time;
    // The time is read as a 64-bit list of which only the first value counts, because milliseconds
    // since 1970 do not fit an int. Without a value the time becomes 0.
    record.TimeMil = ini.GetInt64List(section, RecordKey(index, "TimeMil"), time) > 0 ? time.front() : 0;
    record.ChannelNo = ini.GetInt(section, RecordKey(index, "ChannelNo"), 0);
    record.LevelNo = ini.GetInt(section, RecordKey(index, "LevelNo"), 0);
    record.Signal = ini.GetInt(section, RecordKey(index, "Signal"), 0);
    record.AlarmKind = ini.GetInt(section, RecordKey(index, "AlarmKind"), 0);
    record.DataKnd = ini.GetInt(section, RecordKey(index, "DataKnd"), 0);
    record.DataVal = ini.GetDouble(section, RecordKey(index, "DataVal"), 0.0);
}

void WriteRecord(IniFile& ini, const std::string& section, int index, const CHisAlmDat& record)
{
    ini.SetInt64(section, RecordKey(index, "TimeMil"), record.TimeMil);
    ini.SetInt(section, RecordKey(index, "ChannelNo"), record.ChannelNo);
    ini.SetInt(section, RecordKey(index, "LevelNo"), record.LevelNo);
    ini.SetInt(section, RecordKey(index, "Signal"), record.Signal);
    ini.SetInt(section, RecordKey(index, "AlarmKind"), record.AlarmKind);
    ini.SetInt(section, RecordKey(index, "DataKnd"), record.DataKnd);
    ini.SetDouble(section, RecordKey(index, "DataVal"), record.DataVal);
}

} // namespace

void CHisAlmInfo::Clear()
{
    m_records.clear();
}

BOOL CHisAlmInfo::Add(std::unique_ptr<CHisAlmDat> record)
{
    if (!record)
        return FALSE;
    m_records.push_back(std::move(record));
    return TRUE;
}

BOOL CHisAlmInfo::AddCopy(const CHisAlmDat& record)
{
    std::unique_ptr<CHisAlmDat> copy(CreateHisAlmDat());
    if (!copy)
        return FALSE;
    copy->Copy(record);
    return Add(std::move(copy));
}

BOOL CHisAlmInfo::SetAt(int index, const CHisAlmDat& record)
{
    if (!IsValidIndex(index))
        return FALSE;
    // The values go into the existing object, so a pointer obtained earlier from GetAt stays valid
    // and sees the new values.
    m_records[static_cast<std::size_t>(index)]->Copy(record);
    return TRUE;
}

BOOL CHisAlmInfo::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return FALSE;
    // This destroys the record, so pointers to it end here, and each later record moves down by
    // one index.
    m_records.erase(m_records.begin() + index);
    return TRUE;
}

int CHisAlmInfo::GetCount() const
{
    return static_cast<int>(m_records.size());
}

CHisAlmDat* CHisAlmInfo::GetAt(int index) const
{
    return IsValidIndex(index) ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

CHisAlmInfo::RecordList& CHisAlmInfo::GetList()
{
    return m_records;
}

void CHisAlmInfo::GetSortedIndexes(const std::vector<int>& keys, BOOL descending, std::vector<int>& indexes) const
{
    SortHistoryIndexes(m_records, keys, kKeyTime, descending, CompareByKey, indexes);
}

void CHisAlmInfo::GetSortedIndexesByKey(int key, BOOL descending, std::vector<int>& indexes) const
{
    GetSortedIndexes({ key }, descending, indexes);
}

void CHisAlmInfo::RemoveBefore(INT64 time)
{
    // A record of exactly the given time stays. The list need not be in time order, as every
    // record is tested.
    std::erase_if(m_records, [time](const auto& record) { return record->TimeMil < time; });
}

void CHisAlmInfo::KeepLast(int count)
{
    // A negative count is taken as 0 and empties the list; cast directly to size_t it would become
    // huge and keep everything.
    const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
    // Last means list order, not time: with 5 records and a count of 2 the first 3 go. The size
    // test keeps the end iterator from being moved back past the beginning.
    if (m_records.size() > keep)
        m_records.erase(m_records.begin(), m_records.end() - static_cast<std::ptrdiff_t>(keep));
}

void CHisAlmInfo::Read(IniFile& ini, const std::string& section)
{
    m_records.clear();
    // The size key comes from a file, so it passes through BoundedListSize, with kMaxRecords as
    // the limit, and PresentRecordCount before it decides how much to reserve and how often to
    // loop.
    const int count = PresentRecordCount(ini, section, "HisAlm",
        BoundedListSize(section, "HisAlmSize", ini.GetInt(section, "HisAlmSize", 0), kMaxRecords));
    m_records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CHisAlmDat> record(CreateHisAlmDat());
        if (!record) {
            WriteLog("警報履歴を読めません: メモリ不足 [%s]\n", section.c_str());
            // The records read so far stay in the list.
            return;
        }
        ReadRecord(ini, section, i, *record);
        m_records.push_back(std::move(record));
    }
}

void CHisAlmInfo::Write(IniFile& ini, const std::string& section) const
{
    // Write sets keys and deletes none, so a caller that reuses a section clears it first if
    // records of a longer history must not remain there.
    ini.SetInt(section, "HisAlmSize", static_cast<int>(m_records.size()));
    for (std::size_t i = 0; i < m_records.size(); ++i)
        WriteRecord(ini, section, static_cast<int>(i), *m_records[i]);
}

void CHisAlmInfo::CopyFrom(const CHisAlmInfo& other)
{
    // Without this test, copying a list to itself would clear the source before anything was
    // copied.
    if (&other == this)
        return;
    m_records.clear();
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        AddCopy(*record);
}
