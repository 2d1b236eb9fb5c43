#pragma once
// The scroll-bar code (SB_*) of a toolkit slider action (not for callers outside the layer).

namespace win {

// -1 for an action without a counterpart.
int ScrollCodeOfSliderAction(int sliderAction);

} // namespace win
