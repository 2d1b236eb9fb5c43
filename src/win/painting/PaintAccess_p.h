#pragma once
// The layer's own access to the toolkit's objects behind drawing contexts and
// regions (not for callers outside the layer).

#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

class QPaintDevice;
class QPainter;
class QRect;
class QRegion;
class QTransform;

namespace win {

struct PaintAccess {
    // A context on a paint device of Qt (a printed page); the device outlives the context.
    // False when painting cannot begin on it.
    static bool AttachPaintDevice(CDC& dc, QPaintDevice* device, int widthPixels, int heightPixels, int dotsPerInch);
    static void DetachPaintDevice(CDC& dc);

    // The region's device pixels.
    static const QRegion& Region(const CRgn& region);
    static void SetRegion(CRgn& region, const QRegion& pixels);

    // The context's painter (clipped as the context is) and a logical rectangle in its device pixels.
    static QPainter* Painter(CDC& dc);
    static QRect DeviceRect(const CDC& dc, const RECT& rect);
    // The context's mapping of logical units to device pixels.
    static QTransform LogicalToDevice(const CDC& dc);
};

} // namespace win
