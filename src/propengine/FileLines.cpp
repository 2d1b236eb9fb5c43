#include "propengine/FileLines.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace propengine {

std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        Line line { number, {} };
        size_t at = start;
        while (at < end) {
            while (at < end && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
                ++at;
            size_t word = at;
            while (at < end && text[at] != ' ' && text[at] != '\t' && text[at] != '\r')
                ++at;
            if (at > word)
                line.words.emplace_back(text.substr(word, at - word));
        }
        if (!line.words.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

double ParseNumber(const Line& line, const std::string& word)
{
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, fault] = std::from_chars(word.data(), end, value);
    if (fault != std::errc() || stop != end || !std::isfinite(value))
        throw Refusal(line.number, "malformed number '" + word + "'");
    return value;
}

std::vector<double> Numbers(const Line& line)
{
    std::vector<double> values;
    for (size_t i = 1; i < line.words.size(); ++i)
        values.push_back(ParseNumber(line, line.words[i]));
    return values;
}

std::vector<double> Exactly(const Line& line, size_t count)
{
    std::vector<double> values = Numbers(line);
    if (values.size() != count)
        throw Refusal(line.number, "'" + line.words[0] + "' takes " + std::to_string(count) + " numbers");
    return values;
}

std::string ExactNumber(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

} // namespace propengine
