#pragma once
// A control's own colour: before it paints, the control is asked for its
// background brush (the colour message reflected to it) and paints on the
// brush's colour when it answers one.

#include "win/kernel/WinTypes.h"

class QWidget;

namespace win {

void AskControlColor(QWidget* widget, UINT message);

} // namespace win
