#pragma once
// The message pump of code that waits on the user-interface thread (a worker's
// stop, a slow instrument reply): the windows stay alive meanwhile.

namespace win {
class CWnd;
}

// Handles every pending message of the calling thread; messages that the given
// dialog takes as dialog messages go to it.
void PumpWaitingMessages(win::CWnd* dialog);
