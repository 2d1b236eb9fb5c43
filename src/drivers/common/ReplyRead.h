#pragma once
// One read of a unit's reply, held to the reply's deadline and its line and
// byte caps: the socket waits no longer than the reply has left, a read that
// runs into the deadline gives the reply up for its time, and once the reply
// is given up its reads fail until the next command.

#include "acquisition/transports/CTSocket.h"
#include "drivers/common/ReplyBudget.h"

#include <functional>

// read: the transport's read, its count or -1; line: whether it reads a line.
// The count, or -1 when the read failed or the reply is spent.
int ReadReplyPart(ReplyBudget& reply, CTSocket& socket, DWORD lineTimeoutMs, bool line, const std::function<int()>& read);
