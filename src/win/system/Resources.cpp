#include "win/system/Resources.h"

#include <map>
#include <mutex>
#include <utility>

namespace win {

namespace {

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::pair<UINT, UINT>, ResourceBlock>& Table()
{
    static std::map<std::pair<UINT, UINT>, ResourceBlock> table;
    return table;
}

} // namespace

void RegisterResource(UINT type, UINT id, const BYTE* bytes, std::size_t size)
{
    const std::lock_guard<std::mutex> hold(TableLock());
    Table()[{ type, id }] = ResourceBlock { bytes, size };
}

ResourceBlock FindResource(UINT type, UINT id)
{
    const std::lock_guard<std::mutex> hold(TableLock());
    const auto found = Table().find({ type, id });
    return found != Table().end() ? found->second : ResourceBlock {};
}

} // namespace win
