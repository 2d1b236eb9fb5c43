#pragma once
// Page objects keep a channel both as its index and as its name (tag or
// number name), so that they follow the channel when the current condition
// set is renumbered.

#include <string>

class CConditionInfoAll;

// The channel of that name in the condition set; the index given when the name
// is empty or unknown there.
int RebindChannel(const CConditionInfoAll& condition, const std::string& name, int channel);
// The channel of that name in the current condition set; the index given when
// the name is empty, unknown or there is no condition set.
int RebindChannel(const std::string& name, int channel);
// The name to save with a channel index: its tag, else its number name; the
// name given when there is no condition set to ask.
std::string CurrentChannelName(int channel, const std::string& knownName);
