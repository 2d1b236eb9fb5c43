#pragma once
// Whether a fixed division splits a scale's span into whole steps. Both are
// scaled to whole units of the given decimals and rounded to the nearest
// integer before they are compared, so a step such as 0.03 that divides
// 0.57 is not refused for the binary representation of either.

// The digits after the decimal point of the value as "%g" writes it.
int PrintedDecimals(double value);
// False for a step that rounds to 0 units.
bool DividesSpan(double lower, double upper, double step, int decimals);
// A step of less than half a unit of the decimals.
bool StepRoundsToZero(double step, int decimals);
