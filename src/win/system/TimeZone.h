#pragma once
// The process's time zone for local times.

namespace win {

// Sets TZ (e.g. "JST-9") and makes the C library read it again.
void SetProcessTimeZone(const char* zone);

} // namespace win
