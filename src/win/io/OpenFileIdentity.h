#pragma once
// Whether an open file is still the one its path names.

#include <string>

namespace win {

// False when the file open as fd was removed (its folder too) or another
// file now stands at path; *error then receives ENOENT, or the errno value
// of a failed look-up.
bool IsStillAtPath(int fd, const std::string& path, int* error = nullptr);

} // namespace win
