#pragma once
// The base of the drawing objects a drawing context selects: pens, brushes,
// fonts, bitmaps and regions.

#include "win/kernel/WinTypes.h"

namespace win {

class CGdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region };

    virtual ~CGdiObject() = default;

    Kind GetKind() const { return m_kind; }
    // Non-null once the object was created, as the platform's handle.
    const void* GetSafeHandle() const { return m_created ? this : nullptr; }
    virtual BOOL DeleteObject();

protected:
    explicit CGdiObject(Kind kind)
        : m_kind(kind)
    {
    }
    CGdiObject(const CGdiObject&) = default;
    CGdiObject& operator=(const CGdiObject&) = default;

    void MarkCreated(bool created) { m_created = created; }

private:
    Kind m_kind;
    bool m_created = false;
};

} // namespace win
