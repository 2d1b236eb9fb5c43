#pragma once
// Where a seed writer puts the seeds of one fuzz target: <root>/<target>/seeds.

#include <string>

namespace zmofuzz {

class SeedFolder {
public:
    SeedFolder(const std::string& root, const std::string& target);

    void Write(const std::string& name, const std::string& bytes) const;
    // A file that the project's own writer wrote, copied as a seed.
    void CopyFile(const std::string& name, const std::string& path) const;

private:
    std::string m_folder;
};

} // namespace zmofuzz
