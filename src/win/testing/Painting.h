#pragma once
// Test support for drawing: how many drawing objects (pens, brushes, fonts,
// bitmaps, regions, palettes and memory contexts) are alive, to find leaks.

namespace win::testing {

int LiveDrawingObjects();

} // namespace win::testing
