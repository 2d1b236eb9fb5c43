#pragma once
// What a simulated unit sends after a reply: bytes paced one every gapMs
// (0: at once), once or, when endless, again and again until the
// connection closes.

#include <string>

namespace zmosim {

struct SimReplyTail {
    std::string bytes;
    int gapMs = 0;
    bool endless = false;
};

} // namespace zmosim
