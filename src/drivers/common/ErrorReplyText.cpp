#include "drivers/common/ErrorReplyText.h"

#include "core/TextUtility.h"

#include <cstdlib>
#include <vector>

namespace {

// The decimal number at the start of the text; 0 without digits.
int LeadingNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

std::string FormatItems(const std::string& reply, ErrorTextLookup text)
{
    const std::size_t start = reply.find_first_not_of(' ', 2);
    std::vector<std::string> fields;
    if (start != std::string::npos)
        SplitFields(reply.substr(start), ",", fields);
    std::string lines;
    for (const std::string& field : fields) {
        const int item = LeadingNumber(field);
        const std::size_t colon = field.find(':');
        const int code = colon == std::string::npos ? item : LeadingNumber(field.substr(colon + 1));
        lines += FormatText("No.%d E%03d %s\n", item, code, text(code).c_str());
    }
    return TrimRightText(lines);
}

std::string FormatSingle(const std::string& reply, ErrorTextLookup text)
{
    const int code = reply.size() > 3 ? LeadingNumber(reply.substr(3, 3)) : 0;
    const std::string message = text(code);
    return message.empty() ? std::string() : FormatText("%3d %s", code, message.c_str());
}

} // namespace

std::string FormatErrorReply(const std::string& reply, ErrorTextLookup text)
{
    if (reply.compare(0, 2, "E2") == 0)
        return FormatItems(reply, text);
    if (reply.compare(0, 2, "E1") == 0)
        return FormatSingle(reply, text);
    return reply;
}

std::string TrimRightText(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}
