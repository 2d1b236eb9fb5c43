#include "acquisition/record/CBlockMemory.h"

#include "win/system/SystemMemory.h"

#include <cstdlib>
#include <cstring>

CBlockMemory::~CBlockMemory()
{
    Free();
}

BOOL CBlockMemory::Init(int growthStep, int itemSize)
{
    Free();
    m_growthStep = growthStep > 0 ? growthStep : kDefaultGrowthStep;
    m_itemSize = itemSize;
    if (itemSize <= 0)
        return FALSE;
    m_block
        = static_cast<BYTE*>(std::malloc(static_cast<std::size_t>(m_growthStep) * static_cast<std::size_t>(itemSize)));
    if (!m_block)
        return FALSE;
    m_capacity = m_growthStep;
    win::AdviseLargePages(m_block, static_cast<std::size_t>(m_capacity) * static_cast<std::size_t>(itemSize));
    return TRUE;
}

void CBlockMemory::Free()
{
    std::free(m_block);
    m_block = nullptr;
    m_capacity = 0;
    m_count = 0;
    m_wrapStart = 0;
}

BYTE* CBlockMemory::Grow(INT64 capacity)
{
    if (IsWrapped() || capacity > m_maximum || m_itemSize <= 0)
        return nullptr;
    if (capacity <= m_capacity)
        return m_block;
    void* grown = std::realloc(m_block, static_cast<std::size_t>(capacity) * static_cast<std::size_t>(m_itemSize));
    if (!grown)
        return nullptr;
    m_block = static_cast<BYTE*>(grown);
    m_capacity = capacity;
    win::AdviseLargePages(m_block, static_cast<std::size_t>(capacity) * static_cast<std::size_t>(m_itemSize));
    return m_block;
}

BYTE* CBlockMemory::SetCount(INT64 count)
{
    if (IsWrapped())
        return nullptr;
    if (count > m_capacity && !Grow(count + m_growthStep > m_maximum ? m_maximum : count + m_growthStep))
        return nullptr;
    m_count = count;
    return m_block;
}

INT64 CBlockMemory::Append(const void* item)
{
    if (!m_block)
        return m_count;
    if (m_count % m_maximum >= m_capacity) {
        const INT64 wanted = m_capacity + m_growthStep > m_maximum ? m_maximum : m_capacity + m_growthStep;
        if (!Grow(wanted))
            m_maximum = m_capacity;
    }
    std::memcpy(GetItem(m_count), item, static_cast<std::size_t>(m_itemSize));
    ++m_count;
    UpdateWrapStart();
    return m_count;
}

INT64 CBlockMemory::RemoveItems(INT64 first, INT64 last)
{
    if (IsWrapped() || first < 0 || last < first || first >= m_capacity || last >= m_capacity)
        return m_count;
    const INT64 removed = last - first + 1;
    const INT64 behind = m_count > last + 1 ? m_count - last - 1 : 0;
    std::memmove(GetPosition(first), GetPosition(last + 1), static_cast<std::size_t>(behind * m_itemSize));
    m_count = m_count < removed ? 0 : m_count - removed;
    return m_count;
}

void CBlockMemory::SetCountAndWrap(INT64 count)
{
    m_count = count;
    UpdateWrapStart();
}

BOOL CBlockMemory::SetMaxItems(INT64 maximum)
{
    if (maximum < 1 || IsWrapped() || maximum < m_count)
        return FALSE;
    m_maximum = maximum;
    return TRUE;
}

void CBlockMemory::UpdateWrapStart()
{
    m_wrapStart = m_count > m_maximum ? m_count % m_maximum : 0;
}
