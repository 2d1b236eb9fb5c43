#pragma once
// Pages of rectangles and circles for the object order tests: the shape
// objects made by the factory under "四角" and "丸", a plain object under
// "テキスト", and colour levels given to a shape.

#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CLevelShape.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "objects/shapes/ShapeObjectTypes.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"

#include <memory>
#include <string>
#include <vector>

namespace placedshapes {

inline CDisplayObjectInfo* CreatePlainObject(const char* typeName)
{
    auto* object = new CDisplayObjectInfo;
    object->SetTypeName(typeName);
    return object;
}

inline void RegisterTypes()
{
    RegisterShapeObjectTypes();
    RegisterDisplayObjectType("テキスト", CreatePlainObject);
    SetDisplayObjectFactory(CreateDisplayObject);
}

struct Placed {
    const char* type;
    RECT rect;
    DWORD state = 0;
};

// Appends the objects to the layout's page, making pages up to it first.
inline void Place(CGraphLayout& layout, int page, const std::vector<Placed>& objects)
{
    while (layout.GetPageCount() <= page)
        layout.Pages.emplace_back();
    CDisplayObjectPageInfo* target = layout.GetPage(page);
    for (const Placed& p : objects) {
        std::unique_ptr<CDisplayObjectInfo> object(NewDisplayObject(p.type));
        object->DrawRect = p.rect;
        object->itemState |= p.state;
        object->ObjectIndex = target->GetObjectCount();
        object->PageIndex = page;
        target->AppendObject(std::move(object));
    }
}

inline std::vector<Placed> Rectangles(int count)
{
    std::vector<Placed> placed;
    for (int i = 0; i < count; ++i)
        placed.push_back({ "四角", RECT { 10 * i, 5, 10 * i + 8, 20 + i } });
    return placed;
}

inline CLevelShape& ShapeAt(CGraphLayout& layout, int page, int index)
{
    return dynamic_cast<CLevelShape&>(*layout.GetObject(page, index));
}

// A level on the channel whose saved name is "old".
inline void AddLevel(CLevelShape& shape, int channel)
{
    auto entry = MakeLevelEntry();
    entry->Channel = channel;
    entry->TagStr = "old";
    shape.Levels.Add(std::move(entry));
}

} // namespace placedshapes
