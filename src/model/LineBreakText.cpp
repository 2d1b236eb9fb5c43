#include "model/LineBreakText.h"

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

std::string DecodeLineBreaks(std::string_view text, std::string_view marker)
{
    std::string decoded;
    decoded.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found; !marker.empty() && (found = text.find(marker, start)) != std::string_view::npos;) {
        decoded.append(text.substr(start, found - start));
        decoded += "\r\n";
        start = found + marker.size();
    }
    decoded.append(text.substr(start));
    return decoded;
}
