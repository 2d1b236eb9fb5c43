#include "drivers/mx100/Mx100Context.h"

Mx100Context::Mx100Context()
{
    Mx100Models::FillRangeTable(RangeTable);
}
