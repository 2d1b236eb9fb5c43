#pragma once
// The bits the trend's paint dispatch hands to its renderer.

enum TrendPaintFlags : int {
    // Every layer again, and each trace starts afresh; without it only the
    // traces are drawn, each continuing from its last point.
    TREND_PAINT_FULL = 0x01,
    // No frame; the plot is neither shrunk for clipping nor enlarged for a frame.
    TREND_PAINT_NO_FRAME = 0x02,
    // A 1-pixel black outline and no inner clipping.
    TREND_PAINT_THIN_FRAME = 0x04,
    // Between two columns the trace runs horizontally first, then vertically.
    TREND_PAINT_STEPS = 0x08,
};
