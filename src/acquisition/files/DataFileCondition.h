#pragma once
// The condition set of a data file, read from the file's settings as a
// condition file is read (older files keep their channels in other sections,
// so the settings are written out afresh first).

#include "win/kernel/WinTypes.h"

class CConditionInfoAll;
class CConditionLayout;
class CZmDataFile;

// FALSE when the set could not be read. With a layout, the condition's
// display setting is loaded into it as a condition file loads its own.
BOOL ReadDataFileCondition(CZmDataFile& file, CConditionInfoAll& condition, CConditionLayout* layout = nullptr);
