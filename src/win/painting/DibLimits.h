#pragma once
// The largest picture the program takes in, as width x height whatever the bit count: an 8K screen, or a photograph
// of 32 megapixels. A file, a pasted block or a JPEG stream that claims more is refused before its pixels are
// allocated, so a few crafted bytes never cost gigabytes.

#include <cstdint>

constexpr std::uint64_t kMaxDibPixels = std::uint64_t(32) << 20;
