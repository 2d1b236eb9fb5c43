/*
 * Keeps the objects in a vector where the empty alternative marks a free slot; deleting frees a
 * slot without shrinking the table, so other indexes stay valid.
 */
#include "win/painting/MetaFileObjects_p.h"

#include <algorithm>

namespace win {

void MetaFileObjects::Put(std::size_t index, const MetaObject& object)
{
    if (index >= kIndexLimit)
        return;
    if (index >= m_objects.size())
        m_objects.resize(index + 1);
    m_objects[index] = object;
}

void MetaFileObjects::Add(const MetaObject& object)
{
    const auto free = std::find_if(
        m_objects.begin(), m_objects.end(), [](const MetaObject& slot) { return slot.index() == 0; });
    // With no free slot the index equals the size, so Put appends, or refuses at the limit.
    Put(static_cast<std::size_t>(free - m_objects.begin()), object);
}

void MetaFileObjects::Delete(std::size_t index)
{
    if (index < m_objects.size())
        m_objects[index] = std::monostate {};
}

const MetaObject* MetaFileObjects::Get(std::size_t index) const
{
    if (index >= m_objects.size() || m_objects[index].index() == 0)
        return nullptr;
    // Points into the vector, so growing the table can invalidate it.
    return &m_objects[index];
}

} // namespace win
