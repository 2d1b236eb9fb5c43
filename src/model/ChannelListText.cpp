/*
 * Converts between channel list text and its pieces with functions that keep no state. SplitLines
 * cuts text into lines and also feeds ParseTitles, while SplitRowFields cuts one line into trimmed
 * fields. CellText works in the opposite direction and prepares a cell so that its commas do not
 * act as separators when the row is split again.
 */
#include "model/ChannelListText.h"

#include "core/TextUtility.h"

#include <algorithm>

namespace channel_list_text {
namespace {

const char* const kBlanks = " \t\r\n";
const std::string kTitleSeparator = ",\t";
const std::string kFullWidthComma = "，";

} // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        // Without a final line feed, end is the text size, so start passes it and the loop stops.
        // "a\n\nb\n" gives "a", an empty line and "b"; an empty text gives no lines.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitRowFields(const std::string& line)
{
    // The commas are replaced in a copy, which lets one separator serve both comma and tab rows.
    std::string tabbed = line;
    std::replace(tabbed.begin(), tabbed.end(), ',', '\t');
    std::vector<std::string> fields;
    SplitFields(tabbed, "\t", fields);
    for (std::string& field : fields)
        field = TrimChars(field, kBlanks);
    return fields;
}

int DecimalsOfField(const std::string& field)
{
    const std::size_t dot = field.find('.');
    if (dot == std::string::npos || dot == 0)
        return 0;
    // For "12.50" the size is 5 and the dot is at 2, so the result is 5 - 2 - 1 = 2; trailing
    // zeros count, and "12." gives 0.
    return static_cast<int>(field.size() - dot - 1);
}

std::vector<std::string> ParseTitles(const std::string& text)
{
    std::vector<std::string> titles;
    for (const std::string& raw : SplitLines(text)) {
        std::string line = raw;
        while (!line.empty() && std::string(kBlanks).find(line.back()) != std::string::npos)
            line.pop_back();
        std::size_t start = 0;
        for (;;) {
            // A comma alone does not split: "a,b" stays one title, while "a", comma, tab, "b"
            // gives two.
            const std::size_t found = line.find(kTitleSeparator, start);
            const std::string piece
                = line.substr(start, found == std::string::npos ? std::string::npos : found - start);
            // Empty pieces are dropped, so a title's index in the result is not necessarily its
            // column in the file.
            if (!piece.empty())
                titles.push_back(piece);
            if (found == std::string::npos)
                break;
            start = found + kTitleSeparator.size();
        }
    }
    return titles;
}

std::string CellText(const std::string& cell)
{
    std::string text;
    text.reserve(cell.size());
    // Going byte by byte is possible because in UTF-8 and in CP932 the comma's byte never occurs
    // inside a multibyte character. The result may be longer than the cell, as the full-width
    // comma takes several bytes.
    for (char c : cell) {
        if (c == ',')
            text += kFullWidthComma;
        else
            text += c;
    }
    return text;
}

} // namespace channel_list_text
