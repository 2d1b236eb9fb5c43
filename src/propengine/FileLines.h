#pragma once
// The word lines of the library's text files (fluid and mixing-rule files):
// blank lines dropped, words split at blanks, a refusal naming its line; and
// the numbers as those files write them.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace propengine {

struct Line {
    int number = 0;
    std::vector<std::string> words;
};

class Refusal : public std::runtime_error {
public:
    Refusal(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

std::vector<Line> SplitLines(std::string_view text);
// A finite number, else a refusal.
double ParseNumber(const Line& line, const std::string& word);
// The numbers after the line's key.
std::vector<double> Numbers(const Line& line);
std::vector<double> Exactly(const Line& line, size_t count);

// Runs read; false with the refusal's text where it refuses.
template <class Read>
bool ReadRefusing(Read read, std::string& error)
{
    try {
        read();
    } catch (const Refusal& refusal) {
        error = refusal.what();
        return false;
    }
    error.clear();
    return true;
}

// "%.17g": the text reads back to the same double.
std::string ExactNumber(double value);

} // namespace propengine
