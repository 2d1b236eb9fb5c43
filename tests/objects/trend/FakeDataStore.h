#pragma once
// A data store whose records the test writes directly: time, status word and
// per channel a value and a value status.

#include "acquisition/files/CDataMem.h"

#include <vector>

namespace trendtest {

class FakeDataStore : public CDataMem {
public:
    struct Record {
        int seconds = 0;
        int milliseconds = 0;
        DWORD statusWord = 0;
        std::vector<double> values;
        std::vector<int> statuses;
    };

    void Add(
        int seconds, int milliseconds, std::vector<double> values, DWORD statusWord = 0, std::vector<int> statuses = {})
    {
        statuses.resize(values.size(), 0);
        records.push_back(Record { seconds, milliseconds, statusWord, std::move(values), std::move(statuses) });
    }

    INT64 GetRecordCount() const override { return static_cast<INT64>(records.size()); }
    double GetValue(INT64 index, int channel) override { return At(index).values.at(channel); }
    int GetStatus(INT64 index, int channel) override { return At(index).statuses.at(channel); }
    double GetValueAndStatus(INT64 index, int channel, int& status) override
    {
        status = GetStatus(index, channel);
        return GetValue(index, channel);
    }
    void GetValuesAndStatuses(INT64 first, int count, int channel, double* values, int* statuses) override
    {
        for (int i = 0; i < count; ++i)
            values[i] = GetValueAndStatus(first + i, channel, statuses[i]);
    }
    DWORD GetStatusWord(INT64 index) override { return At(index).statusWord; }
    int GetRecordTime(INT64 index, int* milliseconds) override
    {
        const Record& record = At(index);
        if (milliseconds != nullptr)
            *milliseconds = record.milliseconds;
        return record.seconds;
    }
    // The last record at or before the time, as the real store answers.
    INT64 FindRecordByTime(int seconds, int milliseconds, int) override
    {
        const INT64 target = static_cast<INT64>(seconds) * 1000 + milliseconds;
        INT64 found = 0;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (static_cast<INT64>(records[i].seconds) * 1000 + records[i].milliseconds <= target)
                found = static_cast<INT64>(i);
        return found;
    }

    INT64 FindRecordExact(int seconds, int milliseconds) override
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].seconds == seconds && records[i].milliseconds == milliseconds)
                return static_cast<INT64>(i);
        return -1;
    }

    std::vector<Record> records;

private:
    // Index -1 and past the end answer for the newest record, as the real store does.
    const Record& At(INT64 index) const
    {
        if (index < 0 || index >= GetRecordCount())
            return records.back();
        return records[static_cast<std::size_t>(index)];
    }
};

} // namespace trendtest
