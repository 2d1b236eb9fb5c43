#pragma once
// The unit's picture in its settings dialog, compiled in as a packed DIB of
// 48 × 96 pixels.

constexpr unsigned kMx100UnitBitmap = 564;

// Registers it with the layer's resources; calling it again changes nothing.
void RegisterMx100Images();
