#pragma once
// A large block held through start-up, so that the address space a big data
// file needs later is known to be there; released once start-up is done. The
// block is never written, so it costs no real memory. A file "ZmoViewer.mem"
// in the program folder turns it off.

#include <cstddef>
#include <functional>
#include <string>

class CViewerMemoryReserve {
public:
    static constexpr std::size_t kLargeSize = std::size_t { 1 } << 30;
    static constexpr std::size_t kSmallSize = std::size_t { 1 } << 29;

    struct Allocator {
        // The block, or null when it cannot be had.
        std::function<void*(std::size_t)> Allocate;
        std::function<void(void*)> Free;
    };

    // Blocks of the C library's heap.
    CViewerMemoryReserve();
    explicit CViewerMemoryReserve(Allocator allocator);
    ~CViewerMemoryReserve();
    CViewerMemoryReserve(const CViewerMemoryReserve&) = delete;
    CViewerMemoryReserve& operator=(const CViewerMemoryReserve&) = delete;

    // Without the probe file in programFolder: the large block, else the small
    // one, else a message box with caption that tells the user so. A held
    // reserve is kept as it is.
    void Take(const std::string& programFolder, const std::string& caption);
    void Release();
    bool IsHeld() const { return m_block != nullptr; }
    std::size_t Size() const { return m_size; }

private:
    bool Allocate(std::size_t size);

    Allocator m_allocator;
    void* m_block = nullptr;
    std::size_t m_size = 0;
};
