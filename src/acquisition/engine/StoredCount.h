#pragma once
// A count read from an instrument file bounds the sections read after it and
// the channels the engine asks for: it is held to what the driver's records
// take, and a count cut is logged with the family, the key and both values.

// The count within 0..most (most below 0 counts as 0).
int LimitStoredCount(const char* family, const char* key, int count, int most);
