#pragma once
// The folder of the refrigerant-property library, its fluid files
// ("fluids/") and its mixture files ("mixtures/").

#include <string>

// The library folder, always ending with "/": the program folder, or the
// folder named by "RPPrefix" when that is set and not empty.
extern std::string RefPropFolder;

// The program folder, without a final separator.
std::string GetProgramDirectory();
// Sets RefPropFolder from the program folder and "RPPrefix".
void ResetRefPropFolder();

std::string FluidsFolder();
std::string MixturesFolder();

// The file of the folder whose name equals the last component of path
// without case, as the folder spells it; empty when there is none. Fluid,
// mixture and rule files are spelled in several cases, so every open and
// existence test of one goes through here.
std::string FindFileNoCase(const std::string& path);
