#pragma once
// The clipboard's text, as another program puts it there and reads it back.

#include "win/system/Clipboard.h"

#include <gtest/gtest.h>

#include <string>

namespace zmotest {

inline void PutClipboardText(const std::string& text)
{
    ASSERT_TRUE(win::OpenClipboard());
    win::EmptyClipboard();
    win::SetClipboardData(CF_TEXT, text);
    win::CloseClipboard();
}

// Empty when the clipboard holds no text.
inline std::string ClipboardText()
{
    std::string text;
    win::GetClipboardData(CF_TEXT, text);
    return text;
}

} // namespace zmotest
