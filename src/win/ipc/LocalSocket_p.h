#pragma once
// Stream sockets in the per-user folder: connect with a check of the peer,
// and whole reads and writes under a deadline.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <string>

namespace win {

// A deadline on the monotonic clock; -1 waits without limit.
INT64 DeadlineAfterMilliseconds(DWORD milliseconds);

// The user id of the process at the other end, or -1.
long PeerUserId(int fd);
// The process id at the other end, or -1.
long PeerProcessId(int fd);

// Connects to the socket at the path and checks that its listener runs as this
// user. Gives -1 (errno set; EACCES for a peer of another user).
int ConnectLocalSocket(const std::string& path);

// Listens at the path (an old socket file there is replaced), mode 0600.
int ListenLocalSocket(const std::string& path);

bool SendAll(int fd, const void* data, std::size_t size, INT64 deadline);
bool ReceiveAll(int fd, void* data, std::size_t size, INT64 deadline);

} // namespace win
