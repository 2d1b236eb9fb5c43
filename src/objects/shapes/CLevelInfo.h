#pragma once
// The colour levels of one display object: entries in evaluation order, the
// first that matches wins. The list owns its entries; it iterates as entries
// (not pointers), the shape the application's level matching expects.

#include "objects/shapes/LEVEL_INFO.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class CConditionInfoAll;
class IniFile;

class CLevelInfo {
public:
    using value_type = LEVEL_INFO;

    class const_iterator {
    public:
        using Inner = std::vector<std::unique_ptr<LEVEL_INFO>>::const_iterator;
        using value_type = LEVEL_INFO;
        using difference_type = std::ptrdiff_t;
        using reference = const LEVEL_INFO&;
        using pointer = const LEVEL_INFO*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        explicit const_iterator(Inner inner)
            : m_inner(inner)
        {
        }
        reference operator*() const { return **m_inner; }
        pointer operator->() const { return m_inner->get(); }
        const_iterator& operator++()
        {
            ++m_inner;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_inner;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_inner == other.m_inner; }

    private:
        Inner m_inner;
    };

    static constexpr int kCurrentVersion = 110;
    static constexpr int kOldVersion = 100;

    CLevelInfo() = default;
    CLevelInfo(const CLevelInfo& other);
    CLevelInfo& operator=(const CLevelInfo& other);
    virtual ~CLevelInfo() = default;

    virtual void Clear();
    virtual void Load(IniFile& ini, const std::string& section);
    virtual void Save(IniFile& ini, const std::string& section) const;
    // Every entry is made anew through the entry factory.
    virtual void CopyFrom(const CLevelInfo& other);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return const_iterator(m_entries.begin()); }
    const_iterator end() const { return const_iterator(m_entries.end()); }
    LEVEL_INFO& operator[](std::size_t index) { return *m_entries[index]; }
    const LEVEL_INFO& operator[](std::size_t index) const { return *m_entries[index]; }

    // Owners call these after loading and before saving their levels.
    void RebindChannels(const CConditionInfoAll& condition);
    void RefreshTagStrs(const CConditionInfoAll& condition);

    // A null entry is not taken.
    void Add(std::unique_ptr<LEVEL_INFO> entry);
    void RemoveAt(std::size_t index);
    // The two entries exchange their contents; each stays the same object.
    void SwapContents(std::size_t first, std::size_t second);

private:
    std::vector<std::unique_ptr<LEVEL_INFO>> m_entries;
};
