#pragma once
// The working copy a setting dialog edits: a new object of the object's type
// name from the display-object factory, made a full copy with its class's
// Assign.

#include "ui/frame/DisplayObjectHook.h"

#include <memory>
#include <new>

// Throws std::bad_alloc when the factory makes no object of that class for the type name.
template <class Object> std::unique_ptr<Object> MakeObjectWorkingCopy(const Object& object)
{
    std::unique_ptr<CDisplayObjectInfo> made(NewDisplayObject(object.GetTypeName()));
    auto* copy = dynamic_cast<Object*>(made.get());
    if (copy == nullptr)
        throw std::bad_alloc();
    made.release();
    std::unique_ptr<Object> working(copy);
    working->Assign(object);
    return working;
}
