#include "win/system/Resources.h"

#include "win/painting/CBitmap.h"

#include <map>
#include <mutex>
#include <utility>

namespace win {
namespace {

struct BitmapResource {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

std::mutex g_resourceMutex;

std::map<UINT, BitmapResource>& Bitmaps()
{
    static std::map<UINT, BitmapResource> bitmaps;
    return bitmaps;
}

std::map<std::pair<UINT, UINT>, ResourceBlock>& Blocks()
{
    static std::map<std::pair<UINT, UINT>, ResourceBlock> blocks;
    return blocks;
}

std::map<UINT, std::vector<UINT>>& ToolBars()
{
    static std::map<UINT, std::vector<UINT>> toolBars;
    return toolBars;
}

} // namespace

void RegisterResource(UINT type, UINT id, const BYTE* bytes, std::size_t size)
{
    std::lock_guard lock(g_resourceMutex);
    Blocks()[{ type, id }] = ResourceBlock { bytes, size };
}

ResourceBlock FindResource(UINT type, UINT id)
{
    std::lock_guard lock(g_resourceMutex);
    const auto found = Blocks().find({ type, id });
    return found != Blocks().end() ? found->second : ResourceBlock {};
}

void AddBitmapResource(UINT id, int width, int height, std::vector<COLORREF> pixels)
{
    pixels.resize(std::size_t(width > 0 && height > 0 ? width * height : 0));
    std::lock_guard lock(g_resourceMutex);
    Bitmaps()[id] = BitmapResource { width, height, std::move(pixels) };
}

BOOL LoadBitmapResource(UINT id, CBitmap& bitmap)
{
    BitmapResource resource;
    {
        std::lock_guard lock(g_resourceMutex);
        const auto found = Bitmaps().find(id);
        if (found == Bitmaps().end() || found->second.pixels.empty())
            return FALSE;
        resource = found->second;
    }
    bitmap.DeleteObject();
    if (!bitmap.CreateDIBSection(resource.width, -resource.height, 32))
        return FALSE;
    Image* image = bitmap.GetImage();
    if (image == nullptr)
        return FALSE;
    for (int y = 0; y < resource.height; ++y) {
        for (int x = 0; x < resource.width; ++x)
            image->SetPixel(x, y, resource.pixels[std::size_t(y * resource.width + x)]);
    }
    return TRUE;
}

void AddToolBarResource(UINT id, std::vector<UINT> buttons)
{
    std::lock_guard lock(g_resourceMutex);
    ToolBars()[id] = std::move(buttons);
}

const std::vector<UINT>* FindToolBarResource(UINT id)
{
    std::lock_guard lock(g_resourceMutex);
    const auto found = ToolBars().find(id);
    // Entries are never removed, so the table outlives the lock.
    return found != ToolBars().end() ? &found->second : nullptr;
}

} // namespace win
