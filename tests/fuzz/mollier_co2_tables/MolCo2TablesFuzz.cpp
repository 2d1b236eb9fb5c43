// The Mollier chart's CO2 tables "MolCO2_Bas.csv" and "MolCO2_Dat.csv": both
// parsers take any bytes, stay within their row and point bounds, give the
// base table its four reference rows and every data row the same points.

#include "objects/mollier/MolCo2Tables.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<MolPoint> base;
    ParseMolCo2BaseTable(text, base);
    if (base.size() < 4 || base.size() > kMolCo2MaxRows)
        std::abort();
    for (const MolPoint& row : base)
        if (row.D != 0)
            std::abort();
    MolCo2Rows rows;
    ParseMolCo2DataTable(text, rows);
    if (rows.size() > kMolCo2MaxRows)
        std::abort();
    for (const std::vector<MolPoint>& row : rows) {
        if (row.size() != rows.front().size() || row.size() > kMolCo2MaxPoints)
            std::abort();
        for (const MolPoint& point : row)
            if (point.D != kMolInvalid)
                std::abort();
    }
    return 0;
}
