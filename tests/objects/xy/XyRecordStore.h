#pragma once
// A data store whose records the test writes directly, one value per
// channel; positions past the end read the newest record, as the real store's
// do.

#include "acquisition/files/CDataMem.h"

#include <vector>

namespace xytest {

class XyRecordStore : public CDataMem {
public:
    void Add(std::vector<double> values) { records.push_back(std::move(values)); }

    INT64 GetRecordCount() const override { return static_cast<INT64>(records.size()); }
    double GetValue(INT64 index, int channel) override
    {
        if (records.empty())
            return 0.0;
        const std::size_t at = index < 0 || index >= GetRecordCount() ? records.size() - 1 : std::size_t(index);
        return records[at].at(static_cast<std::size_t>(channel));
    }

    std::vector<std::vector<double>> records;
};

} // namespace xytest
