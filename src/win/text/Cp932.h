#pragma once
// cp932 text: the program holds every text as cp932 bytes; these helpers apply
// the multibyte rules and convert at the edges (screen, file names, terminal).

#include <cstddef>
#include <string>
#include <string_view>

namespace win {

bool IsLeadByte(unsigned char byte);

// Byte count of the character starting at text[pos] (1 or 2); a lead byte at
// the very end counts as one.
std::size_t CharLength(std::string_view text, std::size_t pos);

// Character-wise order: a double-byte character counts as lead * 256 + trail.
int CompareMultibyte(std::string_view a, std::string_view b);

// As CompareMultibyte, with ASCII and full-width Latin letters folded.
int CompareMultibyteNoCase(std::string_view a, std::string_view b);

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string TruncateBytes(std::string_view text, std::size_t maxBytes);

// Every separator "\" becomes "/"; a trail byte 0x5C is left alone.
std::string ToSlashes(std::string_view text);

// Conversions at the edges; bytes that do not convert become "?".
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);

struct MultibyteLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareMultibyte(a, b) < 0; }
};

} // namespace win
