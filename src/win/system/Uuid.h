#pragma once
// Identifiers of 16 bytes in the platform's layout (32-bit, 16-bit and 16-bit
// fields, then 8 single bytes), and the generator of new random ones.

#include "win/kernel/WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

static_assert(sizeof(GUID) == 16);

inline constexpr GUID GUID_NULL {};

bool IsEqualGUID(const GUID& a, const GUID& b);

namespace win {

// A new version-4 (random) identifier; false, with *id zeroed, when the system
// gives no random bytes.
bool UuidCreate(GUID* id);

} // namespace win
