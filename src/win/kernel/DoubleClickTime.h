#pragma once
// The desktop's double-click time: the most milliseconds between the two
// clicks of a double click.

#include "win/kernel/WinTypes.h"

namespace win {

UINT GetDoubleClickTime();

} // namespace win
