#pragma once
// The layout of the WT unit settings dialog.

#include "win/dialogs/DialogTemplate.h"

win::DialogTemplate WtUnitDialogTemplate();
