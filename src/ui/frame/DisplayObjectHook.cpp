/*
 * Makes display objects through one replaceable function pointer, which starts at the plain
 * creator and returns to it on null, so it can be called untested.
 */
#include "ui/frame/DisplayObjectHook.h"

#include "ui/frame/CDisplayObjectInfo.h"

#include <new>

namespace {

// The type name asked for is ignored; the object is always named "NONE".
CDisplayObjectInfo* CreatePlainDisplayObject(const char*)
{
    // Lack of memory gives null instead of an exception, so callers must test the result.
    CDisplayObjectInfo* object = new (std::nothrow) CDisplayObjectInfo;
    if (object != nullptr)
        object->SetTypeName("NONE");
    return object;
}

DisplayObjectCreator g_displayObjectFactory = CreatePlainDisplayObject;

} // namespace

void SetDisplayObjectFactory(DisplayObjectCreator factory)
{
    g_displayObjectFactory = factory != nullptr ? factory : CreatePlainDisplayObject;
}

CDisplayObjectInfo* NewDisplayObject(const char* typeName)
{
    return g_displayObjectFactory(typeName);
}

CDisplayObjectInfo* NewDisplayObject(const std::string& typeName)
{
    return NewDisplayObject(typeName.c_str());
}
