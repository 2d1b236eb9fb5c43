#pragma once
// Support for tests of tool tips: the text of the tip on show.

#include <string>

namespace win::testing {

// cp932; empty while no tip is shown.
std::string ShownToolTipText();
// Hides a shown tip, so that a test starts without one.
void HideToolTip();

} // namespace win::testing
