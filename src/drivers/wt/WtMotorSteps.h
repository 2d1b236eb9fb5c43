#pragma once
// The motor dialogs' controls as data: in the order they are validated, each
// with its field of the motor record, how it is shown, its bounds and its
// messages. The WT1800 keeps its fields in its motor record, the WT1600 in
// the driver's settings.

#include "drivers/wt/CWt1800MotorInfo.h"
#include "drivers/wt/WtSeriesContext.h"

#include <string>
#include <vector>

enum class WtMotorStepKind { Real, Integer, Unit, List };
// How a real is shown and its bounds written: 4 decimals, the truncated whole
// number (bounds with no decimals), or "%.3e".
enum class WtRealStyle { Fixed4, Whole, Exponent };
// A number outside its bounds is refused with the range text, or stored as 1.
enum class WtOutOfRange { Refuse, StoreOne };

template <class Record>
struct WtMotorStepOf {
    WtMotorStepKind Kind;
    int Id;
    // Empty edit, no selection, or a unit over eight bytes.
    const char* MissingText;
    // Out of range, or a unit with a character not allowed.
    const char* RangeText;
    double Low;
    double High;
    WtRealStyle Style;
    double Record::*Real;
    int Record::*Integer;
    std::string Record::*Text;
    // The item a list shows when no item carries the field's value.
    int Fallback;
    WtOutOfRange OutOfRange;
};

using WtMotorStep = WtMotorStepOf<CWt1800MotorInfo>;
using Wt1600MotorStep = WtMotorStepOf<WtSeriesContext>;

struct WtMotorListItem {
    const char* Text;
    int Data;
};

struct WtMotorList {
    int Id;
    std::vector<WtMotorListItem> Items;
};

const std::vector<WtMotorStep>& Wt1800MotorSteps();
const std::vector<Wt1600MotorStep>& Wt1600MotorSteps();
// The lists of fixed items; the element-input lists are filled by element count.
const std::vector<WtMotorList>& Wt1800MotorLists();
const std::vector<WtMotorList>& Wt1600MotorLists();
