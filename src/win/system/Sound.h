#pragma once
// Wave files played through the desktop's sound player (paplay, pw-play or
// aplay, whichever is installed). Where none exists, or the player finds no
// device, the sound stays silent with one log line and no failure.

#include "win/kernel/WinTypes.h"

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_LOOP = 0x0008;
constexpr DWORD SND_PURGE = 0x0040;
constexpr DWORD SND_FILENAME = 0x00020000;

namespace win {

// A cp932 file name with SND_FILENAME: played once (waiting unless SND_ASYNC)
// or again and again with SND_LOOP until the next call. A null name stops the
// sound. FALSE when the file does not exist.
BOOL PlaySound(const char* sound, void* module, DWORD flags);

} // namespace win
