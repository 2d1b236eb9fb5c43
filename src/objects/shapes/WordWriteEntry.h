#pragma once
// One register row of the word-writing panel: its name on the page, the
// controller register (a device letter and its number, "D00100"), the value
// typed last, the data type and the input range mapped onto the output range.

#include <string>

struct WordWriteEntry {
    static constexpr short kWord = 0;
    // Two words: the low 16 bits at the register, the high 16 bits at the next one.
    static constexpr short kLongWord = 1;
    // A single-precision float in two words as the long word is.
    static constexpr short kReal = 2;

    std::string Name;
    // Empty: the row is inactive.
    std::string Device;
    std::string Value;
    short DataType = kWord;
    double InMin = 0;
    double InMax = 0;
    double OutMin = 0;
    double OutMax = 0;
};
