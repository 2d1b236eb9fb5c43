/*
 * Keeps one function pointer for the whole program and makes entries through it.
 */
#include "objects/shapes/LevelEntryFactory.h"

#include "objects/shapes/LEVEL_INFO.h"

#include <new>

namespace {

// Never null, so MakeLevelEntry can call it without a test.
LevelEntryFactory installedFactory = &CreateLevelEntry;

}

LEVEL_INFO* CreateLevelEntry()
{
    return new (std::nothrow) LEVEL_INFO;
}

void SetLevelEntryFactory(LevelEntryFactory factory)
{
    installedFactory = factory ? factory : &CreateLevelEntry;
}

std::unique_ptr<LEVEL_INFO> MakeLevelEntry()
{
    return std::unique_ptr<LEVEL_INFO>(installedFactory());
}
