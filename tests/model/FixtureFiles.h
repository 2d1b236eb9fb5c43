#pragma once
// Fixture files of tests/data copied into the test's folder.

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <string>

namespace zmotest {

// Copies a fixture into the test's folder and gives its new path.
inline std::string CopyFixture(const std::string& name)
{
    const std::filesystem::path target = std::filesystem::path(TestFolder()) / name;
    std::filesystem::copy_file(FixturePath(name), target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

} // namespace zmotest
