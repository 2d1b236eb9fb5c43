#pragma once
// The hook through which every colour-level entry is made (lists, dialogs,
// match results), so that a build can hand out an extended entry.

#include <memory>

class LEVEL_INFO;

using LevelEntryFactory = LEVEL_INFO* (*)();

// A default entry; null when memory runs out.
LEVEL_INFO* CreateLevelEntry();
// Null puts CreateLevelEntry back.
void SetLevelEntryFactory(LevelEntryFactory factory);
// An entry from the installed factory.
std::unique_ptr<LEVEL_INFO> MakeLevelEntry();
