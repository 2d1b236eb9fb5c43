#pragma once
// One recorder that answered the network search: its serial number, host
// name, model and address.

#include <cstdint>
#include <string>

struct DXSearchReply {
    DXSearchReply() = default;

    // "%ld.%ld.%ld.%ld", the most significant byte first.
    std::string GetAddressText() const;

    std::string Serial;
    std::string Host;
    std::string Model;
    std::string ModelDetail;
    std::uint32_t Address = 0;
};
