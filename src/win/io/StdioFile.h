#pragma once
// Files opened for the C library's streams (for libraries that read a FILE*),
// with a cp932 name that becomes UTF-8 for the operating system.

#include <cstdio>
#include <string>

namespace win {

// fopen's modes; null on failure. The caller closes the stream with std::fclose.
std::FILE* OpenStdioFile(const std::string& path, const char* mode);

} // namespace win
