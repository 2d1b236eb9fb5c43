#pragma once
// Where a report list keeps what its header items hold (not for callers outside the layer).

#include <Qt>

namespace win {

// The header item's LVCFMT_* word, as the column was given it.
constexpr int kHeaderFormatRole = Qt::UserRole + 1;

} // namespace win
