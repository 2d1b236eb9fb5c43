#include "objects/meters/MeterObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/meters/CDigitalListObject.h"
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

CDisplayObjectInfo* CreateDigitalList(const char* typeName)
{
    auto* object = new (std::nothrow) CDigitalListObject;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterMeterObjectTypes()
{
    RegisterDisplayObjectType("瞬時値", CreateDigitalOne);
    RegisterDisplayObjectType("瞬時値一覧", CreateDigitalList);
}
