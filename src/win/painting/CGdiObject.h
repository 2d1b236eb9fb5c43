#pragma once
// The base of the drawing objects a drawing context selects: pens, brushes,
// fonts, bitmaps, regions and palettes.

#include "win/kernel/WinTypes.h"

namespace win {

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region, Palette };

    virtual ~CGdiObject();

    Kind GetKind() const { return m_kind; }
    // Non-null once the object was created, as the platform's handle.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    virtual BOOL DeleteObject();

protected:
    explicit CGdiObject(Kind kind)
        : m_kind(kind)
    {
    }
    CGdiObject(const CGdiObject& other);
    CGdiObject& operator=(const CGdiObject& other);

    void MarkCreated(bool created);

private:
    Kind m_kind;
    bool m_created = false;
};

} // namespace win
