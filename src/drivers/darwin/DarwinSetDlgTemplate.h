#pragma once
// The layout of the DARWIN unit settings dialog, in dialog units: the line
// and the actions at the top, the main unit below them, the sub-units 1 to
// 3 and 4 to 6 in two columns under it.

#include "win/dialogs/DialogTemplate.h"

// The unit pictures: the main unit's, then sub-unit u's at + u.
constexpr int IDC_DARWIN_SET_PICTURE_FIRST = 29020;

win::DialogTemplate DarwinSetDlgTemplate();
