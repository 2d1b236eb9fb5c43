#pragma once
// An application object for the XY graph tests: the build's option bits, a
// condition set of tagged channels with display ranges, and a data store.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

#include <string>
#include <vector>

class CDisplayObjectInfo;

namespace xytest {

class XyTestApp : public CVexa95App {
public:
    // Channel i is tagged tags[i] (an empty tag leaves it none) and shows 10 * i ... 100 * (i + 1).
    explicit XyTestApp(UINT optionBits = 0, const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return store; }

    CConditionInfoAll condition;
    CDataMem* store = nullptr;
};

inline constexpr char kTypeName[] = "相関グラフ";
inline constexpr char kSection[] = "Object";

// The whole text a section holds after the object saved itself into it.
std::string SavedText(CDisplayObjectInfo& object);

} // namespace xytest
