#include "objects/xy/XyObjectTypes.h"

#include "app/DisplayObjectFactory.h"
#include "objects/xy/CXyObject.h"

#include <new>

namespace {

CDisplayObjectInfo* CreateXyGraph(const char* typeName)
{
    auto* graph = new (std::nothrow) CXyObject;
    if (graph != nullptr)
        graph->SetTypeName(typeName);
    return graph;
}

} // namespace

void RegisterXyObjectTypes()
{
    RegisterDisplayObjectType("相関グラフ", CreateXyGraph);
}
