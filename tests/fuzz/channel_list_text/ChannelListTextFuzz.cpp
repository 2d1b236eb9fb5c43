// The channel list's text forms of outside bytes (pasted text, imported
// files, the title file): lines, fields, decimals and titles keep their
// shapes whatever the bytes.

#include "model/ChannelListText.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool EndsWithBlank(const std::string& text)
{
    return !text.empty() && std::string(" \t\r\n").find(text.back()) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t bytes = 0;
    for (const std::string& line : channel_list_text::SplitLines(text)) {
        Check(line.find('\n') == std::string::npos);
        bytes += line.size();
        for (const std::string& field : channel_list_text::SplitRowFields(line)) {
            Check(field.find(',') == std::string::npos || field.front() == '"');
            Check(!EndsWithBlank(field));
        }
        const int decimals = channel_list_text::DecimalsOfField(line);
        Check(decimals >= 0 && static_cast<std::size_t>(decimals) < std::max<std::size_t>(line.size(), 1));
        Check(channel_list_text::CellText(line).find(',') == std::string::npos);
    }
    Check(bytes <= text.size());
    for (const std::string& title : channel_list_text::ParseTitles(text)) {
        Check(!title.empty());
        Check(title.find(",\t") == std::string::npos);
        Check(title.find('\n') == std::string::npos);
    }
    return 0;
}
