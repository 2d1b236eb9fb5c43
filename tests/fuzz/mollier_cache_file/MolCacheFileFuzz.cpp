// The Mollier chart's cache file of computed lines: any bytes are read or
// refused without reading past them or allocating for a count they cannot
// hold, and what was read writes and reads back to the same bytes.

#include "objects/mollier/MolCacheFile.h"
#include "objects/mollier/MolDiagramLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::size_t ValueCount(const MolDiagramLines& lines)
{
    std::size_t count = lines.SatY.size() + lines.SatLiqX.size() + lines.SatVapX.size() + lines.IsoTPVal.size()
        + lines.IsoHSVal.size() + lines.IsoVolVal.size();
    for (const MolPolylines* nested : { &lines.QualityX, &lines.IsoTPX, &lines.IsoTPY, &lines.IsoHSX, &lines.IsoHSY,
             &lines.IsoVolX, &lines.IsoVolY, &lines.IsoTPSegX, &lines.IsoTPSegY })
        for (const MolValues& line : *nested)
            count += line.size();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    MolDiagramLines lines;
    if (!MolCacheFile::Read(bytes, lines))
        return 0;
    if (ValueCount(lines) > size / 8)
        std::abort();
    const std::string written = MolCacheFile::Write(lines);
    MolDiagramLines again;
    if (!MolCacheFile::Read(written, again) || MolCacheFile::Write(again) != written)
        std::abort();
    return 0;
}
