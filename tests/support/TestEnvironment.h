#pragma once
// Every test runs with its own program folder and configuration folder, so no
// test ever touches the user's files; the temporary and runtime folders a test
// names (TMPDIR, XDG_RUNTIME_DIR) are put back as they were after it.

#include <string>

namespace zmotest {

// The temporary folder of the running test (its program folder).
const std::string& TestFolder();

} // namespace zmotest
