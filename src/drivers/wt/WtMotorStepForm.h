#pragma once
// One motor-dialog step between its control and its field: shown in its
// format, or checked and stored with the step's warning on bad input.

#include "drivers/wt/WtMotorSteps.h"

namespace win {
class CDialog;
}

template <class Record>
void ShowWtMotorStep(win::CDialog& dialog, const WtMotorStepOf<Record>& step, const Record& record);
// False after the warning, the focus on the step's control.
template <class Record>
bool StoreWtMotorStep(win::CDialog& dialog, const WtMotorStepOf<Record>& step, Record& record);
