// A row typed or pasted into the channel list, checked before it becomes the
// channel's settings.

#include "drivers/darwin/CDarwin.h"

#include "drivers/darwin/CDarwinRangeInfo.h"
#include "drivers/darwin/DarwinRowCheck.h"

bool CDarwin::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relays, const std::vector<int>& columnKeys)
{
    auto* target = dynamic_cast<CDarwinRangeInfo*>(record);
    if (target == nullptr)
        return false;
    CDarwinRangeInfo row;
    row.CopyFrom(*target);
    DarwinRowCheck check(*this, row, relays);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    target->CopyFrom(row);
    return true;
}
