#pragma once
// A new, empty file under a name nobody else has: the name is taken with an
// exclusive create, so an existing file (or a link) is never opened, emptied
// or replaced, also when another process picks names in the same folder.

#include <string>

namespace win {

// "<folder>/<stem>-<n><extension>" for the first n from 1 whose exclusive
// create succeeds; empty when none could be made (error: the last errno).
std::string CreateUniqueFile(
    const std::string& folder, const std::string& stem, const std::string& extension, int* error = nullptr);

} // namespace win
