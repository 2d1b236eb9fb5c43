#pragma once
// What the line, circle and rectangle read of the application and of the
// context they draw on, each with an answer for a program without a host.

#include "win/kernel/WinTypes.h"

class CDisplayObjectHost;
class CDisplayObjectInfo;

namespace win {
class CDC;
}

namespace shape_access {

CDisplayObjectHost* Host();
bool IsLayoutChangeMode();
// The start-up page is being made, or its objects are being attached and prepared.
bool IsMakingStartupPage();
bool IsPrintingDc(const win::CDC& dc);
// What the page behind an object shows on this context: the environment's page colour, white in print unless
// printing keeps the background.
COLORREF BackgroundColor(const win::CDC& dc);
// The dotted outline that shows an invisible shape in layout-change mode: grey, white on a grey background.
COLORREF HiddenShapeOutlineColor(COLORREF background);
// The blink phase of the acquisition clock's tick: 0 in the first 500 ms of every second, 1 in the other 500.
BYTE BlinkPhaseNow();
// The scroll position of the view the object is attached to.
POINT ScrollPosition(const CDisplayObjectInfo& object);

} // namespace shape_access
