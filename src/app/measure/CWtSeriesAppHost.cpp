#include "app/measure/CWtSeriesAppHost.h"

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

bool CWtSeriesAppHost::IsRangeSendingOn()
{
    CConditionInfoAll* set = m_app.GetCurrentCondition();
    const CConditionInfo* condition = set != nullptr ? set->GetCondition() : nullptr;
    return condition != nullptr && condition->SendRangeInfo != 0;
}
