#pragma once
// An application object for the trend tests: the build's option bits and a
// condition set of tagged channels.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

#include <string>
#include <vector>

class CDisplayObjectInfo;
class CGraphLayout;

namespace trendtest {

class TrendTestApp : public CVexa95App {
public:
    explicit TrendTestApp(UINT optionBits = 0, const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return store; }
    CGraphLayout* GetCurrentLayout() override { return layout; }
    CConditionInfo& Header() { return *condition.GetCondition(); }
    void SetUnit(int channel, const std::string& unit);

    CConditionInfoAll condition;
    CDataMem* store = nullptr;
    CGraphLayout* layout = nullptr;
};

// The whole text a section holds after the object saved itself into it.
std::string SavedText(CDisplayObjectInfo& object);

} // namespace trendtest
