#pragma once
// One property request of the calculator's refrigerant functions: the fluid,
// the input code (for the point functions the selector of the quantity), the
// unit text, and the two inputs in the unit system of that text.

#include <string>

struct RefpropRequest {
    std::string fluid;
    std::string code;
    std::string units;
    double value1 = 0;
    double value2 = 0;
};
