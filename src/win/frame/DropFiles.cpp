#include "win/frame/DropFiles.h"

#include "win/text/Cp932.h"

#include <cstring>
#include <map>
#include <mutex>

namespace win {
namespace {

struct Drop {
    std::vector<std::string> paths;
    POINT point;
};

// Handles are never reused, so a finished one simply finds nothing.
std::mutex g_lock;
std::map<HDROP, Drop> g_drops;
std::uintptr_t g_nextHandle = 0x10;

constexpr UINT kCountQuery = 0xFFFFFFFF;

} // namespace

HDROP CreateDropHandle(std::vector<std::string> paths, POINT point)
{
    std::lock_guard guard(g_lock);
    const auto drop = reinterpret_cast<HDROP>(g_nextHandle++);
    g_drops[drop] = Drop { std::move(paths), point };
    return drop;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size)
{
    std::lock_guard guard(g_lock);
    const auto found = g_drops.find(drop);
    if (found == g_drops.end())
        return 0;
    const std::vector<std::string>& paths = found->second.paths;
    if (index == kCountQuery)
        return UINT(paths.size());
    if (index >= paths.size())
        return 0;
    const std::string& path = paths[index];
    if (buffer == nullptr)
        return UINT(path.size());
    if (size == 0)
        return 0;
    const std::string fitted = TruncateBytes(path, size - 1);
    std::memcpy(buffer, fitted.data(), fitted.size());
    buffer[fitted.size()] = '\0';
    return UINT(fitted.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point)
{
    std::lock_guard guard(g_lock);
    const auto found = g_drops.find(drop);
    if (found == g_drops.end() || point == nullptr)
        return FALSE;
    *point = found->second.point;
    return TRUE;
}

void DragFinish(HDROP drop)
{
    std::lock_guard guard(g_lock);
    g_drops.erase(drop);
}

} // namespace win
