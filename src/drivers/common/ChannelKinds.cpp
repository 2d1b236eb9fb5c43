/*
 * Derives a kind number from a record's mode, giving -1 for an absent or skipped record.
 */
#include "drivers/common/ChannelKinds.h"

#include "acquisition/engine/CRangeInfo.h"

int ChannelKindOfRecord(const CRangeInfo* record, bool math)
{
    if (record == nullptr || record->Mode == "SKIP")
        return -1;
    const std::string& mode = record->Mode;
    // This ending wins over the math flag.
    if (mode.size() >= 2 && mode.compare(mode.size() - 2, 2, "DI") == 0)
        return 6;
    return math ? 2 : 0;
}
