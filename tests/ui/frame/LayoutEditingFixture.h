#pragma once
// What the layout editing, alignment and clipboard tests share: object
// types the factory makes (a box with a minimum size, a line), a view that
// is never shown, and pages filled with placed objects.

#include "app/DisplayObjectFactory.h"
#include "support/RectText.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/frame/CView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace layoutediting {

constexpr DWORD kSelected = CDisplayObjectInfo::kSelected;
constexpr DWORD kGroupSelected = CDisplayObjectInfo::kGroupSelected;

class CountingObject : public CDisplayObjectInfo {
public:
    CountingObject() { MinSize = RECT { 0, 0, 10, 10 }; }
    void OnRemove() override { ++Removed; }
    BOOL EditSettings(int) override
    {
        ++Edits;
        return SettingsChange;
    }
    static inline int Removed = 0;
    static inline int Edits = 0;
    static inline BOOL SettingsChange = FALSE;
};

inline CDisplayObjectInfo* CreateBox(const char* typeName)
{
    auto* object = new CountingObject;
    object->SetTypeName(typeName);
    return object;
}

inline CDisplayObjectInfo* CreateLine(const char* typeName)
{
    auto* object = new CountingObject;
    object->SetTypeName(typeName);
    object->itemState = CDisplayObjectInfo::kLineShape;
    return object;
}

class QuietView : public win::CView {
protected:
    void OnDraw(win::CDC*) override { }
};

struct Placed {
    RECT rect;
    int group = 0;
    DWORD state = 0;
    bool line = false;
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDisplayObjectType("四角", CreateBox);
        RegisterDisplayObjectType("直線", CreateLine);
        SetDisplayObjectFactory(CreateDisplayObject);
        CountingObject::Removed = 0;
        CountingObject::Edits = 0;
        CountingObject::SettingsChange = FALSE;
    }
    void TearDown() override { SetDisplayObjectFactory(nullptr); }

    // Appends the objects to the page, making pages up to it first.
    static void Place(CGraphLayout& layout, int page, const std::vector<Placed>& objects)
    {
        while (layout.GetPageCount() <= page)
            layout.SetCurrentPage(layout.GetPageCount());
        CDisplayObjectPageInfo* target = layout.GetPage(page);
        for (const Placed& p : objects) {
            std::unique_ptr<CDisplayObjectInfo> object(NewDisplayObject(p.line ? "直線" : "四角"));
            object->DrawRect = p.rect;
            object->GroupID = p.group;
            object->itemState |= p.state;
            object->ObjectIndex = target->GetObjectCount();
            object->PageIndex = page;
            target->AppendObject(std::move(object));
        }
    }

    // The current object alone, without selecting it.
    static void SetCurrent(CGraphLayout& layout, int page, int index) { layout.GetPage(page)->CurrentObject = index; }

    static std::string Rect(CGraphLayout& layout, int page, int index)
    {
        return zmotest::RectText(layout.GetObject(page, index)->DrawRect);
    }
};

} // namespace layoutediting
