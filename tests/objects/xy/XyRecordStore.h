#pragma once
// A data store whose records the test writes directly, one value per
// channel, with their times and statuses; positions past the end read the
// newest record, as the real store's do. It notes the lowest and highest
// position whose values were read and the times it was asked to find.

#include "acquisition/files/CDataMem.h"
#include "win/kernel/MessageQueue.h"

#include <atomic>
#include <climits>
#include <thread>
#include <vector>

namespace xytest {

class XyRecordStore : public CDataMem {
public:
    struct Found {
        int seconds;
        int milliseconds;
    };

    void Add(std::vector<double> values, INT64 timeMs = 0, std::vector<int> statuses = {})
    {
        records.push_back(std::move(values));
        times.push_back(timeMs);
        statusesOf.push_back(std::move(statuses));
    }

    INT64 GetRecordCount() const override { return static_cast<INT64>(records.size()); }
    INT64 GetFirstIndex() const override { return firstHeld; }
    INT64 GetMaxRecords() const override { return capacity; }
    double GetValue(INT64 index, int channel) override
    {
        if (records.empty())
            return 0.0;
        const std::size_t at = At(index);
        lowestRead = std::min<INT64>(lowestRead, static_cast<INT64>(at));
        highestRead = std::max<INT64>(highestRead, static_cast<INT64>(at));
        return records[at].at(static_cast<std::size_t>(channel));
    }
    int GetStatus(INT64 index, int channel) override
    {
        if (records.empty())
            return 0;
        const std::vector<int>& statuses = statusesOf[At(index)];
        return static_cast<std::size_t>(channel) < statuses.size() ? statuses[static_cast<std::size_t>(channel)] : 0;
    }
    INT64 GetRecordTimeMs(INT64 index) override { return records.empty() ? 0 : times[At(index)]; }
    int GetRecordTime(INT64 index, int* milliseconds) override
    {
        const INT64 time = GetRecordTimeMs(index);
        if (milliseconds != nullptr)
            *milliseconds = static_cast<int>(time % 1000);
        return static_cast<int>(time / 1000);
    }
    INT64 FindRecordByTime(int seconds, int milliseconds, int) override
    {
        found.push_back(Found { seconds, milliseconds });
        return foundRecord;
    }
    BOOL ReadRecord(INT64, CGetBuffer&) override { return records.empty() ? FALSE : TRUE; }

    void ForgetReads()
    {
        lowestRead = LLONG_MAX;
        highestRead = -1;
    }

    std::vector<std::vector<double>> records;
    std::vector<INT64> times;
    std::vector<std::vector<int>> statusesOf;
    INT64 firstHeld = 0;
    INT64 capacity = LLONG_MAX;
    INT64 foundRecord = 0;
    std::vector<Found> found;
    std::atomic<INT64> lowestRead { LLONG_MAX };
    std::atomic<INT64> highestRead { -1 };

private:
    std::size_t At(INT64 index) const
    {
        return index < 0 || index >= GetRecordCount() ? records.size() - 1 : static_cast<std::size_t>(index);
    }
};

// Reads on another thread wait until the test opens the gate.
class GatedRecordStore : public XyRecordStore {
public:
    double GetValue(INT64 index, int channel) override
    {
        while (!win::IsUiThread() && !open.load())
            std::this_thread::yield();
        return XyRecordStore::GetValue(index, channel);
    }
    std::atomic<bool> open { true };
};

} // namespace xytest
