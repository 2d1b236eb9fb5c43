/*
 * Includes the full LEVEL_INFO type, which delete needs to reach the virtual destructor.
 */
#include "objects/shapes/LevelEntryHolder.h"

#include "objects/shapes/LEVEL_INFO.h"

LevelEntryHolder::~LevelEntryHolder()
{
    if (Owner != 0)
        delete Entry;
}
