#pragma once
// What the object order dialog needs of an object's colour-level list. The
// rectangle and circle objects implement it beside CDisplayObjectInfo: their
// levels live in a library above this one, so the dialog reaches them here.

#include "win/kernel/WinTypes.h"

#include <string>

class CObjectLevelList {
public:
    virtual ~CObjectLevelList() = default;

    virtual BOOL IsLevelListEmpty() const = 0;
    // The channel of the first level; 0 for an empty list.
    virtual int GetFirstLevelChannel() const = 0;
    // The first level takes the channel and tag; an empty list gets a new
    // first level, made by the level-entry factory, with them.
    virtual void SetFirstLevelChannel(int channel, const std::string& tag) = 0;
};
