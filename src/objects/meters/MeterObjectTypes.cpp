#include "objects/meters/MeterObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/CDigitalOneObject.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateDigitalOne(const char* typeName)
{
    auto* object = new (std::nothrow) CDigitalOneObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

CDisplayObjectInfo* CreateBar(const char* typeName)
{
    auto* object = new (std::nothrow) CBarObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterMeterObjectTypes()
{
    RegisterDisplayObjectType("瞬時値", CreateDigitalOne);
    RegisterDisplayObjectType("複数棒グラフ", CreateBar);
}
