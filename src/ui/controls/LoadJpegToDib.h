#pragma once
// JPEG pictures read into 8-bit packed DIBs (a grey ramp, or the colours the
// decoder quantised the picture to), painted like BMP pictures.

#include "win/system/GlobalMemory.h"

#include <string>

// None when the file cannot be opened or decoded.
win::GlobalMemory LoadJpegToDib(const std::string& path);
