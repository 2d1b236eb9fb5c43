#pragma once
// Every test runs with its own program folder and configuration folder, so no
// test ever touches the user's files; the temporary and runtime folders a test
// names (TMPDIR, XDG_RUNTIME_DIR) are put back as they were after it.

#include <string>

namespace zmotest {

// The temporary folder of the running test (its program folder).
const std::string& TestFolder();

// A program instance number no other test process uses at the same time: a
// process's uses (0 to 31) never meet another process's, whatever their ids.
int UniqueInstanceNumber(int use);

} // namespace zmotest
