#pragma once
// Finding a modeless dialog that the code under test shows, so that a test
// can read it or act on it as the user would.

#include "win/kernel/WinTypes.h"

namespace win {
class CDialog;
}

namespace win::testing {

// A shown dialog made from the template with this id, or null.
CDialog* FindShownDialog(UINT templateId);

} // namespace win::testing
