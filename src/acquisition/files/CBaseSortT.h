#pragma once
// A sort predicate over an ordered list of (key, descending) pairs: the first
// key whose comparison is not equal decides. Subclasses give the comparison of
// one key; the base compares everything as equal.

#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <utility>
#include <vector>

template <typename T> class CBaseSortT {
public:
    struct SortKey {
        std::int32_t key = -1;
        std::int32_t descending = 0;
    };

    CBaseSortT()
        : m_keys { SortKey {} }
    {
    }
    CBaseSortT(int key, BOOL descending)
        : m_keys { SortKey { key, descending ? 1 : 0 } }
    {
    }
    explicit CBaseSortT(const SortKey& key)
        : m_keys { key }
    {
    }
    explicit CBaseSortT(std::vector<SortKey> keys)
        : m_keys(std::move(keys))
    {
    }
    CBaseSortT(const CBaseSortT&) = default;
    CBaseSortT& operator=(const CBaseSortT&) = default;
    virtual ~CBaseSortT() = default;

    virtual BOOL Less(const T& a, const T& b) const
    {
        for (const SortKey& key : m_keys) {
            const int order = Compare(key.key, a, b);
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        return FALSE;
    }
    // Below, equal or above as -1, 0 or +1.
    virtual int Compare(int, const T&, const T&) const { return 0; }

    bool operator()(const T& a, const T& b) const { return Less(a, b) != FALSE; }

    const std::vector<SortKey>& GetKeys() const { return m_keys; }

private:
    std::vector<SortKey> m_keys;
};
