#pragma once
// The kind of a channel the engine asks for, by its record: -1 skipped, 6 a
// digital input (a mode ending in "DI"), 2 a math channel, 0 a measured one.

class CRangeInfo;

// A null record is a skipped channel.
int ChannelKindOfRecord(const CRangeInfo* record, bool math);
