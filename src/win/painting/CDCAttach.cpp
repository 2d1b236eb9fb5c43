/*
 * Lends a context another's state and takes it back; null, itself and chains of attachments are
 * refused, and its own painter is closed first.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"

namespace win {

BOOL CDC::Attach(CDC* target)
{
    if (target == nullptr || target == this || m_attached != nullptr || target->m_attached != nullptr)
        return FALSE;
    m_own->EndPainter();
    m_attached = target;
    m_impl = target->m_impl;
    return TRUE;
}

CDC* CDC::Detach()
{
    CDC* target = m_attached;
    m_attached = nullptr;
    m_impl = m_own.get();
    return target;
}

} // namespace win
