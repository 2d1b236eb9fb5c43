/*
 * Builds a region from a serialized block of a header followed by rectangles. The checks come
 * before the region is touched, so a refused block leaves it unchanged.
 */
#include "win/painting/CRgn.h"

#include "win/painting/PaintAccess_p.h"
#include "win/painting/RegionBands_p.h"
#include "win/painting/RegionData.h"

#include <QRegion>

#include <cstring>
#include <vector>

namespace win {

BOOL CRgn::CreateFromData(std::size_t size, const RGNDATA* data)
{
    RGNDATAHEADER header;
    if (data == nullptr || size < sizeof header)
        return FALSE;
    std::memcpy(static_cast<void*>(&header), data, sizeof header);
    // Dividing the remaining bytes avoids the overflow that multiplying nCount could cause.
    if (header.dwSize != sizeof header || header.iType != RDH_RECTANGLES
        || header.nCount > (size - sizeof header) / sizeof(RECT))
        return FALSE;
    std::vector<RECT> rects(header.nCount);
    if (!rects.empty())
        std::memcpy(rects.data(), reinterpret_cast<const char*>(data) + sizeof header, rects.size() * sizeof(RECT));
    PaintAccess::SetRegion(*this, RegionOfRects(rects.data(), rects.size()));
    return TRUE;
}

} // namespace win
