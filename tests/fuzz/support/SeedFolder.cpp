#include "support/SeedFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zmofuzz {

SeedFolder::SeedFolder(const std::string& root, const std::string& target)
    : m_folder(root + "/" + target + "/seeds")
{
    std::filesystem::create_directories(m_folder);
}

void SeedFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(m_folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write seed " + name);
}

void SeedFolder::CopyFile(const std::string& name, const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("no file for seed " + name + ": " + path);
    Write(name, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

} // namespace zmofuzz
