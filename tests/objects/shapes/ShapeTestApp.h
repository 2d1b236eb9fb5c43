#pragma once
// An application object for the page-object tests: the event lists of the
// measurement program and a condition set of tagged channels.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"

#include <string>
#include <vector>

class CDisplayObjectInfo;

class ShapeTestApp : public CVexa95App {
public:
    // Channel i is tagged tags[i]; an empty tag leaves it its number name "CH<i+1>".
    explicit ShapeTestApp(const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }

    CConditionInfoAll condition;
};

// The whole text a section holds after the object saved itself into it.
std::string SavedText(CDisplayObjectInfo& object);
