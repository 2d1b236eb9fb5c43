#include "objects/shapes/ShapeObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CAnimationObject.h"
#include "objects/shapes/CBitMapObject.h"
#include "objects/shapes/CButtonObject.h"

#include <new>

namespace {

template <typename Object> CDisplayObjectInfo* CreateObject(const char* typeName)
{
    Object* object = new (std::nothrow) Object;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}

} // namespace

void RegisterShapeObjectTypes()
{
    RegisterDisplayObjectType("ビットマップ", CreateObject<CBitMapObject>);
    RegisterDisplayObjectType("アニメーション表示", CreateObject<CAnimationObject>);
    RegisterDisplayObjectType("ボタン", CreateObject<CButtonObject>);
}
