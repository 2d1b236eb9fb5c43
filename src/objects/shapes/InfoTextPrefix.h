#pragma once
// The control prefix of a system-information text: "&&", fields separated by
// ":", a second "&&" and the text to show. "Waku:<width>:<style>:<colour>"
// draws a frame of its own, "BACKCOL:<back>:<text>:<blink>" sets the colours
// and the blinking; numbers are decimal, colours their COLORREF value. A
// text without both "&&" is shown as it is.

#include "win/kernel/WinTypes.h"

#include <optional>
#include <string>

struct InfoTextPrefix {
    struct Frame {
        int width = 0;
        int style = 0;
        COLORREF colour = 0;
    };

    // The text to show, without the prefix.
    std::string text;
    // The text starts with "&&" (even when no prefix could be read from it).
    bool marked = false;
    std::optional<Frame> frame;
    std::optional<COLORREF> back;
    std::optional<COLORREF> letters;
    std::optional<bool> blink;
};

InfoTextPrefix ReadInfoTextPrefix(const std::string& text);
