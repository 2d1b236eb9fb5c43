#include "objects/meters/MeterObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CMeterObject.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateDigitalOne(const char* typeName)
{
    auto* object = new (std::nothrow) CDigitalOneObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

CDisplayObjectInfo* CreateMeter(const char* typeName)
{
    auto* object = new (std::nothrow) CMeterObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterMeterObjectTypes()
{
    RegisterDisplayObjectType("瞬時値", CreateDigitalOne);
    RegisterDisplayObjectType("メーター", CreateMeter);
}
