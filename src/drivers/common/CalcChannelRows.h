#pragma once
// A math channel as one row of an editable list: number "A%03d", "On" or
// "Off", formula, decimals, span at the decimals and unit, in that column order.

#include "drivers/common/CalcChannelRecord.h"

class CListCtrlEdit;

void ShowCalcChannelRow(CListCtrlEdit& list, int row, const CalcChannelRecord& record);
// Mode on for "On" exactly; numbers that are none read 0.
CalcChannelRecord ReadCalcChannelRow(const CListCtrlEdit& list, int row);
