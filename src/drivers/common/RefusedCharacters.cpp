#include "drivers/common/RefusedCharacters.h"

#include "win/kernel/CWnd.h"

#include <algorithm>
#include <cstring>
#include <string>

// The refused characters are all below 0x40, so no cp932 trail byte is taken for one.
bool DropRefusedCharacters(win::CWnd& control, const char* refused)
{
    std::string text = control.GetWindowText();
    const auto kept = std::remove_if(
        text.begin(), text.end(), [refused](char c) { return c != '\0' && std::strchr(refused, c) != nullptr; });
    if (kept == text.end())
        return false;
    text.erase(kept, text.end());
    control.SetWindowText(text);
    return true;
}
