#pragma once
// Picking out the command lines a simulated unit received.

#include <algorithm>
#include <string>
#include <vector>

namespace zmotest {

// The lines from the one numbered mark (counted from 0) on.
inline std::vector<std::string> Since(const std::vector<std::string>& lines, std::size_t mark)
{
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(mark, lines.size())), lines.end());
}

inline std::vector<std::string> Beginning(const std::vector<std::string>& lines, const char* prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

inline long CountBeginning(const std::vector<std::string>& lines, const char* prefix)
{
    return static_cast<long>(Beginning(lines, prefix).size());
}

} // namespace zmotest
