#pragma once
// The display-object factory's creator of an object class of this folder: a
// new object that keeps the type name it was made under; null when it cannot
// be made.

#include <new>

class CDisplayObjectInfo;

template <typename Object> CDisplayObjectInfo* CreateObject(const char* typeName)
{
    Object* object = new (std::nothrow) Object;
    if (object != nullptr)
        object->SetTypeName(typeName);
    return object;
}
