// The driver's check of one typed row of the channel list.

#include "drivers/mw100/CMw100.h"

#include "drivers/mw100/Mw100RowCheck.h"

// A record that isn't an MW100 one goes to the base class's check.
bool CMw100::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys)
{
    auto* own = dynamic_cast<CMw100RangeInfo*>(record);
    if (own == nullptr)
        return CV4Logger::CheckChannelSettings(record, firstColumn, fields, relayChoices, columnKeys);
    // The check works on a copy, so a refused row leaves the record unchanged and puts the reason
    // in ErrorMessage; an accepted row is assigned whole.
    CMw100RangeInfo row(*own);
    Mw100RowCheck check(*this, row, relayChoices);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    own->Assign(row);
    return true;
}
