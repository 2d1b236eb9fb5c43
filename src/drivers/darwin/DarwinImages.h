#pragma once
// The unit pictures of the unit settings dialog, compiled in as packed DIBs
// of 48 × 96 pixels: the main unit and a sub-unit.

constexpr unsigned kDarwinMainUnitBitmap = 562;
constexpr unsigned kDarwinSubUnitBitmap = 563;

// Registers them with the layer's resources; calling it again changes nothing.
void RegisterDarwinImages();
