#pragma once
// The word a controller's register gives its channel, the same for every
// controller family: the register mapped from the channel's input limits to
// its output limits as the user typed them (the stored integers read with
// their decimals), then held as an integer at the output's decimals,
// rounded to the nearest.

class CRangeInfo;

// false when the word does not fit a signed integer of the bits (16 or 32).
bool ScaleControllerWord(const CRangeInfo& record, double raw, int bits, long long& word);
