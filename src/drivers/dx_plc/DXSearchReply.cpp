#include "drivers/dx_plc/DXSearchReply.h"

#include "core/TextUtility.h"

std::string DXSearchReply::GetAddressText() const
{
    return FormatText("%ld.%ld.%ld.%ld", static_cast<long>(Address >> 24 & 0xFF), static_cast<long>(Address >> 16 & 0xFF),
        static_cast<long>(Address >> 8 & 0xFF), static_cast<long>(Address & 0xFF));
}
