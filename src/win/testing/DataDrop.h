#pragma once
// Data of given clipboard formats dragged over and dropped on a window, as the
// toolkit delivers a user's drag from another program: to the innermost
// window at the client point that takes drops. Keys: MK_* flags held.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

struct DraggedFormat {
    UINT format = 0;
    std::string data;
};

struct DropOutcome {
    // The effect shown as the data entered and then moved over the point (DROPEFFECT_*).
    DWORD enterEffect = 0;
    DWORD overEffect = 0;
    // Whether a drop was made (the effect allowed it) and the target took it, with the effect reported.
    bool dropped = false;
    bool accepted = false;
    DWORD dropEffect = 0;
};

// The clipboard as another program fills it: bytes under the desktop's types ("image/png" ...).
struct ForeignData {
    std::string mimeType;
    std::string bytes;
};
void OfferForeignClipboard(const std::vector<ForeignData>& data);

// The drag enters, moves over the point and leaves again.
DropOutcome DragDataOver(CWnd& window, const std::vector<DraggedFormat>& data, int x, int y, DWORD keys = 0);
// The drag enters, moves over the point and drops there.
DropOutcome DropData(CWnd& window, const std::vector<DraggedFormat>& data, int x, int y, DWORD keys = 0);

} // namespace win::testing
