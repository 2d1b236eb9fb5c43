// The driver's check of one typed row of the channel list.

#include "drivers/smartdac/CSmartDaq.h"

#include "drivers/smartdac/SmartDacRowCheck.h"

bool CSmartDaq::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys)
{
    auto* own = dynamic_cast<CSmartDaqRangeInfo*>(record);
    if (own == nullptr)
        return CV4Logger::CheckChannelSettings(record, firstColumn, fields, relayChoices, columnKeys);
    CSmartDaqRangeInfo row(*own);
    SmartDacRowCheck check(*this, row, relayChoices);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    own->Assign(row);
    return true;
}
