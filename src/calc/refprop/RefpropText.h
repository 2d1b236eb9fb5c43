#pragma once
// Text rules of the binding's names, over cp932 characters.

#include <string>
#include <string_view>
#include <vector>

// ASCII letters upper-cased; the bytes of double-byte characters kept.
std::string UpperCased(std::string_view text);

// A fluid or mixture name that could reach outside its folder or widen a
// match: separators, "..", wildcards.
bool IsUnsafeFluidName(std::string_view name);

// The lines of a text file as a text-mode read gives them line by line into a
// buffer of bufferSize bytes: CR LF as LF, each piece at most bufferSize - 1
// bytes, a line feed kept at the end of the piece it ends.
std::vector<std::string> TextModeLines(std::string_view text, std::size_t bufferSize);

// The whole file; false when it cannot be opened or read.
bool ReadTextFile(const std::string& path, std::string& text);
