#pragma once
// What a picture object keeps for one display condition between
// preparations: the runs of pixels of the row's source colour in the
// rendered picture, and the row's state now and at the evaluation before.

#include "win/kernel/WinTypes.h"

#include <vector>

struct BitmapLevelRuns {
    static constexpr int kOutOfRange = 0;
    static constexpr int kHiding = 1;
    static constexpr int kRecolouring = 2;

    // Half-open spans of one picture row each.
    std::vector<RECT> runs;
    int state = kOutOfRange;
    int previousState = kOutOfRange;
};
