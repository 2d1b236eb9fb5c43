// A network search answer as the driver takes it, whatever the bytes: the
// text up to its first zero byte, as the zeroed receive buffer gives it.

#include "drivers/dx_plc/CDXSeries.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DXSearchReply reply;
    CDXSeries::ParseSearchReply(reply, bytes.c_str());
    const std::string address = reply.GetAddressText();
    if (address.size() < 7 || address.size() > 15)
        std::abort();
    if (reply.Serial.size() > size || reply.Host.size() > size || reply.Model.size() > size)
        std::abort();
    return 0;
}
