#pragma once
// What starts the loop's idle pass again: a message that the loop dispatches
// or a window procedure handles, or the user's input to a control. Painting
// is no such message, nor is anything sent while a window paints: a pass that
// leads to a repaint would otherwise start the next pass, and an idle program
// would never rest. User-interface thread only.


#include "win/kernel/WinTypes.h"

#include <cstdint>

namespace win {

class MessageActivity {
public:
    // Spans the handling of one message.
    explicit MessageActivity(UINT message);
    ~MessageActivity();
    MessageActivity(const MessageActivity&) = delete;
    MessageActivity& operator=(const MessageActivity&) = delete;

    // Grows with every message and input that counts.
    static std::uint64_t Count();
    // From now on the toolkit's key, button and wheel input counts as well.
    static void WatchInput();

private:
    bool m_painting;
};

} // namespace win
