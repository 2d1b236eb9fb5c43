#include "support/TestFiles.h"

#include <mutex>
#include <set>

std::string FixturePath(const std::string& name)
{
    return std::string(ZMO_TEST_DATA_FOLDER) + "/" + name;
}

namespace zmotest {

namespace {

const char* InFolder(const char* folder, const char* relative)
{
    static std::mutex lock;
    static std::set<std::string> paths;
    const std::lock_guard<std::mutex> guard(lock);
    return paths.insert(std::string(folder) + "/" + relative).first->c_str();
}

} // namespace

const char* BuildFile(const char* relative)
{
    return InFolder(ZMO_BUILD_FOLDER, relative);
}

const char* SourceFile(const char* relative)
{
    return InFolder(ZMO_SOURCE_FOLDER, relative);
}

} // namespace zmotest
