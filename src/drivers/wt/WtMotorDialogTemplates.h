#pragma once
// The layouts of the WT1800 motor dialog and its two meter dialogs.

#include "win/dialogs/DialogTemplate.h"

win::DialogTemplate Wt1800MotorDialogTemplate();
win::DialogTemplate Wt1800MotorCalcDialogTemplate();
win::DialogTemplate Wt1800MotorEangDialogTemplate();
