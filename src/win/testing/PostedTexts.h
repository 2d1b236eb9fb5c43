#pragma once
// Test support: the texts that posted messages still hold (PostMessageWithText).

#include <cstddef>

namespace win::testing {

std::size_t PostedTextsWaiting();

} // namespace win::testing
