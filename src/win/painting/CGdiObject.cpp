#include "win/painting/CGdiObject.h"

namespace win {

BOOL CGdiObject::DeleteObject()
{
    const bool was = m_created;
    m_created = false;
    return was ? TRUE : FALSE;
}

} // namespace win
