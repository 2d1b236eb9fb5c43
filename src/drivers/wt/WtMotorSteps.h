#pragma once
// The WT1800 motor dialog's controls as data: in the order they are
// validated, each with its field of the motor record, how it is shown, its
// bounds and its messages.

#include "drivers/wt/CWt1800MotorInfo.h"

#include <string>
#include <vector>

enum class WtMotorStepKind { Real, Integer, Unit, List };
// How a real is shown and its bounds written: 4 decimals, the truncated whole
// number (bounds with no decimals), or "%.3e".
enum class WtRealStyle { Fixed4, Whole, Exponent };

struct WtMotorStep {
    WtMotorStepKind Kind;
    int Id;
    // Empty edit, no selection, or a unit over eight bytes.
    const char* MissingText;
    // Out of range, or a unit with a character not allowed.
    const char* RangeText;
    double Low;
    double High;
    WtRealStyle Style;
    double CWt1800MotorInfo::*Real;
    int CWt1800MotorInfo::*Integer;
    std::string CWt1800MotorInfo::*Text;
};

struct WtMotorListItem {
    const char* Text;
    int Data;
};

struct WtMotorList {
    int Id;
    std::vector<WtMotorListItem> Items;
};

const std::vector<WtMotorStep>& Wt1800MotorSteps();
// The lists of fixed items; the element-input lists are filled by element count.
const std::vector<WtMotorList>& Wt1800MotorLists();
