#pragma once
// The socket steps every simulator's TCP side takes: a listener on the
// loopback address and a reply sent whole.

#include "win/io/Socket.h"

#include <atomic>
#include <functional>
#include <string>

namespace zmosim {

// Listening on 127.0.0.1 at the port (0: the system's choice); the port bound, 0 on failure.
int ListenOnLoopback(win::Socket& listener, int port, int backlog);
// False when the peer went or did not take the bytes within 5 s.
bool SendAll(win::Socket& socket, const std::string& bytes);
// Hands every connection the listener takes to `accepted` until `stop` is set.
void AcceptUntilStopped(win::Socket& listener, const std::atomic<bool>& stop,
    const std::function<void(win::Socket)>& accepted);

} // namespace zmosim
