#pragma once
// The private folder a fuzz target works in, made on first use and removed at
// the end of the process: program folder, home, settings, log and working
// folder all lie in it, so no input reaches the user's own files.

#include <string>

namespace zmofuzz {

const std::string& WorkFolder();

} // namespace zmofuzz
