#include "win/io/StdioFile.h"

#include "win/text/Cp932.h"

namespace win {

std::FILE* OpenStdioFile(const std::string& path, const char* mode)
{
    // Not handed on to the programs this process starts.
    const std::string closeOnExec = std::string(mode) + "e";
    return std::fopen(Cp932ToUtf8(path).c_str(), closeOnExec.c_str());
}

} // namespace win
