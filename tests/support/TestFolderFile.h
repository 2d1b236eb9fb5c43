#pragma once
// A file of the running test's own folder (support/TestEnvironment.h).

#include <string>

namespace zmotest {

std::string TestFolderFile(const std::string& name);

} // namespace zmotest
