/*
 * Builds the list in the row order of kFunctions110 without peaks, 16 rows, and of kFunctions210
 * with them, 19 rows.
 */
#include "drivers/wt/WtMatrixRows.h"

namespace WtMatrixRows {

std::vector<WtMatrixRow> Rows(bool withPeaks)
{
    std::vector<WtMatrixRow> rows { { "V", "V" }, { "A", "A" }, { "W", "W" }, { "VA", "VA" }, { "VAR", "var" },
        { "PF", "PF" }, { "DEGR", "deg" }, { "VHZ", "VHz" }, { "AHZ", "AHz" }, { "WH", "Wh" }, { "WHP", "Wh+" },
        { "WHM", "Wh-" }, { "AH", "Ah" }, { "AHP", "Ah+" }, { "AHM", "Ah-" } };
    if (withPeaks) {
        rows.push_back({ "VPK", "Vpk" });
        rows.push_back({ "APK", "Apk" });
    }
    // TIME stands between the peaks and MATH, so withPeaks is tested twice.
    rows.push_back({ "TIME", "TIME", IDC_WT_MATRIX_TIME });
    if (withPeaks)
        rows.push_back({ "MATH", "MATH", IDC_WT_MATRIX_MATH });
    return rows;
}

} // namespace WtMatrixRows
