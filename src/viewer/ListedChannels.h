#pragma once
// A channel subset of a recorded file: the channel list of a data file
// selection names positions in the file's channel table (0-based), in the
// order the loaded data set shows them.

#include <vector>

class CConditionInfoAll;
class CGetBuffer;

// The condition keeps copies of the channels at the listed positions, in
// list order; a position the table does not have becomes a blank channel.
// The measured count becomes the number of listed positions below the old
// measured count, the calculation count that of the others.
void KeepListedChannels(CConditionInfoAll& condition, const std::vector<int>& positions);

// The target takes the source's time, milliseconds and status word and the
// value at every listed position the source has; a channel whose position
// it lacks keeps the value it had.
void CopyListedValues(const CGetBuffer& source, const std::vector<int>& positions, CGetBuffer& target);
