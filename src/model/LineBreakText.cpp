#include "model/LineBreakText.h"

#include "win/text/Cp932.h"

#include <algorithm>

std::string EncodeLineBreaks(std::string_view text, std::string_view marker)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            encoded += marker;
            ++i;
        } else if (text[i] == '\n') {
            encoded += marker;
        } else {
            encoded += text[i];
        }
    }
    return encoded;
}

// The marker is looked for at character starts only, so the trail byte 0x5C
// of a double-byte character is never the start of a marker "\\n".
std::string DecodeLineBreaks(std::string_view text, std::string_view marker)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!marker.empty() && text.substr(pos, marker.size()) == marker) {
            decoded += "\r\n";
            pos += marker.size();
            continue;
        }
        const std::size_t length = std::max<std::size_t>(win::CharLength(text, pos), 1);
        decoded.append(text.substr(pos, length));
        pos += length;
    }
    return decoded;
}
