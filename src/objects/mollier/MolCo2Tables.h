#pragma once
// The CO2 table mode of the Mollier chart: instead of the property library,
// two tables read at start-up from the program folder give the reference
// cycle ("MolCO2_Bas.csv", one state a row) and the operating points
// ("MolCO2_Dat.csv", one row of states per record). Shared by every chart of
// the process.

#include "objects/mollier/MolRecords.h"

#include <cstddef>
#include <string_view>
#include <vector>

using MolCo2Rows = std::vector<std::vector<MolPoint>>;

extern bool MolCo2TableMode;
// At least four rows once loaded: the first four are the reference cycle.
extern std::vector<MolPoint> MolCo2BaseTable;
extern MolCo2Rows MolCo2DataTable;

// A table holds at most this many rows, and a data row this many points; the rest is logged and left.
constexpr std::size_t kMolCo2MaxRows = 3000;
constexpr std::size_t kMolCo2MaxPoints = 64;

// 1 when the file was read, 0 when it cannot be opened (the base table then holds four zero rows, the data
// table none).
int LoadMolCo2BaseTable(std::vector<MolPoint>& table);
int LoadMolCo2DataTable(MolCo2Rows& table);

// The same from the file's bytes. Base: the header skipped, P, T, H, S, V of each row (a missing field 0, an
// empty one +inf, density 0), zero rows up to four. Data: the header's fields / 5 points a row, each field
// missing or empty +inf, density invalid.
void ParseMolCo2BaseTable(std::string_view text, std::vector<MolPoint>& table);
void ParseMolCo2DataTable(std::string_view text, MolCo2Rows& table);

// Start-up's loader of the CO2 mode: sets the mode and loads both tables.
void LoadMolCo2Tables();

// The reference cycle of the mode: pressure and temperature of the first four base rows (zero where the table
// is shorter), the fourth point taking the enthalpy of the third.
std::vector<MolBaseInfo> MolCo2ReferenceCycle();
