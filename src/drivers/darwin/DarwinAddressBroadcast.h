#pragma once
// Setting a DARWIN unit's network address: one UDP broadcast of the address,
// mask and gateway, and any datagram back counts as the unit's answer. No
// line and no driver take part.

#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>

struct DarwinBroadcastTarget {
    std::uint32_t Address = 0xFFFFFFFFu; // host byte order
    int Port = 34160;
    // The port the unit answers to; 0 takes any free one.
    int LocalPort = 32100;
};

class DarwinAddressBroadcast {
public:
    static constexpr std::size_t kRequestSize = 28;
    static constexpr DWORD kWaitMs = 10000;
    using Octets = std::array<BYTE, 4>;
    using Request = std::array<BYTE, kRequestSize>;

    enum class Result { NoSocket, Failed, Answered };

    static Request MakeRequest(const Octets& address, const Octets& mask, const Octets& gateway);
    // Where the settings dialogs send; the network's broadcast unless changed.
    static DarwinBroadcastTarget& Target();
    // Sends within the wait and then waits as long for an answer, both on
    // the acquisition clock.
    static Result Exchange(const Request& request, const DarwinBroadcastTarget& target);
};
