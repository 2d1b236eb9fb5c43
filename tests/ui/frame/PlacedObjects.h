#pragma once
// Pages of test objects placed as the case gives them.

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"

#include <memory>
#include <vector>

namespace pagetest {

struct Placed {
    RECT rect;
    int group = 0;
    DWORD state = 0;
};

// A page of objects of the given type, in list order.
template <typename Object = CDisplayObjectInfo>
std::unique_ptr<CDisplayObjectPageInfo> MakePage(const std::vector<Placed>& objects)
{
    auto page = std::make_unique<CDisplayObjectPageInfo>();
    for (const Placed& p : objects) {
        auto object = std::make_unique<Object>();
        object->DrawRect = p.rect;
        object->GroupID = p.group;
        object->itemState = p.state;
        page->AppendObject(std::move(object));
    }
    return page;
}

} // namespace pagetest
