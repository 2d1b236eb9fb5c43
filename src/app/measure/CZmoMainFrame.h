#pragma once
// The measurement program's main frame: the shared measurement frame with
// the dialogs that need the instrument drivers, which the frame library
// does not link.

#include "ui/frame/measure/CMainFrameExt.h"

class CZmoMainFrame : public CMainFrameExt {
public:
    void RunAoOutputDialog(int unit, const std::vector<int>& values) override;
};
