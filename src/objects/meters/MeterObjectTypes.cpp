#include "objects/meters/MeterObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CMeterObjectNew.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateDigitalOne(const char* typeName)
{
    auto* object = new (std::nothrow) CDigitalOneObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

CDisplayObjectInfo* CreateMeterNew(const char* typeName)
{
    auto* object = new (std::nothrow) CMeterObjectNew;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterMeterObjectTypes()
{
    RegisterDisplayObjectType("瞬時値", CreateDigitalOne);
    RegisterDisplayObjectType("メーター２", CreateMeterNew);
}
