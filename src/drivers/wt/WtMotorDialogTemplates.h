#pragma once
// The layouts of the motor dialogs and the WT1800's two meter dialogs.

#include "win/dialogs/DialogTemplate.h"

win::DialogTemplate Wt1800MotorDialogTemplate();
win::DialogTemplate Wt1600MotorDialogTemplate();
win::DialogTemplate Wt1800MotorCalcDialogTemplate();
win::DialogTemplate Wt1800MotorEangDialogTemplate();
