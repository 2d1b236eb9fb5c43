#pragma once
// The calculator's mathematical functions that depend on their arguments
// alone, by function id, so compiled calls can reach them without the
// function table's dispatch.

namespace calcmath {

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// std::pow's value; squares and square roots sooner where the exact result
// lies so far from a rounding tie that pow's error bound (0.54 ulp) leaves it
// no other answer.
double Power(double x, double y);

// Null for an id that is no such function.
Unary UnaryFunction(int id);
Binary BinaryFunction(int id);

} // namespace calcmath
