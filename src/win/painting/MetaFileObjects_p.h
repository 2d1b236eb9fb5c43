#pragma once
// The object table of a metafile being played: the pens, brushes and fonts
// its records create, by index, as descriptions in the metafile's logical
// units. Objects the player does not draw with (palettes, regions, pattern
// brushes) hold their place in the table and select nothing.

#include "win/painting/GdiTypes.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace win {

struct MetaPen {
    int style = PS_SOLID;
    // In logical units of the metafile; 0 is one pixel whatever the mapping.
    double width = 0;
    COLORREF color = RGB(0, 0, 0);
};

struct MetaBrush {
    UINT style = BS_SOLID;
    COLORREF color = RGB(255, 255, 255);
    int hatch = 0;
};

struct MetaFont {
    // The height and width in logical units of the metafile; the face in cp932.
    LOGFONT font;
    // A stock font of the context (SYSTEM_FONT ...), or -1.
    int stock = -1;
};

struct MetaPlaceholder { };

using MetaObject = std::variant<std::monostate, MetaPen, MetaBrush, MetaFont, MetaPlaceholder>;

class MetaFileObjects {
public:
    // Metafiles count their objects in 16 bits; indexes beyond are refused.
    static constexpr std::size_t kIndexLimit = 0x10000;

    // At the index given by the record, replacing what was there.
    void Put(std::size_t index, const MetaObject& object);
    // At the lowest free index, as Windows metafiles number their objects.
    void Add(const MetaObject& object);
    void Delete(std::size_t index);
    // Null for a free or refused index.
    const MetaObject* Get(std::size_t index) const;

private:
    std::vector<MetaObject> m_objects;
};

} // namespace win
