#include "drivers/darwin/CDarwinTs5Info.h"

#include <algorithm>
#include <iterator>

void CDarwinTs5Info::Clear()
{
    MinInterval = 0;
    ExtensionUnit = 0;
    std::fill(std::begin(ModuleKind), std::end(ModuleKind), 0);
    std::fill(std::begin(ModuleCode), std::end(ModuleCode), 255);
}
