#pragma once
// The colour depth of the display, as an information context of "DISPLAY"
// reports it (BITSPIXEL).

namespace win {

int GetDisplayBitsPerPixel();

} // namespace win
