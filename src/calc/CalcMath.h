#pragma once
// The calculator's mathematical functions that depend on their arguments
// alone, by function id, so compiled calls can reach them without the
// function table's dispatch.

namespace calcmath {

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// Null for an id that is no such function.
Unary UnaryFunction(int id);
Binary BinaryFunction(int id);

} // namespace calcmath
