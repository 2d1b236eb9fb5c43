#pragma once
// The line-type codes of the line settings (0 none, 1 to 5 solid of that
// width, 6 dot, 7 dash, 8 dash-dot, 9 dash-dot-dot) as a pen style and width,
// and the dash indexes of the five-style line box as a pen style.

// Any other code, 0 included, gives a solid pen of width 1; either output may be null.
void LineTypeToPen(int lineType, int* penStyle, int* penWidth);

// Indexes 0 to 4: solid, dot, dash, dash-dot, dash-dot-dot; any other index solid. The output may be null.
int DashIndexToPenStyle(int dashIndex, int* penStyle = nullptr);
