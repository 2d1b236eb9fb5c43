#pragma once
// The texts that PostMessageWithText hands over with its messages: each is
// kept until its message has been dispatched or dropped.

#include "win/kernel/WinHandles.h"

#include <cstddef>
#include <string>

namespace win {

// The copy a message points at with its lParam; its address stays fixed.
LPARAM KeepPostedText(HWND hwnd, UINT message, const std::string& text);
// Frees the text of a message that carried one; nothing for any other message.
void ReleasePostedText(const MSG& msg);
// The texts still waiting for their messages.
std::size_t PostedTextsKept();

} // namespace win
