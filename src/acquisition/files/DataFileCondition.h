#pragma once
// The condition set of a data file, read from the file's settings as a
// condition file is read (older files keep their channels in other sections,
// so the settings are written out afresh first).

#include "win/kernel/WinTypes.h"

class CConditionInfoAll;
class CZmDataFile;

// FALSE when the set could not be read.
BOOL ReadDataFileCondition(CZmDataFile& file, CConditionInfoAll& condition);
