#pragma once
// Anti-aliased vector drawing on a drawing context (memory, window, printer
// or preview): a graphics object whose unit is the context's logical unit,
// with its mapping and clip. Angles are degrees clockwise from 3 o'clock.
// Smoothing, pixel offset and text rendering are the graphics' own modes;
// the context's drawing is left as it was.

#include "win/painting/GraphicsTypes.h"

#include <memory>
#include <string>

class QRegion;
class QTransform;

namespace win {

class CDC;
class GraphicsBrush;
class GraphicsFont;
class GraphicsPen;
class GraphicsStringFormat;

class Graphics {
public:
    // The context outlives the graphics.
    explicit Graphics(CDC& dc);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics();

    void SetSmoothingMode(SmoothingMode mode) { m_smoothing = mode; }
    void SetPixelOffsetMode(PixelOffsetMode mode) { m_pixelOffset = mode; }
    void SetTextRenderingHint(TextRenderingHint hint) { m_textHint = hint; }
    SmoothingMode GetSmoothingMode() const { return m_smoothing; }

    // The arc of the ellipse inscribed in rect from start over sweep (negative: anticlockwise).
    void DrawArc(const GraphicsPen& pen, const RectF& rect, float start, float sweep);
    void DrawLine(const GraphicsPen& pen, PointF from, PointF to);
    void DrawEllipse(const GraphicsPen& pen, const RectF& rect);
    void FillEllipse(const GraphicsBrush& brush, const RectF& rect);
    // Alternate (even-odd) filling.
    void FillPolygon(const GraphicsBrush& brush, const PointF* points, int count);
    void FillRectangle(const GraphicsBrush& brush, const RectF& rect);
    // cp932 text laid out in the rectangle, wrapped at its width and clipped to it.
    void DrawString(const std::string& text, const GraphicsFont& font, const RectF& rect,
        const GraphicsStringFormat& format, const GraphicsBrush& brush);

    // Leaves the pixels whose centres lie inside the ellipse out of the clip.
    void ExcludeClipEllipse(const RectF& rect);
    // Back to the context's clip.
    void ResetClip();

private:
    class Session;

    QTransform Placement() const;

    CDC& m_dc;
    SmoothingMode m_smoothing = SmoothingMode::None;
    PixelOffsetMode m_pixelOffset = PixelOffsetMode::None;
    TextRenderingHint m_textHint = TextRenderingHint::SystemDefault;
    // Device pixels left out of the context's clip.
    std::unique_ptr<QRegion> m_excluded;
};

} // namespace win
