#pragma once
// The build's instrument library and its USB driver library, linked into the
// test's program folder where the binding looks for them.

#include <string>

namespace zmotest {

void PlaceTmctlLibraries();
// The folder the build wrote both libraries to.
std::string TmctlBuildFolder();

} // namespace zmotest
