#pragma once
// Small file helpers shared by the tests.

#include "support/FileBytes.h"

#include <string>

// A fixture of tests/data, found from this source file's place.
std::string FixturePath(const std::string& name);

namespace zmotest {

// A file the build made and a file of the checkout, named relative to the build folder and to the
// checkout: the test programs' path definitions name them so, the same from every clone. The texts
// live as long as the program.
const char* BuildFile(const char* relative);
const char* SourceFile(const char* relative);

} // namespace zmotest
