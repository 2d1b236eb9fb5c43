#pragma once
// The pictures of the zoned meter's three kinds that its settings dialog
// shows, compiled in as packed DIBs of 48 × 48 pixels.

constexpr unsigned kMeterPanelBitmap = 565;
constexpr unsigned kMeterRoundBitmap = 566;
constexpr unsigned kMeterCompassBitmap = 567;

// Registers them with the layer's resources.
void RegisterMeterImages();
