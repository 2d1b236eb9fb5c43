#pragma once
// Fixture files of tests/data and whole-file reads for byte comparisons.

#include "TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zmotest {

inline std::filesystem::path FixturePath(const std::string& name)
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / name;
}

// Copies a fixture into the test's folder and gives its new path.
inline std::string CopyFixture(const std::string& name)
{
    const std::filesystem::path target = std::filesystem::path(TestFolder()) / name;
    std::filesystem::copy_file(FixturePath(name), target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace zmotest
