#include "win/io/Console.h"

#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace win {

BOOL OpenConsole(const std::string& titleSuffix)
{
    const int terminal = isatty(STDOUT_FILENO) ? STDOUT_FILENO : (isatty(STDERR_FILENO) ? STDERR_FILENO : -1);
    if (terminal < 0)
        return FALSE;
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::ios::sync_with_stdio(true);
    std::string program = GetProgramFilePath();
    program = program.substr(program.rfind('/') + 1);
    // The window-title sequence of the terminal (OSC 2).
    const std::string title = "\x1b]2;" + Cp932ToUtf8(program + titleSuffix) + "\x07";
    std::FILE* stream = terminal == STDOUT_FILENO ? stdout : stderr;
    std::fwrite(title.data(), 1, title.size(), stream);
    std::fflush(stream);
    return TRUE;
}

} // namespace win
