#pragma once
// An application object for the trend tests: the build's option bits and a
// condition set of tagged channels.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

#include <string>
#include <vector>

class CDisplayObjectInfo;

namespace trendtest {

class TrendTestApp : public CVexa95App {
public:
    explicit TrendTestApp(UINT optionBits = 0, const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }

    CConditionInfoAll condition;
};

// The whole text a section holds after the object saved itself into it.
std::string SavedText(CDisplayObjectInfo& object);

} // namespace trendtest
