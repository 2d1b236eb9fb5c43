#include "objects/meters/MeterObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/meters/CBarGraphOneObject.h"
#include "objects/meters/CBarObject.h"
#include "objects/meters/CDigitalListObject.h"
#include "objects/meters/CDigitalOneObject.h"
#include "objects/meters/CMeterObject.h"
#include "objects/meters/CMeterObjectNew.h"
#include "objects/meters/MeterImages.h"

#include <new>

namespace {

template <typename Object> CDisplayObjectInfo* Create(const char* typeName)
{
    auto* object = new (std::nothrow) Object;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterMeterObjectTypes()
{
    RegisterDisplayObjectType("瞬時値", Create<CDigitalOneObject>);
    RegisterDisplayObjectType("瞬時値一覧", Create<CDigitalListObject>);
    RegisterDisplayObjectType("メーター", Create<CMeterObject>);
    RegisterDisplayObjectType("メーター２", Create<CMeterObjectNew>);
    RegisterDisplayObjectType("複数棒グラフ", Create<CBarObject>);
    RegisterDisplayObjectType("単一棒グラフ", Create<CBarGraphOneObject>);
    RegisterMeterImages();
}
