#pragma once
// The function rows of the WT100 and WT200 channel matrices, in channel order.

#include "drivers/wt/CWtChannelsMatrixDlg.h"

#include <vector>

namespace WtMatrixRows {

// withPeaks: the WT200 rows Vpk and Apk, and its MATH box.
std::vector<WtMatrixRow> Rows(bool withPeaks);

} // namespace WtMatrixRows
