#pragma once
// cp932 text: the program holds every text as cp932 bytes; these helpers apply
// the multibyte rules and convert at the edges (screen, file names, terminal).

#include <cstddef>
#include <functional>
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

// How wide a text is where it is drawn (a drawing context's extent of it).
using TextWidthMeasure = std::function<int(std::string_view)>;

// The one cut of text for a byte count or a width: the longest prefix that splits no character, holds at most
// maxBytes bytes and, given a measure, is at most maxWidth wide by it.
std::string CutAtCharacter(
    std::string_view text, std::size_t maxBytes, int maxWidth = 0, const TextWidthMeasure& widthOf = {});

// The longest prefix of at most maxBytes bytes that does not split a character.
std::string TruncateBytes(std::string_view text, std::size_t maxBytes);

// The longest prefix that does not split a character and is at most maxWidth wide.
std::string CutToWidth(std::string_view text, int maxWidth, const TextWidthMeasure& widthOf);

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
