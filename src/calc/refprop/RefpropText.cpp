/*
 * Handles names and file text byte by byte while respecting cp932, where the second byte of a
 * double-byte character can equal an ASCII letter or a backslash. The name functions look at
 * single-byte characters only, through ForEachSingleByte; the line splitter works on plain bytes.
 */
#include "calc/refprop/RefpropText.h"

#include "win/io/File.h"
#include "win/text/Cp932.h"

namespace {

// Steps by whole characters, so a trail byte is never visited: "ソ" is 0x83 0x5C, and its 0x5C is
// not taken for a backslash.
template <typename Visit>
void ForEachSingleByte(std::string_view text, Visit visit)
{
    for (std::size_t pos = 0; pos < text.size(); pos += win::CharLength(text, pos))
        if (win::CharLength(text, pos) == 1)
            visit(pos);
}

} // namespace

std::string UpperCased(std::string_view text)
{
    std::string upper(text);
    ForEachSingleByte(text, [&](std::size_t pos) {
        if (upper[pos] >= 'a' && upper[pos] <= 'z')
            upper[pos] = static_cast<char>(upper[pos] - 'a' + 'A');
    });
    return upper;
}

bool IsUnsafeFluidName(std::string_view name)
{
    bool unsafe = name.find("..") != std::string_view::npos;
    ForEachSingleByte(name, [&](std::size_t pos) {
        const char c = name[pos];
        unsafe = unsafe || c == '/' || c == '\\' || c == '*' || c == '?';
    });
    return unsafe;
}

std::vector<std::string> TextModeLines(std::string_view text, std::size_t bufferSize)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // Only a CR directly before an LF is dropped; a lone CR stays in the line.
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
            continue;
        line += text[pos];
        // With bufferSize 4, "abcdef\n" gives "abc", "def" and "\n": a piece is cut at 3 bytes,
        // leaving room for a terminator.
        if (text[pos] == '\n' || line.size() + 1 >= bufferSize) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool ReadTextFile(const std::string& path, std::string& text)
{
    win::File file;
    return file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) && file.ReadToEnd(text);
}
