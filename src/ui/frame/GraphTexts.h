#pragma once
// Texts the graph objects share in their scales and item lists.

#include <string>

// Digits after the point of "%g" of the value; 0 without a point.
int DecimalsOfShortest(double value);
// The exponent's digits after its sign as "%02d": "1.23E+005" becomes "1.23E+05".
std::string TwoDigitExponent(const std::string& text);
