/*
 * Parses a mixture description into parallel lists of component names and fractions. The third
 * line holds the count, followed by that many names and then that many fractions; the first two
 * lines are ignored. The output is reset first, so a refused text leaves it empty.
 */
#include "calc/refprop/MixtureFile.h"

#include "calc/refprop/RefpropText.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr std::size_t kLineBuffer = 1024;
constexpr std::size_t kCountLine = 2;

std::string WithoutTrailingSpace(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace

MixtureFileResult ReadMixtureFile(std::string_view text, int maxComponents, MixtureFile& mixture)
{
    mixture = MixtureFile();
    const std::vector<std::string> lines = TextModeLines(text, kLineBuffer);
    if (lines.size() <= kCountLine)
        return MixtureFileResult::Incomplete;
    const long count = std::atol(lines[kCountLine].c_str());
    if (count > maxComponents)
        return MixtureFileResult::TooManyComponents;
    const std::size_t components = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Two components need 2 + 1 + 4 = 7 lines. Unreadable or negative counts end here as zero.
    if (components == 0 || lines.size() < kCountLine + 1 + 2 * components)
        return MixtureFileResult::Incomplete;
    for (std::size_t index = 0; index < components; ++index) {
        mixture.components.push_back(WithoutTrailingSpace(lines[kCountLine + 1 + index]));
        mixture.fractions.push_back(std::atof(lines[kCountLine + 1 + components + index].c_str()));
    }
    return MixtureFileResult::Read;
}
