#pragma once
// Pen widths, font heights and like lengths of an object drawing on a
// printer or preview: scaled by the smaller of the ratios of the print area
// to the page rectangle that the application keeps for the page in print.

// The product cut toward zero; the length unchanged while no page rectangle is set.
int ScaleToPrint(int length, int unused);
// The product unrounded.
double ScaleToPrintF(int length, int unused);
