#pragma once
// The print preview as a user meets it: the open preview window, the page it
// shows, and its buttons.

#include "win/painting/Image.h"

namespace win {
class CWnd;
}

namespace win::testing {

// The open preview window, or null.
CWnd* OpenPrintPreview();
// The page as the preview drew it (an empty image while none is open).
Image PrintPreviewPage();
// The preview's buttons; false when no preview is open.
bool ClickPreviewPrint();
bool ClickPreviewClose();

} // namespace win::testing
