#pragma once
// The pictures of a cycle of points that the point lists of the Mollier
// chart show, compiled in as packed DIBs.

constexpr unsigned kMolChannelCycleBitmap = 570;
constexpr unsigned kMolBaseCycleBitmap = 571;

// Registers them with the layer's resources.
void RegisterMollierImages();
