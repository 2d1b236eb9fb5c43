#pragma once
// What the circle and the rectangle share: their colour levels (also as the
// object order dialog reaches them), blinking with the view's timer, the list
// label that names the first level's channel, the setting dialog run on
// request, and the outline that shows an invisible shape while the layout is
// changed.

#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CObjectLevelList.h"

#include <memory>
#include <string>

class CLevelShape : public CDisplayObjectInfo, public CObjectLevelList {
public:
    // The object keeps its region.
    void DestroyChildWindows() override;
    // On the view's timer: the blink phase follows the clock, and a blinking object draws itself again.
    int OnMessage(win::MSG* msg) override;
    // Mode 1 (a new object) only prepares again; otherwise the setting dialog decides.
    BOOL EditSettings(int mode) override;
    void GetListLabel(std::string& label) const override;

    BOOL IsLevelListEmpty() const override;
    int GetFirstLevelChannel() const override;
    void SetFirstLevelChannel(int channel, const std::string& tag) override;

    BYTE IsBlinking() const { return Blinking; }

    CLevelInfo Levels;

protected:
    // TRUE when the dialog closed with OK.
    virtual BOOL RunSettingsDialog() = 0;
    virtual bool RedrawsOnTimer() const;
    // The level that holds now, outside layout-change mode; null when none does.
    std::unique_ptr<LEVEL_INFO> MatchLevel() const;
    // In layout-change mode a shape the colour of the page without an outline is shown by a dotted frame.
    void DrawHiddenOutline(win::CDC& dc, COLORREF inside, int lineType) const;

    BYTE Blinking = 0;
    // 1 while the level's colours are shown.
    BYTE BlinkPhase = 0;

private:
    void RedrawOnView();
};
