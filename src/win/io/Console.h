#pragma once
// The debug console: on this platform the terminal the program runs in. Its
// standard streams become unbuffered, and the terminal's title gets a suffix.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

// titleSuffix (cp932) is appended to the program's name in the terminal's
// title. FALSE, and nothing done, when neither standard output nor standard
// error is a terminal.
BOOL OpenConsole(const std::string& titleSuffix);

} // namespace win
