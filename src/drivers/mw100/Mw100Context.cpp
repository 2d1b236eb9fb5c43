#include "drivers/mw100/Mw100Context.h"

Mw100Context::Mw100Context()
{
    Mw100Models::FillRangeTable(RangeTable);
    ModuleIntervalGroup.fill(1);
}
