#pragma once
// A ring of fixed-size items in one heap block that grows by a step until it
// reaches its maximum; from then on every append replaces the oldest item.
// Item i (counted since Init) lives at position i modulo the maximum.

#include "win/kernel/WinTypes.h"

#include <climits>

class CBlockMemory {
public:
    static constexpr int kDefaultGrowthStep = 3600;
    static constexpr INT64 kNoLimit = INT_MAX;

    CBlockMemory() = default;
    CBlockMemory(const CBlockMemory&) = delete;
    CBlockMemory& operator=(const CBlockMemory&) = delete;
    ~CBlockMemory();

    // Capacity of one growth step; the maximum stays as it was.
    BOOL Init(int growthStep, int itemSize);
    void Free();
    // Null once wrapped, above the maximum or when the memory cannot be had.
    BYTE* Grow(INT64 capacity);
    BYTE* SetCount(INT64 count);
    // When growing fails the ring keeps the capacity it has as its maximum.
    INT64 Append(const void* item);
    // Positions; only before the ring wraps.
    INT64 RemoveItems(INT64 first, INT64 last);
    // The count of a ring filled from outside; the capacity must hold the items.
    void SetCountAndWrap(INT64 count);
    // Refused (FALSE) once wrapped, below 1 or below the items held.
    BOOL SetMaxItems(INT64 maximum);
    INT64 GetMaxItems() const { return m_maximum; }
    INT64 GetCount() const { return m_count; }
    INT64 GetCapacity() const { return m_capacity; }
    int GetItemSize() const { return m_itemSize; }
    INT64 GetHeldCount() const { return m_count < m_maximum ? m_count : m_maximum; }
    // The index of the oldest item held.
    INT64 GetOldestIndex() const { return m_count - GetHeldCount(); }
    BYTE* GetOldest() { return m_count > 0 ? GetItem(GetOldestIndex()) : nullptr; }
    BOOL IsWrapped() const { return m_wrapStart != 0 || m_count > m_maximum; }
    // The item at index modulo the maximum.
    BYTE* GetItem(INT64 index) { return m_block + SlotOf(index) * m_itemSize; }
    const BYTE* GetItem(INT64 index) const { return m_block + SlotOf(index) * m_itemSize; }
    BYTE* GetPosition(INT64 position) { return m_block + position * m_itemSize; }

private:
    // An index below the maximum, as every index of a ring that has not gone round, is its own slot: the
    // division is left to the others.
    INT64 SlotOf(INT64 index) const
    {
        return static_cast<UINT64>(index) < static_cast<UINT64>(m_maximum) ? index : index % m_maximum;
    }
    void UpdateWrapStart();

    int m_growthStep = kDefaultGrowthStep;
    INT64 m_count = 0;
    int m_itemSize = 0;
    INT64 m_capacity = 0;
    INT64 m_maximum = kNoLimit;
    INT64 m_wrapStart = 0;
    BYTE* m_block = nullptr;
};
