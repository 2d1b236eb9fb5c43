#pragma once
// What start-up binds of the refrigerant properties, by the build's option bits.

#include "win/kernel/WinTypes.h"

constexpr UINT kRefrigerantPropertiesOption = 0x200;
constexpr UINT kCo2TableOption = 0x400;
constexpr UINT kRefrigerantLibraryOption = 0x800;

// The CO2 table mode of the Mollier chart and its two tables, installed by
// the chart's object folder; without it the CO2 mode loads no table.
using Co2TableLoader = void (*)();
void SetCo2TableLoader(Co2TableLoader loader);

// 0x200 with 0x400: the CO2 table mode, the list holding "CO2" alone; 0x200
// without 0x400, or 0x800 alone: the library, and the list of its folders
// (logged when the library does not load); no bit: nothing.
void BindRefrigerantData(UINT optionBits);

// The bits the build chose (CMake ZMO_REFRIGERANT).
UINT BuildRefrigerantOptions();
