#include "win/kernel/DeferWindowPos.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowPositions.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct win::HDWP__ {
    std::vector<WINDOWPOS> positions;
};

namespace win {
namespace {

std::mutex g_batchesMutex;
std::set<HDWP> g_batches;

// Takes the batch out of the living ones; null when it is not one of them.
std::unique_ptr<HDWP__> Take(HDWP batch)
{
    std::lock_guard lock(g_batchesMutex);
    if (g_batches.erase(batch) == 0)
        return nullptr;
    return std::unique_ptr<HDWP__>(batch);
}

bool IsLiving(HDWP batch)
{
    std::lock_guard lock(g_batchesMutex);
    return g_batches.count(batch) != 0;
}

} // namespace

HDWP BeginDeferWindowPos(int count)
{
    if (count < 0)
        return nullptr;
    auto batch = std::make_unique<HDWP__>();
    batch->positions.reserve(std::size_t(count));
    std::lock_guard lock(g_batchesMutex);
    return *g_batches.insert(batch.release()).first;
}

HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!IsLiving(batch))
        return nullptr;
    if (CWnd::FromHandle(window) == nullptr) {
        Take(batch);
        return nullptr;
    }
    WINDOWPOS position;
    position.hwnd = window;
    position.hwndInsertAfter = insertAfter;
    position.x = x;
    position.y = y;
    position.cx = cx;
    position.cy = cy;
    position.flags = flags;
    batch->positions.push_back(position);
    return batch;
}

BOOL EndDeferWindowPos(HDWP batch)
{
    const std::unique_ptr<HDWP__> taken = Take(batch);
    if (!taken)
        return FALSE;
    for (const WINDOWPOS& position : taken->positions) {
        if (CWnd* wnd = CWnd::FromHandle(position.hwnd))
            wnd->SetWindowPos(CWnd::FromHandle(position.hwndInsertAfter), position.x, position.y, position.cx,
                position.cy, position.flags);
    }
    return TRUE;
}

} // namespace win
