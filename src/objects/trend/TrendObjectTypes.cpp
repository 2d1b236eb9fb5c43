#include "objects/trend/TrendObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/trend/CTrendV4Object.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateTrend(const char* typeName)
{
    auto* trend = new (std::nothrow) CTrendV4Object;
    if (trend != nullptr)
        trend->SetTypeName(typeName);
    return trend;
}

} // namespace

void RegisterTrendObjectTypes()
{
    RegisterDisplayObjectType("トレンドグラフ", CreateTrend);
}
