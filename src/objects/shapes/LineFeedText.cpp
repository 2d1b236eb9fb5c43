/*
 * Converts texts between their form in memory and their one-line form in a layout.
 */
#include "objects/shapes/LineFeedText.h"

#include "win/text/Cp932.h"

std::string EscapeLineFeeds(const std::string& text)
{
    std::string stored;
    stored.reserve(text.size());
    for (char c : text) {
        // Comparing single bytes is enough here, as 0x0A is never a trail byte in code page 932.
        if (c == '\n')
            stored += "\\n";
        else
            stored += c;
    }
    return stored;
}

std::string UnescapeLineFeeds(const std::string& stored)
{
    std::string text;
    text.reserve(stored.size());
    for (std::size_t pos = 0; pos < stored.size();) {
        const std::size_t length = win::CharLength(stored, pos);
        // The bytes 0x83 0x5C followed by "n" stay as they are: the first two form one character
        // of length 2.
        if (length == 1 && stored[pos] == '\\' && pos + 1 < stored.size() && stored[pos + 1] == 'n') {
            text += '\n';
            pos += 2;
            continue;
        }
        text.append(stored, pos, length);
        pos += length;
    }
    return text;
}
