#pragma once
// What a written PDF file says of itself: its page count, its first page's
// media box and its title.

#include "support/TestFiles.h"

#include <cstddef>
#include <string>

namespace zmotest {

// The page count of the file's page tree; -1 when the file is missing or has none.
inline int PdfPageCount(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    const std::size_t at = bytes.find("/Type /Pages");
    const std::size_t count = at == std::string::npos ? at : bytes.find("/Count ", at);
    if (count == std::string::npos)
        return -1;
    return std::stoi(bytes.substr(count + 7, 12));
}

// The first page's media box (width and height in points); 0 x 0 when there is none.
struct PdfSize {
    double width = 0;
    double height = 0;
};
inline PdfSize PdfMediaBox(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    const std::size_t at = bytes.find("/MediaBox [");
    if (at == std::string::npos)
        return PdfSize {};
    double box[4] = {};
    std::size_t next = at + 11;
    for (double& value : box) {
        std::size_t used = 0;
        value = std::stod(bytes.substr(next, 24), &used);
        next += used;
    }
    return PdfSize { box[2] - box[0], box[3] - box[1] };
}

// The document title (a UTF-16 text string of the information dictionary) as UTF-8.
inline std::string PdfTitle(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    std::size_t at = bytes.find("/Title (");
    if (at == std::string::npos)
        return std::string();
    std::string raw;
    for (at += 8; at < bytes.size() && bytes[at] != ')'; ++at) {
        if (bytes[at] == '\\' && at + 1 < bytes.size())
            ++at;
        raw += bytes[at];
    }
    std::string utf8;
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2) {
        const unsigned unit = (static_cast<unsigned char>(raw[i]) << 8) | static_cast<unsigned char>(raw[i + 1]);
        if (unit < 0x80) {
            utf8 += static_cast<char>(unit);
        } else if (unit < 0x800) {
            utf8 += static_cast<char>(0xC0 | (unit >> 6));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (unit >> 12));
            utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return utf8;
}

} // namespace zmotest
