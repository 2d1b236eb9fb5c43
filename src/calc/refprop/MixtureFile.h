#pragma once
// A predefined mixture file (".MIX"): two lines of its own, the component
// count, one line per component file name, one line per mole fraction.

#include <string>
#include <string_view>
#include <vector>

struct MixtureFile {
    std::vector<std::string> components; // trailing white space removed
    std::vector<double> fractions;       // as written, not normalised
};

enum class MixtureFileResult { Read, TooManyComponents, Incomplete };

// Reads the text of a mixture file; a count outside 1..maxComponents, or
// fewer name or fraction lines than it counts, leaves mixture empty.
MixtureFileResult ReadMixtureFile(std::string_view text, int maxComponents, MixtureFile& mixture);
