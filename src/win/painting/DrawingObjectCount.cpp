/*
 * Keeps one process-wide atomic tally; relaxed order makes each change whole but orders no other
 * memory.
 */
#include "win/painting/DrawingObjectCount_p.h"

#include <atomic>

namespace win {
namespace {

std::atomic<int>& Count()
{
    static std::atomic<int> count { 0 };
    return count;
}

} // namespace

void CountDrawingObject(int delta)
{
    Count().fetch_add(delta, std::memory_order_relaxed);
}

int LiveDrawingObjectCount()
{
    return Count().load(std::memory_order_relaxed);
}

} // namespace win
