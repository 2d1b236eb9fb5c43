#pragma once
// Where a report list keeps what its header items hold (not for callers outside the layer).

namespace win {

// The header item's LVCFMT_* word, as the column was given it.
// The toolkit's first user role (0x0100) plus one, checked where the toolkit is included.
constexpr int kHeaderFormatRole = 0x0100 + 1;

} // namespace win
