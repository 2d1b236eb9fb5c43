#pragma once
// The cache file of a Mollier chart's computed lines, as bytes: the version
// 1, then the fifteen value lists of the diagram little-endian, a flat list
// as an int32 count and that many float64, a nested list as an int32 count
// of lines and each line as a flat list. The last two lists (the isotherms'
// crossings) may be missing. The file holds no scale, fluid or kind of
// diagram: it is only valid for the settings it was computed with.

#include <string>
#include <string_view>

struct MolDiagramLines;

namespace MolCacheFile {

// The CO2 table mode's cache of a fluid's p-h lines in the data folder: "Mol<fluid>_<L, M or H>.dat" for the
// quality 0, 1 or any other.
std::string FluidCacheName(const std::string& fluid, int quality);

std::string Write(const MolDiagramLines& lines);
// The value lists read into lines (the pixel lists stay); false, with lines
// unchanged, when the bytes end early or a count is negative or reaches past
// their end, or a list holds more lines than a chart makes.
bool Read(std::string_view bytes, MolDiagramLines& lines);

} // namespace MolCacheFile
