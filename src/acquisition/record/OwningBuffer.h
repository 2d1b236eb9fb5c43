#pragma once
// Holds a block made with the array form of new and frees it when it goes out
// of scope.

#include "win/kernel/WinTypes.h"

#include <utility>

class OwningBuffer {
public:
    explicit OwningBuffer(BYTE* block = nullptr)
        : m_owner(block != nullptr)
        , m_block(block)
    {
    }
    OwningBuffer(const OwningBuffer&) = delete;
    OwningBuffer& operator=(const OwningBuffer&) = delete;
    OwningBuffer(OwningBuffer&& other) noexcept
        : m_owner(std::exchange(other.m_owner, false))
        , m_block(std::exchange(other.m_block, nullptr))
    {
    }
    ~OwningBuffer()
    {
        if (m_owner)
            delete[] m_block;
    }

    BYTE* GetHeldPointer() const { return m_block; }
    // The caller takes the block over.
    BYTE* Release()
    {
        m_owner = false;
        return std::exchange(m_block, nullptr);
    }

private:
    bool m_owner;
    BYTE* m_block;
};
