#pragma once
// The unit's picture in its settings dialog, compiled in as a packed DIB of
// 48 × 96 pixels.

constexpr unsigned kMw100UnitBitmap = 568;

// Registers it with the layer's resources; calling it again changes nothing.
void RegisterMw100Images();
