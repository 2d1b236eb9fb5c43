#include "objects/trend/TrendWorkingCopy.h"

#include "objects/trend/CTrendV4Object.h"
#include "ui/frame/DisplayObjectHook.h"

#include <new>

std::unique_ptr<CTrendV4Object> MakeTrendWorkingCopy(const CTrendV4Object& trend)
{
    std::unique_ptr<CDisplayObjectInfo> made(NewDisplayObject(trend.GetTypeName()));
    auto* copy = dynamic_cast<CTrendV4Object*>(made.get());
    if (copy == nullptr)
        throw std::bad_alloc();
    made.release();
    std::unique_ptr<CTrendV4Object> working(copy);
    working->Assign(trend);
    return working;
}
