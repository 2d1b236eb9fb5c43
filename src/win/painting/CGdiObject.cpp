/*
 * Keeps the count of live drawing objects: copying, assigning, deleting and destroying all go
 * through MarkCreated.
 */
#include "win/painting/CGdiObject.h"

#include "win/painting/DrawingObjectCount_p.h"

namespace win {

CGdiObject::~CGdiObject()
{
    MarkCreated(false);
}

CGdiObject::CGdiObject(const CGdiObject& other)
    : m_kind(other.m_kind)
{
    MarkCreated(other.m_created);
}

CGdiObject& CGdiObject::operator=(const CGdiObject& other)
{
    m_kind = other.m_kind;
    MarkCreated(other.m_created);
    return *this;
}

void CGdiObject::MarkCreated(bool created)
{
    // Only a change of state counts, so creating an object twice adds one and deleting it twice
    // removes one.
    if (created != m_created)
        CountDrawingObject(created ? 1 : -1);
    m_created = created;
}

BOOL CGdiObject::DeleteObject()
{
    const bool was = m_created;
    MarkCreated(false);
    return was ? TRUE : FALSE;
}

} // namespace win
