#pragma once
// A pasted range text made readable for the channel list, by the kind of the
// instrument that owns the channel.

#include <string>

class CAllLogger;

// No list or no owner counts as kind 0.
void NormalizeChannelRangeText(const CAllLogger* loggers, int channel, int pasteColumn, std::string& text);
