#pragma once
// Holds the colour-level entry an object works with while it draws: either
// one of its own list, or a new entry that the holder owns and deletes.

#include "win/kernel/WinTypes.h"

class LEVEL_INFO;

class LevelEntryHolder {
public:
    LevelEntryHolder() = default;
    LevelEntryHolder(LEVEL_INFO* entry, BOOL owner)
        : Owner(owner ? 1 : 0)
        , Entry(entry)
    {
    }
    // One owner only: a copy would delete the entry twice.
    LevelEntryHolder(const LevelEntryHolder&) = delete;
    LevelEntryHolder& operator=(const LevelEntryHolder&) = delete;
    // An owned entry goes through its virtual destructor, so a build's
    // extended entry is destroyed whole.
    ~LevelEntryHolder();

    BYTE Owner = 0;
    LEVEL_INFO* Entry = nullptr;
};
