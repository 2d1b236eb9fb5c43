#include "viewer/CViewerMemoryReserve.h"

#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kGiB = 1073741824;
constexpr std::size_t kHalfGiB = 536870912;
const char kRefused[] = "十分なメモリの確保が出来ません。大容量のファイルは読み込めないかもしれません。\n"
                        "読めない場合は範囲を指定して読み込んでください。";

// Grants the sizes it is told to; hands out a stand-in address and counts what comes back.
struct FakeHeap {
    std::vector<std::size_t> granted;
    std::vector<std::size_t> asked;
    std::vector<void*> freed;
    char block = 0;

    CViewerMemoryReserve::Allocator Allocator()
    {
        return { [this](std::size_t size) -> void* {
                    asked.push_back(size);
                    return std::count(granted.begin(), granted.end(), size) != 0 ? &block : nullptr;
                },
            [this](void* pointer) { freed.push_back(pointer); } };
    }
};

} // namespace

TEST(ViewerMemoryReserve, TakesTheLargestBlockItGetsAndSaysSoOnceWhenNoneIsThere)
{
    const struct {
        bool probe;
        std::vector<std::size_t> granted;
        std::vector<std::size_t> asked;
        std::size_t held;
        bool message;
    } cases[] = {
        { false, { kGiB, kHalfGiB }, { kGiB }, kGiB, false },
        { false, { kHalfGiB }, { kGiB, kHalfGiB }, kHalfGiB, false },
        { false, {}, { kGiB, kHalfGiB }, 0, true },
        { true, { kGiB, kHalfGiB }, {}, 0, false },
        { true, {}, {}, 0, false },
    };
    const std::string probe = zmotest::TestFolder() + "/ZmoViewer.mem";
    for (const auto& c : cases) {
        win::testing::Reset();
        std::remove(probe.c_str());
        if (c.probe)
            WriteFileBytes(probe, "");
        FakeHeap heap { c.granted, {}, {} };
        {
            CViewerMemoryReserve reserve(heap.Allocator());
            reserve.Take(zmotest::TestFolder(), "Zelmora Ver4 Viewer");
            EXPECT_EQ(c.asked, heap.asked) << c.held;
            EXPECT_EQ(c.held, reserve.Size());
            EXPECT_EQ(c.held != 0, reserve.IsHeld());
            const auto& boxes = win::testing::MessageBoxes();
            ASSERT_EQ(c.message ? 1u : 0u, boxes.size()) << c.held;
            if (c.message) {
                EXPECT_EQ(kRefused, boxes[0].text);
                EXPECT_EQ("Zelmora Ver4 Viewer", boxes[0].caption);
                EXPECT_EQ(static_cast<UINT>(MB_OK), boxes[0].type);
            }
        }
        EXPECT_EQ(c.held != 0 ? 1u : 0u, heap.freed.size()) << c.held;
    }
}

TEST(ViewerMemoryReserve, IsGivenBackOnceAndTakenOnceWhileHeld)
{
    FakeHeap heap { { kGiB }, {}, {} };
    CViewerMemoryReserve reserve(heap.Allocator());
    reserve.Take(zmotest::TestFolder(), "Zelmora Ver4 Viewer");
    reserve.Take(zmotest::TestFolder(), "Zelmora Ver4 Viewer");
    EXPECT_EQ(1u, heap.asked.size());
    reserve.Release();
    reserve.Release();
    EXPECT_FALSE(reserve.IsHeld());
    EXPECT_EQ(0u, reserve.Size());
    EXPECT_EQ(std::vector<void*> { &heap.block }, heap.freed);
}

TEST(ViewerMemoryReserve, HoldsRealAddressSpaceByDefault)
{
    CViewerMemoryReserve reserve;
    reserve.Take(zmotest::TestFolder(), "Zelmora Ver4 Viewer");
    EXPECT_TRUE(reserve.IsHeld() || !win::testing::MessageBoxes().empty());
    reserve.Release();
    EXPECT_FALSE(reserve.IsHeld());
}
