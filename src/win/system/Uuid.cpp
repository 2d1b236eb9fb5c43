/*
 * Compares identifiers byte by byte and makes new ones from the kernel's random bytes.
 */
#include "win/system/Uuid.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>

bool IsEqualGUID(const GUID& a, const GUID& b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

namespace win {

namespace {

bool FillRandom(BYTE* bytes, std::size_t count)
{
    std::size_t filled = 0;
    while (filled < count) {
        // getrandom may deliver fewer bytes than asked or be interrupted, so the loop continues
        // from what is filled.
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

bool UuidCreate(GUID* id)
{
    BYTE bytes[sizeof(GUID)];
    if (!FillRandom(bytes, sizeof bytes)) {
        *id = GUID_NULL;
        return false;
    }
    std::memcpy(id, bytes, sizeof bytes);
    // The top four bits hold the version: 0xABCD becomes 0x4BCD.
    id->Data3 = static_cast<WORD>((id->Data3 & 0x0FFF) | 0x4000);
    // The top two bits hold the variant: 0xFF becomes 0xBF.
    id->Data4[0] = static_cast<BYTE>((id->Data4[0] & 0x3F) | 0x80);
    return true;
}

} // namespace win
