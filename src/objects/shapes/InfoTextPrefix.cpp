/*
 * Splits a leading "&&...&&" block off a text and reads its colon-separated fields as frame or
 * colour settings. "&&BACKCOL:255:0:1&&Hello" gives back 255, letters 0, blink true and the text
 * "Hello".
 */
#include "objects/shapes/InfoTextPrefix.h"

#include "core/TextUtility.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr char kMark[] = "&&";
constexpr std::size_t kMarkLength = 2;

long Number(const std::string& field)
{
    // Text that is not a number gives 0.
    return std::strtol(field.c_str(), nullptr, 10);
}

void ReadFrame(const std::vector<std::string>& fields, InfoTextPrefix& prefix)
{
    InfoTextPrefix::Frame frame;
    // Missing trailing fields leave the defaults of the structure in place.
    if (fields.size() > 1)
        frame.width = static_cast<int>(Number(fields[1]));
    if (fields.size() > 2)
        frame.style = static_cast<int>(Number(fields[2]));
    if (fields.size() > 3)
        frame.colour = static_cast<COLORREF>(Number(fields[3]));
    prefix.frame = frame;
}

void ReadColours(const std::vector<std::string>& fields, InfoTextPrefix& prefix)
{
    if (fields.size() > 1)
        prefix.back = static_cast<COLORREF>(Number(fields[1]));
    if (fields.size() > 2)
        prefix.letters = static_cast<COLORREF>(Number(fields[2]));
    if (fields.size() > 3)
        prefix.blink = Number(fields[3]) != 0;
}

} // namespace

InfoTextPrefix ReadInfoTextPrefix(const std::string& text)
{
    InfoTextPrefix prefix;
    prefix.text = text;
    prefix.marked = text.compare(0, kMarkLength, kMark) == 0;
    if (!prefix.marked)
        return prefix;
    // The search starts one character after the opening mark, so "&&&&" is no empty block. Without
    // a closing mark the whole text is kept, though marked stays true.
    const std::size_t end = text.find(kMark, kMarkLength + 1);
    if (end == std::string::npos)
        return prefix;
    std::vector<std::string> fields;
    SplitFields(text.substr(kMarkLength, end - kMarkLength), ":", fields);
    // The block is cut off even when its first field is neither of the two known words.
    prefix.text = text.substr(end + kMarkLength);
    if (fields.front() == "Waku")
        ReadFrame(fields, prefix);
    else if (fields.front() == "BACKCOL")
        ReadColours(fields, prefix);
    return prefix;
}
