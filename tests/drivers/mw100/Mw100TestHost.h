#pragma once
// The program as the MW100 driver's tests give it.

#include "support/DialogDriverHost.h"

namespace zmotest {

using Mw100TestHost = DialogDriverHost;

} // namespace zmotest
