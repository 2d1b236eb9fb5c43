#pragma once
// What the WT benchmarks share: the build's instrument libraries linked into
// the benchmark's program folder and bound, and a plain loopback socket to a
// simulated meter for the yardstick side.

#include "drivers/wt/TmctlLibrary.h"
#include "win/io/Socket.h"

#include <cstdlib>
#include <filesystem>

namespace wtbench {

inline bool PlaceLibraries()
{
    const std::filesystem::path folder = std::getenv("ZMO_PROGRAM_FOLDER");
    for (const char* name : { "libtmctl.so", "libYKMUSB.so" })
        std::filesystem::create_symlink(std::filesystem::path(ZMO_TMCTL_BUILD_FOLDER) / name, folder / name);
    return LoadTmctlLibrary();
}

inline bool ConnectPlain(win::Socket& socket, int port)
{
    if (!socket.Open(win::Socket::Kind::Stream))
        return false;
    const auto started = socket.StartConnect({ win::LoopbackIPv4, port });
    return started == win::Socket::Connect::Connected
        || (started == win::Socket::Connect::InProgress && socket.WaitWritable(2000) == win::Socket::Wait::Ready
            && socket.FinishConnect());
}

} // namespace wtbench
