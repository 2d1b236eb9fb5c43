#pragma once
// Stand-ins for the rectangle and circle objects: display objects with a
// colour-level list reached through the object order dialog's interface,
// made by the factory under "四角" and "丸", and pages of them.

#include "app/DisplayObjectFactory.h"
#include "objects/shapes/CLevelInfo.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CObjectLevelList.h"
#include "ui/frame/DisplayObjectHook.h"

#include <memory>
#include <string>
#include <vector>

namespace standin {

class LevelShape : public CDisplayObjectInfo, public CObjectLevelList {
public:
    BOOL IsLevelListEmpty() const override { return Levels.empty() ? TRUE : FALSE; }
    int GetFirstLevelChannel() const override { return Levels.empty() ? 0 : Levels[0].Channel; }
    void SetFirstLevelChannel(int channel, const std::string& tag) override
    {
        if (Levels.empty())
            Levels.Add(MakeLevelEntry());
        if (Levels.empty())
            return;
        Levels[0].Channel = channel;
        Levels[0].TagStr = tag;
    }
    void CopyFrom(const CDisplayObjectInfo& other) override
    {
        CDisplayObjectInfo::CopyFrom(other);
        if (const auto* shape = dynamic_cast<const LevelShape*>(&other))
            Levels.CopyFrom(shape->Levels);
    }
    void AddLevel(int channel)
    {
        auto entry = MakeLevelEntry();
        entry->Channel = channel;
        entry->TagStr = "old";
        Levels.Add(std::move(entry));
    }

    CLevelInfo Levels;
};

inline CDisplayObjectInfo* CreateLevelShape(const char* typeName)
{
    auto* object = new LevelShape;
    object->SetTypeName(typeName);
    return object;
}

inline CDisplayObjectInfo* CreatePlainObject(const char* typeName)
{
    auto* object = new CDisplayObjectInfo;
    object->SetTypeName(typeName);
    return object;
}

inline void RegisterStandIns()
{
    RegisterDisplayObjectType("四角", CreateLevelShape);
    RegisterDisplayObjectType("丸", CreateLevelShape);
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
        object->itemState = p.state;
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

inline LevelShape& ShapeAt(CGraphLayout& layout, int page, int index)
{
    return dynamic_cast<LevelShape&>(*layout.GetObject(page, index));
}

} // namespace standin
