#pragma once
// The main frame of the measurement program: its engine is the measurement
// build's, switched into simulation when the application's engine-mode flag
// is set.

#include "ui/frame/CMainFrame.h"

class CMainFrameExt : public CMainFrame {
public:
    CMainFrameExt();
};
