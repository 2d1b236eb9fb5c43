#pragma once
// The colour-level dialogs belong to the page objects, which stand above the
// frame; their folder installs the creators at start-up, and the application
// makes the dialogs through them.

#include "win/kernel/WinTypes.h"

class CLevelInfo;
class CLevelListDlg;
class CLevelSetDlg;
class LEVEL_INFO;

namespace win {
class CWnd;
}

using LevelSetDialogCreator = CLevelSetDlg* (*)(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent);
using LevelListDialogCreator = CLevelListDlg* (*)(CLevelInfo& levels, UINT flags, win::CWnd* parent);

void SetLevelDialogCreators(LevelSetDialogCreator setDialog, LevelListDialogCreator listDialog);

// Null when no creator is installed (logged) or the dialog cannot be made.
CLevelSetDlg* NewLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent);
CLevelListDlg* NewLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent);
