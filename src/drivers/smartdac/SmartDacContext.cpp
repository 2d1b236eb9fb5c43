#include "drivers/smartdac/SmartDacContext.h"

#include <algorithm>
#include <iterator>

SmartDacContext::SmartDacContext()
    : RangeInfo(kRecords)
    , AoOutputs(kRecords)
{
    std::fill(std::begin(CalcChannelNo), std::end(CalcChannelNo), -1);
    std::fill(std::begin(ComChannelNo), std::end(ComChannelNo), -1);
    for (const SmartDacModels::RangeRow& row : SmartDacModels::kRangeRows) {
        RangeDefinition& definition = RangeDefinitions[row.Kind][row.Range];
        definition.Upper = row.Upper;
        definition.Lower = row.Lower;
        definition.Decimals = row.Decimals;
        definition.CommandText = row.CommandText;
    }
}
