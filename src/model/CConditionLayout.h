#pragma once
// The page layout that belongs to a condition: a condition set loads it after
// reading a condition and saves it after saving one, under the condition's
// display title (or its name). The page framework's layout class implements it.

#include "win/kernel/WinTypes.h"

#include <string>

class CConditionLayout {
public:
    virtual ~CConditionLayout() = default;

    // fileType -1 keeps the layout's current kind of file.
    virtual BOOL LoadLayout(const std::string& name, int fileType) = 0;
    virtual BOOL SaveLayout(const std::string& name, int fileType) = 0;
};
