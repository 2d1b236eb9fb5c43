#pragma once
// The coordinates of a metafile being played: its mapping mode with window
// and viewport origins and extents take its logical units to the pixels of
// the reference device it was made on, and the picture's frame on that
// device is stretched onto the destination rectangle, in the logical units
// of the context drawn on.

#include "win/painting/GdiTypes.h"

namespace win {

class MetaFileMapping {
public:
    // The reference device's size in pixels and millimetres; the frame in its pixels, mapped onto the target.
    struct Placement {
        SIZE devicePixels { 1, 1 };
        SIZE deviceMillimetres { 1, 1 };
        double frameLeft = 0;
        double frameTop = 0;
        double frameWidth = 1;
        double frameHeight = 1;
        RECT target {};
    };

    explicit MetaFileMapping(const Placement& placement);

    void SetMapMode(int mode);
    int GetMapMode() const { return m_mode; }
    void SetWindowOrg(double x, double y);
    void SetWindowExt(double cx, double cy);
    void SetViewportOrg(double x, double y);
    void SetViewportExt(double cx, double cy);
    void OffsetWindowOrg(double dx, double dy);
    void OffsetViewportOrg(double dx, double dy);
    void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);

    // A logical point of the metafile in the target's logical units, kept well inside the coordinate range.
    POINT ToTarget(double x, double y) const;
    // The corners of a logical rectangle, ordered.
    RECT RectToTarget(double left, double top, double right, double bottom) const;
    // A point of the reference device in the target's logical units.
    POINT DeviceToTarget(double x, double y) const;
    // A logical length along x or y as a length of the target.
    double LengthX(double length) const;
    double LengthY(double length) const;
    // The mapping turns the picture over along one axis, so that turning directions reverse.
    bool Mirrors() const;

private:
    bool ExtentsFree() const { return m_mode == MM_ISOTROPIC || m_mode == MM_ANISOTROPIC; }
    void KeepIsotropic();
    double TargetScaleX() const;
    double TargetScaleY() const;

    Placement m_placement;
    int m_mode = MM_TEXT;
    double m_windowOrgX = 0;
    double m_windowOrgY = 0;
    double m_windowExtX = 1;
    double m_windowExtY = 1;
    double m_viewportOrgX = 0;
    double m_viewportOrgY = 0;
    double m_viewportExtX = 1;
    double m_viewportExtY = 1;
};

} // namespace win
